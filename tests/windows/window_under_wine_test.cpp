// varn3.exe under Wine on an Xvfb of the test's own, after the Linux window on the same server:
// the same keys give the same window, pixel for pixel, up to the end of a game; a move plays;
// and after QUIT the notice that the Linux program prints on its terminal stands in the window
// until a key ends it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../folder_files.h"
#include "../game/window/program_process.h"
#include "../game/window/window_screen.h"
#include "platform/graphics/font.h"
#include "wine.h"

namespace {

using Lines = std::vector<std::string>;

// The notice's framed lines on the terminal: 79 characters from * to *.
Lines FramedLines(const std::string& output) {
  Lines lines;
  size_t start = 0;
  for (size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = output.substr(start, end - start);
    if (line.size() == 79 && line.front() == '*' && line.back() == '*') lines.push_back(line);
  }
  return lines;
}

// The character whose glyph stands in the 8 x 16 cell at (x, y), each line of the font drawn
// twice, in light grey on black; 0 when none does.
char CharacterAt(const Screen& s, int x, int y) {
  for (int c = FirstGlyph; c <= LastGlyph; ++c) {
    const uint8_t* rows = GlyphRows(static_cast<char>(c));
    bool match = true;
    for (int dy = 0; dy < 16 && match; ++dy)
      for (int dx = 0; dx < 8 && match; ++dx)
        match = At(s, x + dx, y + dy) == ((rows[dy / 2] & (0x80 >> dx)) ? 7 : 0);
    if (match) return static_cast<char>(c);
  }
  return 0;
}

// The text in the window, read back through the font: the rows of cells that hold characters
// only, one at least not blank, without the blanks at their ends.
Lines TextInWindow(const Screen& s) {
  Lines lines;
  for (int top = 0; top + 16 <= ScreenHeight;) {
    std::string line;
    for (int column = 0; column < ScreenWidth / 8; ++column) {
      const char c = CharacterAt(s, column * 8, top);
      if (c == 0) {
        line.clear();
        break;
      }
      line += c;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.empty()) {
      ++top;
      continue;
    }
    lines.push_back(line);
    top += 16;
  }
  return lines;
}

bool SamePicture(const WindowPicture& a, const WindowPicture& b) {
  return a.width == b.width && a.height == b.height && a.rgb == b.rgb;
}

// The picture without the lines of the two clocks: their seconds, and whether a clock has been
// drawn at all, depend on when the keys came.
WindowPicture WithoutClocks(WindowPicture picture) {
  const auto [scale, left, top] = PlacementIn(picture);
  for (const int clockTop : {70, 400})
    for (int y = top + clockTop * scale; y < top + (clockTop + 8) * scale; ++y)
      std::fill_n(picture.rgb.begin() + y * picture.width + left + 483 * scale, 14 * 8 * scale, 0u);
  return picture;
}

class WindowUnderWine : public WindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(WindowTest::SetUp());
    ASSERT_TRUE(wine_.Ready());
    // Wine on an X server without a GPU shows the accelerated renderer's picture black.
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }

  // From the title: 1. f3 e5 2. g4 Qh4 mate. The book answers the first move; the search finds
  // the only mate at once. `end` is the window then, the program waiting for a key.
  void PlayToMate(const std::string& run, WindowPicture& end) {
    ASSERT_TRUE(WaitFor((run + "1-title").c_str(), ShowsTitle));
    Keys("space");
    ASSERT_TRUE(WaitFor((run + "2-first-position").c_str(), ShowsFirstPosition));
    // The reference board follows the moves: (file, rank) to (file, rank).
    const auto move = [](int16_t fromFile, int16_t fromRank, int16_t toFile, int16_t toRank) {
      Board[toFile][toRank] = Board[fromFile][fromRank];
      Board[fromFile][fromRank] = Empty;
    };
    Keys("Right Return Up Return");
    move(6, 2, 6, 3);
    move(5, 7, 5, 5);
    ASSERT_TRUE(WaitFor((run + "3-e5").c_str(), [](const Screen& s) {
      return BoardDifferences(s, 6, 3) == 0 && TextOnScreen(s, 10, 464, "1.  -  e7e5", 7, 2);
    }));
    Keys("Right Down Return Up Up Return");
    move(7, 2, 7, 4);
    move(4, 8, 8, 4);
    ASSERT_TRUE(WaitFor((run + "4-mate").c_str(), [](const Screen& s) {
      return BoardDifferences(s, 0, 0) == 0 && TextOnScreen(s, 10, 464, "2.  -  d8h4", 7, 2) &&
             TextOnScreen(s, 480, 215, "  Mate", 14, 2);
    }));
    ASSERT_TRUE(ReadWindow(xvfb_.Display().c_str(), "VARN 3", end));
  }

  WinePrefix wine_;
};

TEST_F(WindowUnderWine, PlaysAsTheLinuxWindowAndShowsTheNoticeInIt) {
  WindowPicture linuxBoard;
  Lines notice;
  {
    ProgramProcess linux(VARN3_PATH, xvfb_.Display());
    ASSERT_TRUE(WaitFor("linux-1-title", ShowsTitle));
    Keys("space");
    ASSERT_TRUE(WaitFor("linux-2-first-position", ShowsFirstPosition));
    ASSERT_TRUE(ReadWindow(xvfb_.Display().c_str(), "VARN 3", linuxBoard));
    Keys("Escape q");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (linux.Output().find("* *\r\n\r\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    notice = FramedLines(linux.Output());
    ASSERT_EQ(notice.size(), 15u) << linux.Output();
    linux.TypeOnTerminal('x');
    int exitCode = -1;
    ASSERT_TRUE(linux.WaitForExit(10, exitCode));
  }

  ProgramProcess windows(UnderWine("varn3.exe"), xvfb_.Display());
  ASSERT_TRUE(WaitFor("1-title", ShowsTitle));
  Keys("space");
  ASSERT_TRUE(WaitFor("2-first-position", ShowsFirstPosition));
  WindowPicture picture;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool same = false;
  while (!same && std::chrono::steady_clock::now() < deadline) {
    same =
        ReadWindow(xvfb_.Display().c_str(), "VARN 3", picture) && SamePicture(picture, linuxBoard);
    if (!same) std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  EXPECT_TRUE(same) << "the window is " << picture.width << " x " << picture.height
                    << ", the Linux one " << linuxBoard.width << " x " << linuxBoard.height;

  ASSERT_NO_FATAL_FAILURE(PlayE4("3-computer-answered"));
  Keys("Escape q");
  Lines shown;
  EXPECT_TRUE(WaitFor("4-notice", [&](const Screen& s) {
    shown = TextInWindow(s);
    return shown == notice;
  })) << ::testing::PrintToString(shown);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(windows.Running()) << "the notice waits for a key";
  Keys("x");
  int exitCode = -1;
  ASSERT_TRUE(windows.WaitForExit(20, exitCode));
  EXPECT_EQ(exitCode, 0);
}

// The lines of a record, its Date and Site aside, once the file is there (within seconds).
std::string RecordWithoutDateAndSite(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (FileText(path).empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::istringstream lines(FileText(path));
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with("[Date ") && !line.starts_with("[Site ")) kept += line + "\n";
  return kept;
}

// Also the record: the Windows program's in %APPDATA%\VARN 3 of the prefix is the Linux one's.
TEST_F(WindowUnderWine, PlaysAGameToMateAsTheLinuxWindow) {
  const std::string data = testing::TempDir() + "/wine_linux_record_" + std::to_string(getpid());
  std::system(("rm -rf '" + data + "'").c_str());
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  WindowPicture linuxEnd;
  {
    ProgramProcess linux(VARN3_PATH, xvfb_.Display());
    ASSERT_NO_FATAL_FAILURE(PlayToMate("linux-game-", linuxEnd));
  }
  ProgramProcess windows(UnderWine("varn3.exe"), xvfb_.Display());
  WindowPicture end;
  ASSERT_NO_FATAL_FAILURE(PlayToMate("game-", end));
  EXPECT_TRUE(SamePicture(WithoutClocks(end), WithoutClocks(linuxEnd)));

  const std::string linuxRecord = RecordWithoutDateAndSite(data + "/varn3/games.pgn");
  EXPECT_NE(linuxRecord.find("1. f3 e5 2. g4 Qh4# 0-1"), std::string::npos) << linuxRecord;
  std::string appData;
  for (const std::string& user : NamesIn(wine_.DriveC() + "/users"))
    if (!NamesIn(wine_.DriveC() + "/users/" + user + "/AppData/Roaming", "VARN 3").empty())
      appData = wine_.DriveC() + "/users/" + user + "/AppData/Roaming";
  ASSERT_NE(appData, "") << "no VARN 3 folder in the prefix's application data";
  EXPECT_EQ(RecordWithoutDateAndSite(appData + "/VARN 3/games.pgn"), linuxRecord);
}

TEST_F(WindowUnderWine, ClosingTheWindowEndsTheProgram) {
  ProgramProcess windows(UnderWine("varn3.exe"), xvfb_.Display());
  ASSERT_TRUE(WaitFor("title", ShowsTitle));
  ASSERT_TRUE(CloseWindow(xvfb_.Display().c_str(), "VARN 3"));
  int exitCode = -1;
  ASSERT_TRUE(windows.WaitForExit(20, exitCode));
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
