#pragma once

#include "book/book.h"

// The three tables, for tests that go through every line.
enum class Serves { EitherSide, Black, White };

struct BookTable {
  const char* name;
  const BookLine* lines;
  int count;
  Serves serves;  // the computer's side the table is used for
};

inline const BookTable BookTables[] = {
    {"general", BookLines, GeneralBookLineCount, Serves::EitherSide},
    {"Black-only", BookLinesBlack, BlackBookLineCount, Serves::Black},
    {"White-only", BookLinesWhite, WhiteBookLineCount, Serves::White},
};
