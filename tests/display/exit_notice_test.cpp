#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/title_screen.h"
#include "platform/backends/scripted/scripted_backend.h"

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  for (size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
    lines.push_back(text.substr(begin, end - begin));
  }
  EXPECT_EQ(begin, text.size()) << "text after the last line end";
  return lines;
}

TEST(ExitNotice, FifteenFramedLinesThenAnEmptyOne) {
  scripted::Use();
  PrintExitNotice();
  const std::vector<std::string> lines = SplitLines(scripted::ConsoleText());
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[15], "");

  std::string border;
  for (int i = 0; i < 40; ++i) border += i == 0 ? "*" : " *";
  const std::string side = "*" + std::string(77, ' ') + "*";
  for (int i : {0, 14}) EXPECT_EQ(lines[i], border) << i + 1;
  for (int i : {1, 3, 5, 11, 13}) EXPECT_EQ(lines[i], side) << i + 1;
  for (int i : {2, 4, 6, 7, 8, 9, 10, 12}) {
    const std::string& line = lines[i];
    ASSERT_EQ(line.size(), 79u) << i + 1;
    EXPECT_EQ(line.front(), '*');
    EXPECT_EQ(line.back(), '*');
    const std::string inner = line.substr(1, 77);
    const size_t first = inner.find_first_not_of(' ');
    ASSERT_NE(first, std::string::npos) << "line " << i + 1 << " has no text";
    const size_t trailing = 76 - inner.find_last_not_of(' ');
    EXPECT_LE(first > trailing ? first - trailing : trailing - first, 1u)
        << "line " << i + 1 << " not centred";
  }
}

}  // namespace
