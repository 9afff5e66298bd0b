#pragma once

#include <cstdint>

// Every tone is Sound, Delay, NoSound; the callers decide whether to sound it at all.
void Sound(int16_t hertz);
void NoSound();
void Delay(int16_t milliseconds);
