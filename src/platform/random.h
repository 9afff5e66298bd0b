#pragma once

#include <cstdint>

void Randomize();           // seeds the generator from the time of day, once at start-up
int16_t Random(int16_t n);  // uniform in 0 .. n - 1
double RandomFraction();    // uniform in [0, 1)

// The generator behind Random and RandomFraction, for the backends to seed.
void SeedGenerator(uint64_t seed);
uint64_t NextRandom64();
