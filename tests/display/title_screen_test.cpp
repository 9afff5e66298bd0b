#include "display/title_screen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/keys/keyboard.h"
#include "screen_fixture.h"

namespace {

struct Box {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};

// The box a text covers: 8 x 8 cells at its magnification.
Box TextBox(int16_t x, int16_t y, int16_t size, int16_t characters) {
  return {x, y, static_cast<int16_t>(x + 8 * size * characters - 1),
          static_cast<int16_t>(y + 8 * size - 1)};
}

std::set<uint8_t> ColoursIn(const Box& box) {
  std::set<uint8_t> colours;
  for (int16_t y = box.top; y <= box.bottom; ++y)
    for (int16_t x = box.left; x <= box.right; ++x) colours.insert(GetPixel(x, y));
  return colours;
}

// A text stands where it should at its size: ink of its colour reaches into its last
// character's cell, and none lies in a 4-pixel band around its box.
void ExpectText(const Box& box, int16_t size, uint8_t colour) {
  EXPECT_EQ(ColoursIn(box), (std::set<uint8_t>{0, colour}));
  const Box lastCell{static_cast<int16_t>(box.right - 8 * size + 1), box.top, box.right,
                     box.bottom};
  EXPECT_TRUE(ColoursIn(lastCell).count(colour));
  const Box band{static_cast<int16_t>(box.left - 4), static_cast<int16_t>(box.top - 4),
                 static_cast<int16_t>(box.right + 4), static_cast<int16_t>(box.bottom + 4)};
  for (int16_t y = band.top; y <= band.bottom; ++y) {
    for (int16_t x = band.left; x <= band.right; ++x) {
      const bool inBox = x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
      if (!inBox) {
        ASSERT_NE(GetPixel(x, y), colour) << x << "," << y;
      }
    }
  }
}

struct TitleLine {
  const char* name;
  Box box;
  int16_t size;
};

const TitleLine TitleTexts[] = {
    {"name", TextBox(250, 145, 3, 6), 3},           {"early", TextBox(265, 182, 2, 6), 2},
    {"version", TextBox(265, 205, 2, 7), 2},        {"date", TextBox(239, 228, 2, 10), 2},
    {"chess program", TextBox(217, 270, 2, 13), 2}, {"credit", TextBox(257, 303, 1, 16), 1},
};
const Box MoveHint = TextBox(65, 380, 2, 32);
const Box MenuHint = TextBox(185, 420, 2, 16);

// Corners of the rook outline and of the frame round the instructions.
constexpr std::pair<int16_t, int16_t> RookCorners[] = {
    {194, 4},   {244, 4},   {244, 54},  {294, 54},  {294, 4},   {344, 4},   {344, 54},  {394, 54},
    {394, 4},   {444, 4},   {444, 84},  {404, 134}, {404, 204}, {434, 254}, {484, 254}, {484, 324},
    {154, 324}, {154, 254}, {204, 254}, {234, 204}, {234, 134}, {194, 84}};
constexpr std::pair<int16_t, int16_t> FramePoints[] = {
    {50, 360}, {590, 360}, {50, 460}, {590, 460}, {320, 360}, {320, 460}, {50, 410}, {590, 410}};

// Every pixel of the screen that is not colour 0.
std::vector<std::tuple<int16_t, int16_t, uint8_t>> InkedPixels() {
  std::vector<std::tuple<int16_t, int16_t, uint8_t>> inked;
  for (int16_t y = 0; y < ScreenHeight; ++y)
    for (int16_t x = 0; x < ScreenWidth; ++x)
      if (GetPixel(x, y) != 0) inked.push_back({x, y, GetPixel(x, y)});
  return inked;
}

// The random values of one sparkle whose orbit from c = (-1.5, -0.9) escapes at its second
// point, drawn with scale 36 and offset 30: its first point (-0.06, 1.8) is scaled to
// (-2.16, 64.8), which rounds to (-2, 65), so its only points on the screen are (94, 145) and
// its mirror image (545, 145), in colour 5.
#define SHORT_SPARKLE 0.0, 0.0, 6, 0, 4

struct ColourCase {
  const char* name;
  void (*setRandom)();
  uint8_t moveHint, rook, frame, menuHint, title;
};

// Each case runs one animation step; the five chances come after the sparkle, each followed
// by the colour it picks when it hits.
const ColourCase ColourCases[] = {
    {"nothing redrawn",
     [] {
       scripted::SetRandomValues({SHORT_SPARKLE, 0.5, 0.5, 0.5, 0.5, 0.5});
     },
     11, 15, 15, 11, 0},
    {"title redrawn before any colour was chosen",
     [] {
       scripted::SetRandomValues({SHORT_SPARKLE, 0.5, 0.5, 0.5, 0.5, 0.0});
     },
     11, 15, 15, 11, 11},
    {"title takes the frame's colour",
     [] {
       scripted::SetRandomValues({SHORT_SPARKLE, 0.5, 0.5, 0.0, 3, 0.5, 0.0});
     },
     11, 15, 4, 11, 4},
    {"everything recoloured, title in the last choice",
     [] {
       scripted::SetRandomValues({SHORT_SPARKLE, 0.0, 3, 0.0, 4, 0.0, 13, 0.0, 0, 0.0});
     },
     12, 5, 14, 9, 9},
    {"largest colour of each range",
     [] {
       scripted::SetRandomValues({SHORT_SPARKLE, 0.0, 6, 0.0, 14, 0.0, 14, 0.0, 6, 0.5});
     },
     15, 15, 15, 15, 0},
    {"chances just missed",
     [] {
       scripted::SetRandomValues({SHORT_SPARKLE, 0.0172, 0.018, 0.018, 0.0172, 0.0075});
     },
     11, 15, 15, 11, 0},
};

void PrintTo(const ColourCase& step, std::ostream* out) {
  *out << step.name;
}

class TitleScreenTest : public ScreenTest, public ::testing::WithParamInterface<ColourCase> {};

// A key already waiting: exactly one step runs (its pause and its sparkle's two points), and
// the key is left for the game.
TEST_P(TitleScreenTest, OneStepWithAKeyWaiting) {
  const ColourCase& step = GetParam();
  step.setRandom();
  scripted::PushKey('x');
  const int64_t start = scripted::Now();
  ShowTitleScreen();
  EXPECT_EQ(scripted::Now() - start, 280 + 2);
  EXPECT_EQ(scripted::KeysLeft(), 1);
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_EQ(GetTextSize(), 2);
  EXPECT_EQ(GetPixel(94, 145), 5);
  EXPECT_EQ(GetPixel(545, 145), 5);

  const uint8_t initialColours[] = {2, 7, 7, 7, 10, 9};
  for (size_t i = 0; i < std::size(TitleTexts); ++i) {
    SCOPED_TRACE(TitleTexts[i].name);
    ExpectText(TitleTexts[i].box, TitleTexts[i].size,
               step.title != 0 ? step.title : initialColours[i]);
  }
  {
    SCOPED_TRACE("move hint");
    ExpectText(MoveHint, 2, step.moveHint);
  }
  {
    SCOPED_TRACE("menu hint");
    ExpectText(MenuHint, 2, step.menuHint);
  }
  for (const auto& [x, y] : RookCorners) EXPECT_EQ(GetPixel(x, y), step.rook) << x << "," << y;
  for (const auto& [x, y] : FramePoints) EXPECT_EQ(GetPixel(x, y), step.frame) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Colours, TitleScreenTest, ::testing::ValuesIn(ColourCases),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST_F(ScreenTest, TitleScreenAnimatesUntilAKeyArrives) {
  const int64_t keyTime = scripted::Now() + 3000;
  scripted::PushKeyAt(keyTime, 'q');
  ShowTitleScreen();
  EXPECT_GE(scripted::Now(), keyTime);
  EXPECT_LT(scripted::Now(), keyTime + 280 + 201);  // the step the key arrived in, no more
  EXPECT_EQ(scripted::KeysLeft(), 1);
}

TEST_F(ScreenTest, SparkleDrawsAPointAndItsMirrorImage) {
  scripted::SetRandomValues({SHORT_SPARKLE});
  const int64_t start = scripted::Now();
  Sparkle();
  EXPECT_EQ(scripted::Now() - start, 2);  // two points, 1 ms each
  using Pixel = std::tuple<int16_t, int16_t, uint8_t>;
  EXPECT_EQ(InkedPixels(), (std::vector<Pixel>{{94, 145, 5}, {545, 145, 5}}));
}

// c = (-1, 0) cycles between 0 and -1 for ever: 201 points. The three integers are the largest
// each draw may give, so scale 249, offset 319 and colour 15: x 309 and 60, mirrored to 330 and
// 579, all at y 369.
TEST_F(ScreenTest, OrbitThatNeverEscapesStopsAfter201Points) {
  scripted::SetRandomValues({5.0 / 12, 0.5, 219, 289, 14});
  const int64_t start = scripted::Now();
  Sparkle();
  EXPECT_EQ(scripted::Now() - start, 201);
  using Pixel = std::tuple<int16_t, int16_t, uint8_t>;
  EXPECT_EQ(InkedPixels(),
            (std::vector<Pixel>{{60, 369, 15}, {309, 369, 15}, {330, 369, 15}, {579, 369, 15}}));
}

}  // namespace
