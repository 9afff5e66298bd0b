#pragma once

// What the window tests of the game built for another platform (varn3.exe under Wine, the arm64
// build under qemu) share: this machine's program run first on the same Xvfb, and the windows
// compared pixel for pixel.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "program_process.h"
#include "window_screen.h"

using Lines = std::vector<std::string>;

// The notice's framed lines on the terminal: 79 characters from * to *.
inline Lines FramedLines(const std::string& output) {
  Lines lines;
  size_t start = 0;
  for (size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = output.substr(start, end - start);
    if (line.size() == 79 && line.front() == '*' && line.back() == '*') lines.push_back(line);
  }
  return lines;
}

inline bool SamePicture(const WindowPicture& a, const WindowPicture& b) {
  return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

class TwinWindowTest : public WindowTest {
 protected:
  // The exit notice a program prints on its terminal after QUIT, once it has printed it whole
  // (within ten seconds).
  static Lines NoticeOnTerminal(ProgramProcess& program) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (program.Output().find("* *\r\n\r\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return FramedLines(program.Output());
  }

  // This machine's program from the title to its first position, whose window it keeps, then
  // QUIT, whose notice it keeps, and a key on its terminal, which ends it.
  void RunThisMachinesProgram() {
    ProgramProcess program(VARN3_PATH, xvfb_.Display());
    ASSERT_TRUE(WaitFor("native-1-title", ShowsTitle));
    Keys("space");
    ASSERT_TRUE(WaitFor("native-2-first-position", ShowsFirstPosition));
    ASSERT_TRUE(ReadWindow(xvfb_.Display().c_str(), "VARN 3", board_));
    Keys("Escape q");
    notice_ = NoticeOnTerminal(program);
    ASSERT_EQ(notice_.size(), 15u) << program.Output();
    program.TypeOnTerminal('x');
    int exitCode = -1;
    ASSERT_TRUE(program.WaitForExit(10, exitCode));
  }

  // The other program, started: its title, a key, and its window then this machine's program's
  // pixel for pixel; e2e4 played and answered, then QUIT.
  void PlayAsThisMachinesProgram() {
    ASSERT_TRUE(WaitFor("1-title", ShowsTitle));
    Keys("space");
    ASSERT_TRUE(WaitFor("2-first-position", ShowsFirstPosition));
    ExpectWindowToBecome(board_);
    ASSERT_NO_FATAL_FAILURE(PlayE4("3-computer-answered"));
    Keys("Escape q");
  }

  // The window comes to be `expected`, pixel for pixel, within half a minute.
  void ExpectWindowToBecome(const WindowPicture& expected) {
    WindowPicture picture;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool same = false;
    while (!same && std::chrono::steady_clock::now() < deadline) {
      same =
          ReadWindow(xvfb_.Display().c_str(), "VARN 3", picture) && SamePicture(picture, expected);
      if (!same) std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    EXPECT_TRUE(same) << "the window is " << picture.width << " x " << picture.height
                      << ", this machine's " << expected.width << " x " << expected.height;
  }

  // This machine's program's window in its first position, and its notice after QUIT.
  WindowPicture board_;
  Lines notice_;
};
