#pragma once

// Animates the title screen until a key is waiting; the key is left for the caller.
void ShowTitleScreen();
void Sparkle();
// Fifteen framed lines of 79 characters and an empty line, on the console after CloseGraph.
void PrintExitNotice();
