#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/record/record_system.h"

namespace {

int HeldLock = -1;
int TriedLock = -1;
int Failure = 0;

bool Fail() {
  Failure = errno;
  return false;
}

// Makes each missing folder of the path, for the user alone.
bool MakeFolders(const RecordPath& path) {
  for (int16_t end = 1; end <= path.size(); ++end) {
    if (end < path.size() && path[end] != '/') continue;
    const RecordPath part(path.view().substr(0, end));
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return Fail();
  }
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return Fail();
  if (!S_ISDIR(status.st_mode)) {
    errno = ENOTDIR;
    return Fail();
  }
  return true;
}

bool WriteAll(int file, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(file, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return Fail();
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// What goes before a text added to a file of `size` bytes, so that it starts after an empty line.
std::string_view Separation(int file, off_t size) {
  if (size == 0) return "";
  char last[2] = {'\n', '\n'};
  const off_t count = size < 2 ? 1 : 2;
  if (pread(file, last + 2 - count, static_cast<size_t>(count), size - count) != count)
    return "\n\n";
  return SeparationAfter(last);
}

}  // namespace

const char RecordSeparator = '/';

bool PrepareRecordFolder(RecordPath& folder) {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // A relative XDG_DATA_HOME is to be ignored.
  if (data != nullptr && data[0] == '/') {
    folder.Assign(data);
  } else if (home != nullptr && home[0] == '/') {
    folder.Assign(home);
    folder.Append("/.local/share");
  } else {
    folder.Assign("$HOME/.local/share/varn3");
    Failure = ENOENT;
    return false;
  }
  folder.Append("/varn3");
  return MakeFolders(folder);
}

FixedText<40> UniqueRunName() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  FixedText<40> name;
  name.AppendNumber(static_cast<int32_t>(getpid()));
  name.Append('-');
  name.AppendNumber(static_cast<int32_t>(now.tv_sec % 1'000'000'000));
  name.Append('-');
  name.AppendNumber(static_cast<int32_t>(now.tv_nsec));
  return name;
}

bool HoldLock(const RecordPath& path) {
  HeldLock = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (HeldLock < 0) return Fail();
  if (flock(HeldLock, LOCK_EX | LOCK_NB) != 0) return Fail();
  return true;
}

bool TryLock(const RecordPath& path) {
  TriedLock = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (TriedLock < 0) return Fail();
  if (flock(TriedLock, LOCK_EX | LOCK_NB) == 0) return true;
  ReleaseLock();
  return false;
}

void ReleaseLock() {
  close(TriedLock);
  TriedLock = -1;
}

void ForEachName(const RecordPath& folder, void (*found)(std::string_view name)) {
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) found(entry->d_name);
  closedir(listing);
}

bool ReadWholeFile(const RecordPath& path, char* buffer, size_t capacity, size_t& length) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return Fail();
  length = 0;
  for (;;) {
    const ssize_t got = read(file, buffer + length, capacity - length);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    length += static_cast<size_t>(got);
  }
  char beyond = 0;
  const bool whole = length < capacity || read(file, &beyond, 1) == 0;
  close(file);
  return whole;
}

bool WriteWholeFile(const RecordPath& path, std::string_view text) {
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return Fail();
  const bool written = WriteAll(file, text) && (fsync(file) == 0 || Fail());
  return close(file) == 0 ? written : written && Fail();
}

bool PutInPlace(const RecordPath& from, const RecordPath& to) {
  return rename(from.c_str(), to.c_str()) == 0 || Fail();
}

bool AppendLocked(const RecordPath& path, std::string_view text) {
  const int file = open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (file < 0) return Fail();
  bool added = flock(file, LOCK_EX) == 0 || Fail();
  struct stat status {};
  added = added && (fstat(file, &status) == 0 || Fail());
  if (added) {
    added = WriteAll(file, Separation(file, status.st_size)) && WriteAll(file, text) &&
            (fsync(file) == 0 || Fail());
    // A game half written (a full disk) is taken back: only whole games are kept.
    if (!added && ftruncate(file, status.st_size) == 0) fsync(file);
  }
  close(file);
  return added;
}

void RemoveFile(const RecordPath& path) {
  unlink(path.c_str());
}

std::string_view RecordFailure() {
  return std::strerror(Failure);
}
