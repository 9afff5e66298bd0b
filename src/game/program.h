#pragma once

// The whole program on the active platform backend: start-up, the title screen, the games
// until QUIT, the exit notice. Returns the exit code, 0; a graphics start-up failure ends the
// program with 1 before the title screen.
int RunProgram();

// Writes `name`, ": " and the graphics library's message for its last error as one console
// line and ends the program with exit code 1.
[[noreturn]] void GraphicsFailure(const char* name);

// Starts the graphics (ending the program with exit code 1 and no message when that fails),
// with solid one-pixel lines and text at magnification 2.
void StartGraphics();
