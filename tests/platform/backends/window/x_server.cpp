#include "x_server.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Servers started at the same moment can race for a display number, and a loser may name a
// display it never serves; a fresh server is tried then.
Xvfb::Xvfb() {
  for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt)
    if (!Start()) Stop();
}

Xvfb::~Xvfb() {
  Stop();
}

bool Xvfb::Start() {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  pid_ = fork();
  if (pid_ == 0) {
    close(pipeEnds[0]);
    // The server must not hold the test's output open should the test be killed.
    const int nowhere = open("/dev/null", O_RDWR);
    dup2(nowhere, STDIN_FILENO);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    const std::string fd = std::to_string(pipeEnds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeEnds[1]);
  pollfd ready{pipeEnds[0], POLLIN, 0};
  char number[16] = {};
  const bool named =
      pid_ > 0 && poll(&ready, 1, 10000) == 1 && read(pipeEnds[0], number, sizeof number - 1) > 0;
  close(pipeEnds[0]);
  if (!named) return false;
  char name[24];
  std::snprintf(name, sizeof name, ":%d", std::atoi(number));
  for (int wait = 0; wait < 100; ++wait) {
    if (::Display* display = XOpenDisplay(name)) {
      // The server that answers must be this one, not another that won the number.
      ucred peer{};
      socklen_t size = sizeof peer;
      const bool ours =
          getsockopt(ConnectionNumber(display), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
          peer.pid == pid_;
      XCloseDisplay(display);
      if (!ours) return false;
      display_ = name;
      return true;
    }
    usleep(50'000);
  }
  return false;
}

void Xvfb::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  display_.clear();
}

namespace {

Window FindWindowNamed(Display* display, Window under, const char* name) {
  char* title = nullptr;
  if (XFetchName(display, under, &title) && title) {
    const bool match = std::strcmp(title, name) == 0;
    XFree(title);
    if (match) return under;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, under, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !found; ++i)
      found = FindWindowNamed(display, children[i], name);
    if (children) XFree(children);
  }
  return found;
}

bool ReadFailed = false;

int NoteReadError(Display*, XErrorEvent*) {
  ReadFailed = true;
  return 0;
}

// Runs `act` on the window titled `title`, over a connection of its own; false when there is
// no such window or `act` fails.
template <typename Act>
bool OnWindow(const char* displayName, const char* title, Act act) {
  Display* display = XOpenDisplay(displayName);
  if (!display) return false;
  const Window window = FindWindowNamed(display, DefaultRootWindow(display), title);
  const bool done = window && act(display, window);
  XSync(display, False);
  XCloseDisplay(display);
  return done;
}

bool ReadWindowOf(Display* display, Window window, WindowPicture& picture) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  // A window that moves or changes size meanwhile makes the read fail; the caller reads again.
  ReadFailed = false;
  const XErrorHandler previous = XSetErrorHandler(NoteReadError);
  XImage* image =
      XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!image || ReadFailed) {
    if (image) XDestroyImage(image);
    return false;
  }
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.rgb[y * picture.width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
  XDestroyImage(image);
  return true;
}

}  // namespace

bool ReadWindow(const char* display, const char* title, WindowPicture& picture) {
  return OnWindow(display, title, [&picture](Display* connection, Window window) {
    return ReadWindowOf(connection, window, picture);
  });
}

bool ResizeWindow(const char* display, const char* title, int width, int height) {
  return OnWindow(display, title, [=](Display* connection, Window window) {
    XMoveResizeWindow(connection, window, 0, 0, width, height);
    return true;
  });
}

bool CloseWindow(const char* display, const char* title) {
  return OnWindow(display, title, [](Display* connection, Window window) {
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(connection, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(connection, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    return XSendEvent(connection, window, False, NoEventMask, &close) != 0;
  });
}

bool SendKey(const char* display, const char* title) {
  return OnWindow(display, title, [](Display* connection, Window window) {
    XEvent key{};
    key.xkey.type = KeyPress;
    key.xkey.window = window;
    key.xkey.root = DefaultRootWindow(connection);
    key.xkey.keycode = XKeysymToKeycode(connection, XK_a);
    key.xkey.same_screen = True;
    const bool pressed = XSendEvent(connection, window, True, KeyPressMask, &key) != 0;
    key.xkey.type = KeyRelease;
    return pressed && XSendEvent(connection, window, True, KeyReleaseMask, &key) != 0;
  });
}
