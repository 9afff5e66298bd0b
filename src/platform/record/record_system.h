#pragma once

#include <cstddef>
#include <string_view>

#include "platform/fixed_text.h"

// What the record files need of the system, in UTF-8 paths; each function false on a failure,
// with the system's reason in RecordFailure().
using RecordPath = FixedText<1024>;

// The system's path separator.
extern const char RecordSeparator;

// The folder the games are kept in, made where missing.
bool PrepareRecordFolder(RecordPath& folder);

// A name of this run's own among runs of this machine, now and earlier.
FixedText<40> UniqueRunName();

// Creates the lock file and holds its lock until the program ends.
bool HoldLock(const RecordPath& path);
// Takes the lock of the file, made where missing, when nobody holds it; false when somebody
// does or it cannot be had. ReleaseLock gives it up and closes the file.
bool TryLock(const RecordPath& path);
void ReleaseLock();

// The name of each file of the folder.
void ForEachName(const RecordPath& folder, void (*found)(std::string_view name));

// The file's whole content; false when it is missing, cannot be read or is over `capacity`.
bool ReadWholeFile(const RecordPath& path, char* buffer, size_t capacity, size_t& length);
// Writes the file anew and to the disk.
bool WriteWholeFile(const RecordPath& path, std::string_view text);
// Puts `from` in the place of `to` in one step.
bool PutInPlace(const RecordPath& from, const RecordPath& to);
// Adds the text at the end of the file, made where missing, under the file's lock, after a line
// break or two where the file does not end with an empty line; a text not written whole is
// taken back.
bool AppendLocked(const RecordPath& path, std::string_view text);
void RemoveFile(const RecordPath& path);

std::string_view RecordFailure();

// What goes before a text added to a file ending in `last` (its last two characters, '\n' for
// those a short file lacks), so that the text starts after an empty line.
inline std::string_view SeparationAfter(const char (&last)[2]) {
  if (last[1] != '\n') return "\n\n";
  return last[0] == '\n' ? "" : "\n";
}
