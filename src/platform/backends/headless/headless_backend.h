#pragma once

#include <cstdint>

class Backend;

// A backend without a window or sound, on the real clock, for a front end that drives the
// engine from elsewhere: keys arrive through PostKey from any thread.
void UseHeadlessBackend();

// Queues a key for KeyPressed and ReadKey; safe to call from another thread.
void PostKey(uint8_t key);

// The backend the service routing uses until the program picks another.
Backend& DefaultBackend();
