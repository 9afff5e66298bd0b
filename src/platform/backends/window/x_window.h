#pragma once

struct SDL_Window;

// What the window needs of X itself, apart from SDL.

// Xlib's default error handler ends the program on a BadWindow error for an X_SendEvent that
// SDL makes to its own window while the window closes. Installed before SDL starts, this
// handler ignores exactly that error and leaves every other one fatal.
void IgnoreSendEventToClosedWindow();

// The size of the window as the X server holds it. Without a window manager, full screen
// changes SDL's idea of the size and not the window's. False when it is no X window.
bool XWindowSize(SDL_Window* window, int& width, int& height);
