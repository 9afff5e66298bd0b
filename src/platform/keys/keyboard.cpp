#include "platform/keys/keyboard.h"

#include <mutex>

#include "platform/backend.h"

namespace key_queue {

namespace {
std::mutex AddLock;  // keys may be posted from more than one thread
}

void Add(uint8_t key) {
  std::lock_guard lock(AddLock);
  const uint32_t added = Added.load(std::memory_order_relaxed);
  if (added - Taken.load(std::memory_order_acquire) >= Capacity) return;
  Keys[added % Capacity] = key;
  Added.store(added + 1, std::memory_order_release);
}

uint8_t Take() {
  const uint32_t taken = Taken.load(std::memory_order_relaxed);
  if (Added.load(std::memory_order_acquire) == taken) return 0;
  const uint8_t key = Keys[taken % Capacity];
  Taken.store(taken + 1, std::memory_order_release);
  return key;
}

void Clear() {
  std::lock_guard lock(AddLock);
  Taken.store(Added.load(std::memory_order_relaxed), std::memory_order_release);
  TestsUntilServiceCheck = 0;
}

bool ServiceAndTest() {
  TestsUntilServiceCheck = TestsPerServiceCheck;
  ServiceWhenDue();
  return Waiting();
}

}  // namespace key_queue

uint8_t ReadKey() {
  Backend& backend = ActiveBackend();
  uint8_t key = 0;
  if (backend.ReadTerminalKey(key)) return key;
  backend.Service();
  while (!key_queue::Waiting()) backend.WaitForKey();
  return key_queue::Take();
}

// The idle wait services the backend itself, so the time reading and key test that waiting
// loops make next need not.
void IdlePause() {
  if (!key_queue::Waiting()) ActiveBackend().Idle();
  NoteServiced();
}
