#include "platform/record/record_files.h"

#include <cstdio>

#include "platform/record/record_system.h"

namespace {

constexpr std::string_view CopyPrefix = "current-";
constexpr std::string_view LockSuffix = ".lock";
constexpr std::string_view CopySuffix = ".pgn";
constexpr std::string_view SpareSuffix = ".tmp";

RecordPath Folder;
RecordPath Games;
RecordPath OwnLock;
RecordPath OwnCopy;
RecordPath OwnSpare;
bool Reported = false;

constexpr size_t CopyCapacity = 1 << 18;
char CopyBuffer[CopyCapacity];

void Report(std::string_view what, const RecordPath& path) {
  if (Reported) return;
  Reported = true;
  FixedText<1400> line("varn3: the games played are not kept: ");
  line.Append(what);
  line.Append(' ');
  line.Append(path);
  line.Append(": ");
  line.Append(RecordFailure());
  line.Append('\n');
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

RecordPath InFolder(std::string_view name, std::string_view suffix) {
  RecordPath path(Folder);
  path.Append(RecordSeparator);
  path.Append(name);
  path.Append(suffix);
  return path;
}

// Adds a kept copy to games.pgn and removes it; false when it could not be added.
bool AddCopy(const RecordPath& copy) {
  size_t length = 0;
  if (!ReadWholeFile(copy, CopyBuffer, CopyCapacity, length)) return true;
  if (length > 0 && !AppendLocked(Games, {CopyBuffer, length})) {
    Report("cannot add to", Games);
    return false;
  }
  RemoveFile(copy);
  return true;
}

// The copy of a run that has ended: its lock is free. The copy goes before the lock, so that
// a run that takes the lock later finds nothing left to add.
void AdoptCopy(std::string_view name) {
  if (name.size() <= CopyPrefix.size() + CopySuffix.size() || !name.starts_with(CopyPrefix) ||
      !name.ends_with(CopySuffix))
    return;
  name.remove_suffix(CopySuffix.size());
  const RecordPath lock = InFolder(name, LockSuffix);
  if (!TryLock(lock)) return;
  if (AddCopy(InFolder(name, CopySuffix))) {
    RemoveFile(InFolder(name, SpareSuffix));
    RemoveFile(lock);
  }
  ReleaseLock();
}

}  // namespace

bool FileRecordStore::Open() {
  if (!PrepareRecordFolder(Folder)) {
    Report("cannot make the folder", Folder);
    return false;
  }
  Games = InFolder("games", ".pgn");
  ForEachName(Folder, AdoptCopy);
  FixedText<60> name(CopyPrefix);
  name.Append(UniqueRunName());
  OwnLock = InFolder(name, LockSuffix);
  OwnCopy = InFolder(name, CopySuffix);
  OwnSpare = InFolder(name, SpareSuffix);
  if (!HoldLock(OwnLock)) {
    Report("cannot write in", Folder);
    return false;
  }
  open_ = true;
  return true;
}

void FileRecordStore::SaveCurrent(std::string_view text) {
  if (!WriteWholeFile(OwnSpare, text) || !PutInPlace(OwnSpare, OwnCopy)) {
    Report("cannot write", OwnCopy);
    RemoveFile(OwnSpare);
  }
}

void FileRecordStore::AppendFinished(std::string_view text) {
  if (AppendLocked(Games, text))
    RemoveFile(OwnCopy);
  else
    Report("cannot add to", Games);
}

FileRecordStore::~FileRecordStore() {
  if (!open_) return;
  if (AddCopy(OwnCopy)) RemoveFile(OwnLock);
}
