#pragma once

#include <cstdint>

// Milliseconds on a clock that only goes forward, cheap enough for a search's clock refresh
// every few hundred trials. On Windows it is the system's tick count, which moves in steps of
// the system timer (some 16 ms), since reading the precise counter there costs several times
// as much; elsewhere the steady clock.
int64_t TickMilliseconds();
