#pragma once

struct SDL_Window;

// What the window needs of the system under SDL: X on Linux (x_window.cpp), Windows
// (windows_window.cpp).

// Before SDL starts. X: Xlib's default error handler ends the program on a BadWindow error for
// an X_SendEvent that SDL makes to its own window while the window closes; this handler ignores
// exactly that error and leaves every other one fatal. Windows: the window is told the display's
// scaling.
void PrepareWindowSystem();

// The size of the window as the system holds it, where that can differ from SDL's: without a
// window manager, full screen changes SDL's idea of the size and not the X window's. False when
// the system has no other idea of it.
bool SystemWindowSize(SDL_Window* window, int& width, int& height);

#ifdef _WIN32
// A Windows program has no terminal to return to: after the graphics close, the exit notice
// shows in the window until a key. And the screen goes through a renderer, accelerated where
// the PC has one, which is how Windows scales it best.
inline constexpr bool NoticeInWindow = true;
inline constexpr bool ThroughRenderer = true;
#else
inline constexpr bool NoticeInWindow = false;
inline constexpr bool ThroughRenderer = false;
#endif
