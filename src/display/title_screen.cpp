#include "display/title_screen.h"

#include <span>
#include <string_view>

#include "display/polyline.h"
#include "platform/graphics/graphics.h"
#include "platform/keys/keyboard.h"
#include "platform/random.h"
#include "platform/speaker.h"

namespace {

struct TitleText {
  int16_t x;
  int16_t y;
  int16_t size;
  int16_t colour;
  std::string_view text;
};

// "VARN 3" first, then the rook drawn round it, then the rest.
constexpr TitleText TitleTexts[] = {
    {250, 145, 3, ega::Green, "VARN 3"},
    {265, 182, 2, ega::LightGray, " Early"},
    {265, 205, 2, ega::LightGray, "version"},
    {239, 228, 2, ega::LightGray, "22.12.2026"},
    {217, 270, 2, ega::LightGreen, "Chess Program"},
    {257, 303, 1, ega::LightBlue, "VARN 3 team 2026"},
};
constexpr TitleText MoveHint = {65, 380, 2, ega::LightCyan, "Use ARROW KEYS and ENTER to MOVE"};
constexpr TitleText MenuHint = {185, 420, 2, ega::LightCyan, "and ESC for MENU"};

constexpr Offset RookOutline[] = {{50, 0},   {0, 50},  {50, 0},    {0, -50},  {50, 0},   {0, 50},
                                  {50, 0},   {0, -50}, {50, 0},    {0, 80},   {-40, 50}, {0, 70},
                                  {30, 50},  {50, 0},  {0, 70},    {-330, 0}, {0, -70},  {50, 0},
                                  {30, -50}, {0, -70}, {-40, -50}, {0, -80}};

constexpr int16_t AnimationPause = 280;
constexpr double HintChance = 0.0172;
constexpr double RookChance = 0.018;
constexpr double FrameChance = 0.018;
constexpr double TitleChance = 0.0075;

void DrawTitleText(const TitleText& title, int16_t colour) {
  SetTextStyle(0, 0, title.size);
  SetColor(colour);
  OutTextXY(title.x, title.y, title.text);
}

void DrawRookOutline() {
  DrawPolyline(194, 4, RookOutline);
}

void DrawHintFrame() {
  Line(50, 360, 590, 360);
  Line(50, 460, 590, 460);
  Line(50, 360, 50, 460);
  Line(590, 360, 590, 460);
}

void DrawTitle() {
  DrawTitleText(TitleTexts[0], TitleTexts[0].colour);
  SetColor(ega::White);
  DrawRookOutline();
  for (const TitleText& title : std::span(TitleTexts).subspan(1)) {
    DrawTitleText(title, title.colour);
  }
  SetColor(ega::White);
  DrawHintFrame();
  DrawTitleText(MoveHint, MoveHint.colour);
  DrawTitleText(MenuHint, MenuHint.colour);
}

bool Chance(double chance) {
  return RandomFraction() < chance;
}

// The title texts are redrawn in the colour chosen last, so every choice is remembered.
void RecolourHint(const TitleText& hint, int16_t& lastColour) {
  if (!Chance(HintChance)) return;
  lastColour = ega::LightBlue + Random(7);
  DrawTitleText(hint, lastColour);
}

void RecolourLines(double chance, void (*drawLines)(), int16_t& lastColour) {
  if (!Chance(chance)) return;
  lastColour = ega::Blue + Random(15);
  SetColor(lastColour);
  drawLines();
}

void AnimationStep(int16_t& lastColour) {
  Delay(AnimationPause);
  Sparkle();
  RecolourHint(MoveHint, lastColour);
  RecolourLines(RookChance, DrawRookOutline, lastColour);
  RecolourLines(FrameChance, DrawHintFrame, lastColour);
  RecolourHint(MenuHint, lastColour);
  if (Chance(TitleChance)) {
    for (const TitleText& title : TitleTexts) DrawTitleText(title, lastColour);
    SetTextStyle(0, 0, 2);
  }
}

}  // namespace

void ShowTitleScreen() {
  DrawTitle();
  int16_t lastColour = MenuHint.colour;
  do {
    AnimationStep(lastColour);
  } while (!KeyPressed());
}
