#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The backend for tests: keys come from a script, the time of day is virtual and moves only
// when the test or the program's own waits move it (Delay by its length, IdlePause by 10 ms, a
// key read to the next timed key), tones are recorded instead of sounded, random numbers are
// under the test's control, and the framebuffer can be read and saved (graphics.h). The code
// above the platform layer cannot tell it from the window.
namespace scripted {

// Thrown by a key wait (ReadKey, IdlePause) that would wait for ever: no key is queued and no
// timed key is to come.
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Makes the scripted backend the active one and resets it: no keys, virtual time 12:00:00.00
// with no automatic advance, no tones, random numbers from seed 1, graphics not started,
// screen cleared to colour 0.
void Use();

// Keys. Arrow keys are the two bytes 0 and their scan code (Up 72, Down 80, Left 75, Right 77).
void PushKey(uint8_t key);
void PushKeys(std::string_view keys);
void PushArrow(uint8_t scanCode);
void PushKeyAt(int64_t virtualMilliseconds, uint8_t key);  // waiting from that time on
int KeysLeft();                                            // queued and still to come

// Called when the program waits for a key and the script holds none: the test's stand-in for
// the user, which looks at the screen and the game and may push keys. When it pushes none, the
// wait throws ScriptExhausted as before. Use() removes it.
void SetKeyWaitHandler(std::function<void()> handler);

// Virtual time, in milliseconds since a midnight; it may run past a day, and GetTime gives the
// time of day of it.
void SetTime(int hour, int minute, int second, int hundredths = 0);
void AdvanceTime(int64_t milliseconds);
void SetAdvancePerReading(int64_t milliseconds);  // each GetTime first moves the clock this much
int64_t Now();

// Sound, as recorded: one entry per Sound ... NoSound.
struct Tone {
  int16_t hertz;
  int64_t start;     // virtual milliseconds
  int64_t duration;  // virtual milliseconds
};
const std::vector<Tone>& Tones();

// Random numbers: the given values are returned first, in order, by Random (each must be
// below its n) or RandomFraction; after them a fixed generator seeded with `seed` takes over.
void SetRandomValues(std::initializer_list<double> values);
void SeedRandom(uint32_t seed);

// The console text written since Use().
const std::string& ConsoleText();

}  // namespace scripted
