#include "platform/x_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler Previous = nullptr;

int HandleXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return Previous ? Previous(display, error) : 0;
}

}  // namespace

void IgnoreSendEventToClosedWindow() {
  if (Previous) return;
  Previous = XSetErrorHandler(HandleXError);
}
