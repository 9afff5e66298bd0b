#include "game/status_line.h"

#include "model/game_state.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/screen_text.h"

namespace {

constexpr int16_t kX = 10;
constexpr int16_t kY = 464;
constexpr int16_t kColour = ega::LightGray;

}  // namespace

void ShowMoveLine(const Move& move, bool whiteMoved) {
  GameText text;
  text.AppendNumber(MoveNumber);
  text.Append(whiteMoved ? ". " : ".  -  ");
  text.Append(MoveToText(move).view());
  SetTextStyle(0, 0, 2);
  ReplaceText(kX, kY, StatusLine, text.view(), kColour);
}

void ShowLevelLine() {
  GameText text("LEVEL ");
  text.Append(static_cast<char>('0' + Level));
  SetTextStyle(0, 0, 2);
  ReplaceText(kX, kY, StatusLine, text.view(), kColour);
}

void EraseStatusLine() {
  SetTextStyle(0, 0, 2);
  EraseText(kX, kY, StatusLine.view());
}
