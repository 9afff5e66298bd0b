#pragma once

// Shows the screen in the page's canvas (id "screen"), with the page's keys, Web Audio tones and
// the browser's clock. Console text goes to the page's notice block (id "notice"), shown once the
// graphics have ended; a key or a tap there is the key read that follows. Only in the web build.
void UseBrowserBackend();
