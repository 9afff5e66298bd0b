#include <SDL.h>
#include <X11/Xlib.h>
#include <windows.h>

#include "platform/backends/browser/browser_keys.h"
#include "platform/backends/system_services.h"
#include "platform/backends/window/window_keys.h"
#include "platform/graphics/framebuffer.h"
