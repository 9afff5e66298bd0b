#pragma once

// Xlib's default error handler ends the program on a BadWindow error for an X_SendEvent that
// SDL makes to its own window while the window closes. Installed before SDL starts, this
// handler ignores exactly that error and leaves every other one fatal.
void IgnoreSendEventToClosedWindow();
