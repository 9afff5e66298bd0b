#include "game/key_wait.h"

#include "game/clock.h"
#include "model/game_state.h"
#include "platform/keys/keyboard.h"
#include "platform/speaker.h"

uint8_t AwaitKey() {
  while (!KeyPressed()) IdlePause();
  return ReadKey();
}

uint8_t AwaitKeyWithPlayerClock() {
  while (!KeyPressed()) {
    UpdateClock(true);
    IdlePause();
  }
  return ReadKey();
}

void Beep(int16_t hertz, int16_t milliseconds) {
  if (!BeepOn) return;
  Sound(hertz);
  Delay(milliseconds);
  NoSound();
}
