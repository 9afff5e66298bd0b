#include "platform/random.h"

#include "platform/backend.h"

namespace {
uint64_t GeneratorState = 1;
}

void SeedGenerator(uint64_t seed) {
  GeneratorState = seed;
}

// SplitMix64: a full-period 64-bit sequence whose outputs pass the usual statistical tests.
uint64_t NextRandom64() {
  uint64_t z = (GeneratorState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Randomize() {
  ActiveBackend().Randomize();
}

int16_t Random(int16_t n) {
  double preset = 0;
  if (ActiveBackend().PresetRandom(preset, n)) return static_cast<int16_t>(preset);
  if (n <= 0) return 0;
  // Rejecting the top remainder of the 64-bit range keeps every value equally likely.
  const uint64_t range = static_cast<uint64_t>(n);
  const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  uint64_t value = NextRandom64();
  while (value >= limit) value = NextRandom64();
  return static_cast<int16_t>(value % range);
}

double RandomFraction() {
  double preset = 0;
  if (ActiveBackend().PresetRandom(preset, 1)) return preset;
  return static_cast<double>(NextRandom64() >> 11) * 0x1.0p-53;
}
