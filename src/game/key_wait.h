#pragma once

#include <cstdint>

// Every wait for a key polls the key test and gives the processor back between polls.

// Waits for a key and reads it; no clock runs meanwhile.
uint8_t AwaitKey();

// Waits for a key while the player's clock runs, then reads it.
uint8_t AwaitKeyWithPlayerClock();

// The tones are sounded only while the beep is on.
void Beep(int16_t hertz, int16_t milliseconds);
