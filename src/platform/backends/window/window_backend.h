#pragma once

// Shows the screen in a desktop window titled "VARN 3", with keys, tones and the real clock.
// Registering the graphics driver afterwards opens the window, or fails when no display can be
// opened. Closing the window, SIGINT and SIGTERM end the program with exit code 0.
void UseWindowBackend();
