#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// An Xvfb of the test's own, on a display number the server picks itself; stopped when this
// goes out of scope. Display() is empty when no server could be started and connected to.
class Xvfb {
 public:
  Xvfb();
  ~Xvfb();
  const std::string& Display() const { return display_; }

 private:
  bool Start();
  void Stop();

  pid_t pid_ = -1;
  std::string display_;
};

// The pixels of the window titled `title`, as the X server holds them (0xRRGGBB).
struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> rgb;
};

bool ReadWindow(const char* display, const char* title, WindowPicture& picture);

// Resizes the window titled `title`, as a user dragging its border would, and puts it at the
// top left so that all of it stays on the screen to be read back.
bool ResizeWindow(const char* display, const char* title, int width, int height);

// Asks the window titled `title` to close, as a window manager does when the user closes it.
bool CloseWindow(const char* display, const char* title);

// Types a key into the window titled `title`, as the X server delivers a key press.
bool SendKey(const char* display, const char* title);
