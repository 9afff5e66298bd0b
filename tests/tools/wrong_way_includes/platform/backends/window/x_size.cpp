#include <SDL.h>
#include <X11/Xlib.h>

#include "platform/backends/window/x_size.h"
