#pragma once

#include <atomic>
#include <cstdint>

// One byte per read: keys with a character give it (the keys below, letters in the case typed,
// digits); a key without one gives KeyExtended on one read and its scan code on the next.
constexpr uint8_t KeyBackspace = 8;
constexpr uint8_t KeyTab = 9;
constexpr uint8_t KeyEnter = 13;
constexpr uint8_t KeyEsc = 27;
constexpr uint8_t KeySpace = 32;
constexpr uint8_t KeyExtended = 0;

// Scan codes, the second read of a key without a character.
constexpr uint8_t KeyBackTab = 15;  // Shift+Tab
constexpr uint8_t KeyF1 = 59;       // F1 to F10 follow in order
constexpr uint8_t KeyHome = 71;
constexpr uint8_t KeyUp = 72;
constexpr uint8_t KeyPageUp = 73;
constexpr uint8_t KeyLeft = 75;
constexpr uint8_t KeyCentre = 76;  // the keypad's 5 with Num Lock off
constexpr uint8_t KeyRight = 77;
constexpr uint8_t KeyEnd = 79;
constexpr uint8_t KeyDown = 80;
constexpr uint8_t KeyPageDown = 81;
constexpr uint8_t KeyInsert = 82;
constexpr uint8_t KeyDelete = 83;
constexpr uint8_t KeyF12 = 134;

// The keys typed ahead, in order. One thread adds (the backend's), the program's thread takes.
namespace key_queue {

constexpr uint32_t Capacity = 256;
inline uint8_t Keys[Capacity] = {};
inline std::atomic<uint32_t> Added{0};  // keys ever added
inline std::atomic<uint32_t> Taken{0};  // keys ever taken

// The key test looks at the wall clock only every so many calls.
constexpr int32_t TestsPerServiceCheck = 1024;
inline int32_t TestsUntilServiceCheck = 0;

inline bool Waiting() {
  return Added.load(std::memory_order_relaxed) != Taken.load(std::memory_order_relaxed);
}

// Adds a key; a key typed into a full queue is lost.
void Add(uint8_t key);
// Takes the oldest key; only when one is waiting.
uint8_t Take();
void Clear();
// The key test's slow path: services the backend when it is due.
bool ServiceAndTest();

}  // namespace key_queue

// The key test: true when a key is waiting; takes nothing. A counter and a load except every
// TestsPerServiceCheck calls.
inline bool KeyPressed() {
  if (--key_queue::TestsUntilServiceCheck >= 0) return key_queue::Waiting();
  return key_queue::ServiceAndTest();
}

// The search's test, once per tried move: takes a waiting key, true when it is Esc. Neither a
// counter nor a call but when a key waits: the search's clock refresh services the backend (its
// time reading does), and so in the browser the trials' code holds no call that would keep it from
// holding its values in registers.
inline bool EscapeTaken() {
  return key_queue::Waiting() && key_queue::Take() == KeyEsc;
}

// Waits until a key is waiting and returns one byte. After CloseGraph it reads one key from the
// terminal the program was started from, and returns 0 at once when there is none.
uint8_t ReadKey();

// Gives the processor back for a few milliseconds (returning early when a key arrives), so
// that a polling wait stays idle; every loop that waits for a key calls it between polls.
void IdlePause();
