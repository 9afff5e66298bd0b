#include <algorithm>
#include <iterator>
#include <string_view>

#include "display/title_screen.h"
#include "platform/console.h"

namespace {

constexpr int LineLength = 79;
constexpr int InnerWidth = LineLength - 2;

// Nothing but the project's own name and places: no person, no address of its own.
constexpr std::string_view FreeNotice =
    "VARN 3 is free: copy it and pass it on to anyone you like.";
constexpr std::string_view FeedbackInvitation =
    "Your comments, ideas and bug reports are welcome at:";
constexpr std::string_view ContactLines[] = {
    "The VARN 3 project",
    "Home page: the project's source repository,",
    "where the newest version is published.",
    "Bug reports and wishes: the repository's",
    "issue tracker, open to everyone.",
};
constexpr std::string_view WrittenContact =
    "No e-mail needed: write to us through the issue tracker.";

void WriteBorder() {
  char line[LineLength];
  for (int i = 0; i < LineLength; ++i) line[i] = i % 2 == 0 ? '*' : ' ';
  ConsoleWriteLine({line, LineLength});
}

// An asterisk, the text centred in the 77 columns between, an asterisk.
void WriteFramed(std::string_view text) {
  char line[LineLength];
  for (char& c : line) c = ' ';
  line[0] = '*';
  line[LineLength - 1] = '*';
  const int left = 1 + (InnerWidth - static_cast<int>(text.size())) / 2;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) line[left + i] = text[i];
  ConsoleWriteLine({line, LineLength});
}

void WriteSide() {
  WriteFramed("");
}

constexpr bool FitsFrame(std::string_view text) {
  return text.size() <= static_cast<size_t>(InnerWidth);
}
static_assert(FitsFrame(FreeNotice) && FitsFrame(FeedbackInvitation) && FitsFrame(WrittenContact) &&
              std::all_of(std::begin(ContactLines), std::end(ContactLines), FitsFrame));

}  // namespace

void PrintExitNotice() {
  WriteBorder();
  WriteSide();
  WriteFramed(FreeNotice);
  WriteSide();
  WriteFramed(FeedbackInvitation);
  WriteSide();
  for (std::string_view text : ContactLines) WriteFramed(text);
  WriteSide();
  WriteFramed(WrittenContact);
  WriteSide();
  WriteBorder();
  ConsoleWriteLine("");
}
