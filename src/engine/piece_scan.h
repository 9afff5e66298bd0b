#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "model/board.h"

// The squares of the side to move, found without a branch per square. A node scans the board
// once: every trial takes its move back before the next, so the board the scan would see on each
// square is the board as the node found it.
namespace engine {

static_assert(std::endian::native == std::endian::little, "lanes are read as little-endian words");

// One bit per 16-bit lane of `lanes` (in its lane's top bit) gathered into the low nibble.
constexpr uint64_t GatherLaneBits(uint64_t lanes) {
  return (((lanes >> 15) & 0x0001000100010001ull) * 0x0001000200040008ull) >> 48;
}

// Four squares of a file: their lanes whose code is above 0 (White) or below 0 (Black).
template <bool White>
constexpr uint64_t OwnLanes(uint64_t codes) {
  constexpr uint64_t kLow = 0x7fff7fff7fff7fffull;
  return White ? ((codes & kLow) + kLow) & ~codes : codes;
}

// Bit (rank - 1) * 8 + (file - 1) from bit (file - 1) * 8 + (rank - 1).
constexpr uint64_t Transpose(uint64_t x) {
  uint64_t t = (x ^ (x >> 7)) & 0x00aa00aa00aa00aaull;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000cccc0000ccccull;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000f0f0f0f0ull;
  x ^= t ^ (t << 28);
  return x;
}

// The pieces of one side in its scan order, bit i for the i-th square scanned: White from the
// eighth rank down, Black from the first rank up, each rank from the a-file. Square i is on
// file (i % 8) + 1 and on rank 8 - i / 8 for White, i / 8 + 1 for Black.
template <bool White>
inline uint64_t PiecesInScanOrder(const BoardArray& board) {
  uint64_t byFile = 0;
  for (int file = 1; file <= 8; ++file) {
    uint64_t low, high;
    std::memcpy(&low, &board[file][1], sizeof low);
    std::memcpy(&high, &board[file][5], sizeof high);
    const uint64_t ranks =
        GatherLaneBits(OwnLanes<White>(low)) | GatherLaneBits(OwnLanes<White>(high)) << 4;
    byFile |= ranks << (file - 1) * 8;
  }
  const uint64_t byRank = Transpose(byFile);
  return White ? __builtin_bswap64(byRank) : byRank;
}

}  // namespace engine
