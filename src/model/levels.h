#pragma once

#include <cstdint>

// The levels: 0 to 5 give a fixed time per move, 6 no limit, 7 to 9 a time for the whole game.
constexpr int16_t PerMoveLevels = 6;
constexpr int16_t UnlimitedLevel = 6;
constexpr int16_t SecondsPerMove[PerMoveLevels] = {5, 10, 30, 60, 120, 180};
constexpr int16_t MinutesPerGame[10] = {0, 0, 0, 0, 0, 0, 0, 5, 10, 30};

constexpr bool PlayedPerMove(int16_t level) {
  return level >= 0 && level < PerMoveLevels;
}

constexpr bool PlayedPerGame(int16_t level) {
  return level > UnlimitedLevel && level <= 9;
}

// A clock showing `minutes` has used up the game's time of a per-game level.
constexpr bool GameTimeUsedUp(int16_t level, int16_t minutes) {
  return PlayedPerGame(level) && minutes >= MinutesPerGame[level];
}
