#include <SDL.h>
#include <windows.h>

#include "platform/backends/window/window_system.h"
