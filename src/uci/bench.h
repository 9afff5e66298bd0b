#pragma once

#include <cstdint>

// Searches a fixed set of positions to a fixed depth with fixed random numbers and tells the
// GUI each position's trials and, on the last line, the total, the time and the trials per
// second. The total is the engine's signature: any change of it is a change of behaviour.
// Leaves a new game at the initial position.
int64_t RunBench();
