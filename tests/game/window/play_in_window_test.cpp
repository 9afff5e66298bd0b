// VARN 3 as a user meets it: the real program in a window on an X server of the test's own,
// typed at with xdotool, its window read back from the server at every stage and compared with
// what must be there, drawn here by the same graphics and board drawing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "model/game_state.h"
#include "program_process.h"
#include "window_screen.h"

namespace {

// The framed lines of the exit notice on the terminal: 79 characters from * to *.
int NoticeLines(const std::string& output) {
  int lines = 0;
  size_t start = 0;
  for (size_t end; (end = output.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = output.substr(start, end - start);
    lines += line.size() == 79 && line.front() == '*' && line.back() == '*';
  }
  return lines;
}

class PlayInWindow : public WindowTest {};

TEST_F(PlayInWindow, TitleMovesMenuLevelEditorAndQuit) {
  ProgramProcess program(VARN3_PATH, xvfb_.Display());
  ASSERT_TRUE(program.Started());

  ASSERT_TRUE(WaitFor("1-title", ShowsTitle));
  Keys("space");
  ASSERT_TRUE(WaitFor("2-first-position", ShowsFirstPosition));
  ASSERT_NO_FATAL_FAILURE(PlayE4("3-computer-answered"));

  // Esc: the menu in its yellow rectangle.
  Keys("Escape");
  ASSERT_TRUE(WaitFor("4-menu", [](const Screen& s) {
    const char* letters[] = {"C", "N", "L", "V", "B", "S", "W", "Q"};
    const char* labels[] = {"  COMPUTE !",   "  NEW GAME",    "  CHANGE LEVEL", "  VIEW/HIDE SC.",
                            "  BEEP ON/OFF", "  SETUP BOARD", "  WATCHER MODE", "  QUIT"};
    bool texts = true;
    for (int16_t i = 0; i < 8; ++i)
      texts = texts &&
              TextOnScreen(s, 490, static_cast<int16_t>(135 + 25 * i), letters[i], 11, 2) &&
              TextOnScreen(s, 505, static_cast<int16_t>(140 + 25 * i), labels[i], 7, 1);
    return texts && CountOnScreen(s, 480, 120, 635, 120, 14) == 156 &&
           CountOnScreen(s, 635, 120, 635, 340, 14) == 221;
  }));

  // L: the level window; 0: level 0 on the level line, the window gone.
  Keys("l");
  ASSERT_TRUE(WaitFor("5-levels", [](const Screen& s) {
    return TextOnScreen(s, 501, 295, "0-9 ?", 9, 3) &&
           TextOnScreen(s, 494, 225, "6   20 days/move", 15, 1) &&
           TextOnScreen(s, 494, 275, "9   30 mins/game", 15, 1) &&
           CountOnScreen(s, 481, 288, 634, 288, 7) == 154 &&
           CountOnScreen(s, 480, 113, 635, 113, 14) == 156;
  }));
  Keys("0");
  ASSERT_TRUE(WaitFor("6-level-0", [](const Screen& s) {
    return TextOnScreen(s, 10, 464, "LEVEL 0", 7, 2) &&
           CountOnScreen(s, 460, 110, 637, 350, 0) == 178 * 241;
  }));

  // Esc, S: the editor with its frame, its texts and the White king in the piece box.
  Keys("Escape s");
  ASSERT_TRUE(WaitFor("7-editor", [](const Screen& s) {
    Board[10][5] = King;
    ClearDevice();
    DrawSquare(10, 5);
    Board[10][5] = OffBoard;
    return Differences(s, 498, 168, 552, 222) == 0 &&
           TextOnScreen(s, 490, 135, "ARROWS = Move", 15, 1) &&
           TextOnScreen(s, 470, 300, "SPACE = Empty square", 15, 1) &&
           TextOnScreen(s, 475, 250, "W/B = Piece colour", 15, 1) &&
           TextOnScreen(s, 490, 330, "ESC = COMPLETE!", 15, 1) &&
           CountOnScreen(s, 465, 350, 635, 350, 14) == 171 &&
           CountOnScreen(s, 0, 0, 444, 444, 14) > 0;  // the cursor frame on a8
  }));

  // Tab to the queen, Enter on a8, Esc: the question; W: White to move, the queen on a8.
  Keys("Tab Return Escape");
  ASSERT_TRUE(WaitFor("8-side-to-move", [](const Screen& s) {
    // The piece box is black again; the question crosses it.
    return TextOnScreen(s, 460, 200, "SIDE TO MOVE (B/W)?", 14, 1) &&
           CountOnScreen(s, 498, 168, 552, 199, 0) == 55 * 32 &&
           CountOnScreen(s, 498, 208, 552, 222, 0) == 55 * 15;
  }));
  Keys("w");
  Board[1][8] = Queen;
  ASSERT_TRUE(WaitFor("9-edited", [](const Screen& s) {
    return SquareDifferences(s, 1, 8) == 0 && TextOnScreen(s, 10, 464, "LEVEL 0", 7, 2) &&
           TextOnScreen(s, 460, 200, "SIDE TO MOVE (B/W)?", 0, 1);
  }));

  // Esc, Q: the window goes, the notice is on the terminal, and one key there ends it.
  Keys("Escape q");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (program.Output().find("* *\r\n\r\n") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(NoticeLines(program.Output()), 15) << program.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(program.Running()) << "the program waits for a key on its terminal";
  program.TypeOnTerminal('x');
  int exitCode = -1;
  ASSERT_TRUE(program.WaitForExit(10, exitCode));
  EXPECT_EQ(exitCode, 0);
}

TEST(ProgramWithoutDisplay, FailsWithTheGraphicsMessage) {
  ProgramProcess program(VARN3_PATH, "");
  int exitCode = -1;
  ASSERT_TRUE(program.WaitForExit(20, exitCode));
  EXPECT_EQ(exitCode, 1);
  // The system's libraries may say something first; the program's own line is its last.
  const std::string& output = program.Output();
  const size_t line = output.rfind("EGA/VGA: ");
  ASSERT_NE(line, std::string::npos) << output;
  EXPECT_TRUE(line == 0 || output[line - 1] == '\n') << output;
  EXPECT_EQ(output.find("\r\n", line), output.size() - 2) << output;
  EXPECT_GT(output.size() - line, std::string("EGA/VGA: \r\n").size());
}

// Without a runtime folder either, the probe of a Wayland display has its own complaint; the
// user sees the program's line alone.
TEST(ProgramWithoutDisplay, SaysOnlyItsOwnLine) {
  ProgramProcess program(VARN3_PATH, "", {"XDG_RUNTIME_DIR"});
  int exitCode = -1;
  ASSERT_TRUE(program.WaitForExit(20, exitCode));
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(program.Output(), "EGA/VGA: no display could be opened: DISPLAY is not set\r\n");
}

}  // namespace
