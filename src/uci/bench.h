#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Searches a fixed set of positions to a fixed depth with fixed random numbers and tells the
// GUI each position's trials; then searches them again, untold, until a second has passed, and
// on the last line tells the first pass's total, and the passes, their trials, time and trials
// per second. The first pass's total on one thread is the engine's signature: any change of it
// is a change of behaviour; on more threads the moves are the same and the trials may be more.
// Leaves a new game at the initial position and the threads as they were; returns the first
// pass's total.
int64_t RunBench(int16_t threads = 1);

// A thread count bench takes: a whole number from 1 to the number of cores.
bool ReadThreadCount(std::string_view word, int16_t& threads);
// The counts it takes, said to the user who gave another.
std::string ThreadCountRule();

// The command "bench" or "bench 8": the benchmark on one thread or on that many, or a word on
// the counts it takes.
void BenchCommand(const std::vector<std::string_view>& words);
