#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "book/book.h"
#include "book_tables.h"
#include "platform/backends/scripted/scripted_backend.h"

namespace {

class BookDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    LoadBook();
  }
};

TEST_F(BookDataTest, TablesHoldTheirLinesFromIndexOne) {
  EXPECT_EQ(std::size(BookLines), 302u);
  EXPECT_EQ(std::size(BookLinesBlack), 29u);
  EXPECT_EQ(std::size(BookLinesWhite), 20u);
  for (const BookTable& table : BookTables) {
    EXPECT_TRUE(table.lines[0].empty()) << table.name << " uses index 0";
    for (int h = 1; h <= table.count; ++h) {
      EXPECT_FALSE(table.lines[h].empty()) << table.name << " line " << h << " is missing";
    }
  }
}

TEST_F(BookDataTest, EveryLineIsWholeMoveTexts) {
  for (const BookTable& table : BookTables) {
    for (int h = 1; h <= table.count; ++h) {
      const BookLine& line = table.lines[h];
      SCOPED_TRACE(std::string(table.name) + " line " + std::to_string(h) + ": " + line.c_str());
      EXPECT_GE(line.size(), 8);
      EXPECT_LE(line.size(), 104);
      EXPECT_EQ(line.size() % 4, 0);
      for (int i = 0; i + 4 <= line.size(); i += 4) {
        Move move;
        EXPECT_TRUE(TextToMove(line.c_str() + i, move)) << "at character " << i + 1;
      }
    }
  }
}

TEST_F(BookDataTest, FirstMovesAreCountedAsDesigned) {
  const std::map<std::string_view, std::map<std::string_view, int>> designed = {
      {"general",
       {{"e2e4", 151},
        {"d2d4", 101},
        {"c2c4", 16},
        {"g1f3", 13},
        {"f2f4", 6},
        {"b2b3", 3},
        {"e2e3", 2},
        {"b2b4", 2},
        {"h2h4", 1},
        {"f2f3", 1},
        {"d2d3", 1},
        {"c2c3", 1},
        {"b1c3", 1},
        {"a2a4", 1},
        {"a2a3", 1}}},
      {"Black-only", {{"e2e4", 22}, {"d2d4", 5}, {"g2g4", 1}}},
      {"White-only", {{"e2e4", 17}, {"d2d4", 2}}},
  };
  for (const BookTable& table : BookTables) {
    std::map<std::string_view, int> counted;
    for (int h = 1; h <= table.count; ++h) ++counted[table.lines[h].view().substr(0, 4)];
    EXPECT_EQ(counted, designed.at(table.name)) << table.name;
  }
}

TEST_F(BookDataTest, QuotedLinesStandWhereTheyBelong) {
  EXPECT_EQ(BookLines[1].view(),
            "e2e4g8f6e4e5f6d5d2d4d7d6c2c4d5b6e5d6c7d6g1f3g7g6f1e2f8g7e1g1e8g8h2h3b8c6b1c3c8f5c1e3"
            "d6d5c4c5b6c4e2c4d5c4");
  EXPECT_EQ(BookLinesBlack[1].view(), "g2g4e7e5f2f4d8h4");
  EXPECT_EQ(BookLinesWhite[1].view(),
            "e2e4e7e5g1f3f7f6f3e5f6e5d1h5e8e7h5e5e7f7f1c4f7g6e5f5g6h6d2d4g7g5h2h4d7d5f5f7f8b4e1f1"
            "c8h3h4g5d8g5h1h3");
  std::set<std::string_view> general;
  for (int h = 1; h <= GeneralBookLineCount; ++h) general.insert(BookLines[h].view());
  EXPECT_TRUE(general.contains("e2e3e7e6"));
  EXPECT_TRUE(general.contains(
      "e2e4d7d5e4d5d8d5b1c3d5a5d2d4g8f6g1f3c8g4h2h3g4f3d1f3c7c6c1d2b8d7e1c1e7e6f1c4a5c7h1e1e8c8"
      "c4b3f8d6c1b1c8b8"));
}

TEST_F(BookDataTest, NoLineAppearsTwice) {
  std::map<std::string_view, std::string> seen;
  for (const BookTable& table : BookTables) {
    for (int h = 1; h <= table.count; ++h) {
      const std::string place = std::string(table.name) + " " + std::to_string(h);
      const auto [first, added] = seen.emplace(table.lines[h].view(), place);
      EXPECT_TRUE(added) << place << " repeats " << first->second;
    }
  }
}

}  // namespace
