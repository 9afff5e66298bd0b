#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "book/book.h"
#include "platform/backends/scripted/scripted_backend.h"
#include "platform/random.h"

namespace {

constexpr int Lines = GeneralBookLineCount;
constexpr int Draws = 3 * Lines;  // one per exchange
constexpr double Sentinel = 7;    // the value after the shuffle's own

std::vector<std::string> GeneralLines() {
  std::vector<std::string> lines;
  for (int h = 1; h <= Lines; ++h) lines.emplace_back(BookLines[h].view());
  return lines;
}

// Scripts Random's answers for the whole shuffle: draw n of 0 .. Draws - 1 is the n-th
// exchange, pass n / Lines, line i = n % Lines + 1; `partner` gives its Random(301) value.
template <typename Partner, size_t... Draw>
void ScriptDraws(Partner partner, std::index_sequence<Draw...>) {
  scripted::SetRandomValues(
      {partner(static_cast<int>(Draw) / Lines, static_cast<int>(Draw) % Lines + 1)..., Sentinel});
}

class ShuffleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scripted::Use();
    LoadBook();
    stored_ = GeneralLines();
  }

  // The stored order turned right by `steps`: line k holds what line k - steps held.
  std::vector<std::string> TurnedRight(int steps) const {
    std::vector<std::string> turned = stored_;
    std::rotate(turned.rbegin(), turned.rbegin() + steps, turned.rend());
    return turned;
  }

  std::vector<std::string> stored_;
};

TEST_F(ShuffleTest, KeepsEveryLineAndChangesTheOrder) {
  scripted::SeedRandom(20240601);
  ShuffleBook();
  std::vector<std::string> shuffled = GeneralLines();
  EXPECT_NE(shuffled, stored_);
  std::sort(shuffled.begin(), shuffled.end());
  std::vector<std::string> sorted = stored_;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(shuffled, sorted);
  EXPECT_TRUE(BookLines[0].empty());
}

// A pass that exchanges every line with the first (j = 1), or every line with the last
// (j = 301), turns the table right by one; a pass of j = i leaves it alone.
TEST_F(ShuffleTest, ThreePassesWithTheFirstLineTurnTheTableByThree) {
  ScriptDraws([](int, int) { return 0.0; }, std::make_index_sequence<Draws>());
  ShuffleBook();
  EXPECT_EQ(GeneralLines(), TurnedRight(3));
  EXPECT_TRUE(BookLines[0].empty());
  EXPECT_EQ(Random(10), Sentinel) << "the shuffle draws exactly once per exchange";
}

TEST_F(ShuffleTest, EachPassUsesItsOwnDraws) {
  const auto partner = [](int pass, int i) {
    if (pass == 0) return static_cast<double>(i - 1);  // each line with itself
    return pass == 1 ? 0.0 : Lines - 1.0;              // with the first, then with the last
  };
  ScriptDraws(partner, std::make_index_sequence<Draws>());
  ShuffleBook();
  EXPECT_EQ(GeneralLines(), TurnedRight(2));
  EXPECT_EQ(Random(10), Sentinel);
}

}  // namespace
