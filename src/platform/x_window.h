#pragma once

struct SDL_Window;

// The size of the window as the X server holds it. Without a window manager, full screen
// changes SDL's idea of the size and not the window's. False when it is no X window.
bool XWindowSize(SDL_Window* window, int& width, int& height);
