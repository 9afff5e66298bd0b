#pragma once

#include <cstdint>

// A backend without a window or sound, on the real clock, for a front end that drives the
// engine from elsewhere: keys arrive through PostKey from any thread.
void UseHeadlessBackend();

// Queues a key for KeyPressed and ReadKey; safe to call from another thread.
void PostKey(uint8_t key);
