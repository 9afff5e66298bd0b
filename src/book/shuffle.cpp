#include <utility>

#include "book/book.h"
#include "platform/random.h"

void ShuffleBook() {
  for (int pass = 1; pass <= 3; ++pass) {
    for (int i = 1; i <= GeneralBookLineCount; ++i) {
      const int j = 1 + Random(GeneralBookLineCount);
      std::swap(BookLines[i], BookLines[j]);
    }
  }
}
