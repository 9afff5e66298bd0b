#pragma once

#include <cstdint>

// The generator behind Random and RandomFraction, for the backends to seed.
void SeedGenerator(uint64_t seed);
uint64_t NextRandom64();
