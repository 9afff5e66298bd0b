#include "model/game_state.h"

void ResetGameState() {
  LayOutInitialPosition();
  WhiteToMove = true;
  MoveNumber = 0;
  SetupGame = false;
  GameLine.Clear();
  WhiteKingMoved = BlackKingMoved = false;
  RookA1Moved = RookH1Moved = RookA8Moved = RookH8Moved = false;
  WhiteDoubleStepFile = BlackDoubleStepFile = 0;
  for (int slot = 1; slot <= 4; ++slot) RecentToFile[slot] = RecentToRank[slot] = 0;
}

void ResetSettings() {
  WhiteAtBottom = true;
  PlayerIsWhite = true;
  Level = 1;
  QuitRequested = false;
  ShowScore = false;
  WatcherMode = false;
  BeepOn = true;
}
