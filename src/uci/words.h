#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The words of a command line: runs of characters between blanks (spaces, tabs, CR).
std::vector<std::string_view> SplitWords(std::string_view text);

// The pieces between separators, empty ones included.
std::vector<std::string_view> SplitAt(std::string_view text, char separator);

// A whole word read as a decimal number within [lowest, highest]; false otherwise.
bool ReadNumber(std::string_view word, int64_t lowest, int64_t highest, int64_t& value);
