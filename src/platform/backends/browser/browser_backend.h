#pragma once

// Runs the program in the page's Web Worker: the screen, the tones and the console text are
// posted to the page, which shows them in its canvas (id "screen") and its notice block (id
// "notice"); the page's keys arrive through the memory it shares with the worker. The notice is
// shown once the graphics have ended; a key or a tap there is the key read that follows. Only in
// the web build.
void UseBrowserBackend();
