#pragma once

#include <cstdint>
#include <string_view>

// A text of at most Capacity characters held in place: the program allocates nothing while it
// runs, so every text it keeps (status line, score line, book lines) is one of these.
// Appending past the capacity drops the excess characters.
template <int Capacity>
class FixedText {
 public:
  FixedText() = default;
  FixedText(std::string_view text) { Assign(text); }

  void Clear() {
    length_ = 0;
    chars_[0] = '\0';
  }
  void Assign(std::string_view text) {
    Clear();
    Append(text);
  }
  // Keeps the first `length` characters.
  void Truncate(int16_t length) {
    if (length >= length_) return;
    length_ = length < 0 ? 0 : length;
    chars_[length_] = '\0';
  }
  void Append(std::string_view text) {
    for (char c : text) Append(c);
  }
  void Append(char c) {
    if (length_ >= Capacity) return;
    chars_[length_++] = c;
    chars_[length_] = '\0';
  }
  // Decimal, without leading blanks.
  void AppendNumber(int32_t value) {
    char digits[12];
    int count = 0;
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : value;
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) Append('-');
    while (count > 0) Append(digits[--count]);
  }

  int16_t size() const { return length_; }
  bool empty() const { return length_ == 0; }
  const char* c_str() const { return chars_; }
  std::string_view view() const { return {chars_, static_cast<size_t>(length_)}; }
  operator std::string_view() const { return view(); }
  char operator[](int index) const { return chars_[index]; }
  static constexpr int capacity() { return Capacity; }

 private:
  char chars_[Capacity + 1] = {};
  int16_t length_ = 0;
};
