#include <windows.h>

#include <cstdlib>

#include "platform/record/record_system.h"

namespace {

HANDLE HeldLock = INVALID_HANDLE_VALUE;
HANDLE TriedLock = INVALID_HANDLE_VALUE;
DWORD Failure = 0;
FixedText<200> FailureText;

using WidePath = wchar_t[1024];

bool Fail() {
  Failure = GetLastError();
  return false;
}

// The UTF-8 path as Windows takes it; an empty one when it does not fit.
void Widen(const RecordPath& path, WidePath& wide) {
  if (MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide, 1024) == 0) wide[0] = L'\0';
}

void Narrow(const wchar_t* wide, RecordPath& path) {
  char narrow[1024 * 3];
  if (WideCharToMultiByte(CP_UTF8, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr) == 0)
    narrow[0] = '\0';
  path.Append(narrow);
}

HANDLE OpenShared(const RecordPath& path, DWORD access, DWORD creation) {
  WidePath wide;
  Widen(path, wide);
  const HANDLE file =
      CreateFileW(wide, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  creation, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) Fail();
  return file;
}

bool LockWhole(HANDLE file, DWORD flags) {
  OVERLAPPED at{};
  return LockFileEx(file, flags | LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at) != 0 ||
         Fail();
}

void UnlockWhole(HANDLE file) {
  OVERLAPPED at{};
  UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &at);
}

bool WriteAll(HANDLE file, std::string_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written == 0)
      return Fail();
    text.remove_prefix(written);
  }
  return true;
}

// What goes before a text added to a file of `size` bytes, so that it starts after an empty line.
std::string_view Separation(HANDLE file, LONGLONG size) {
  if (size == 0) return "";
  char last[2] = {'\n', '\n'};
  const LONGLONG count = size < 2 ? 1 : 2;
  LARGE_INTEGER at{};
  at.QuadPart = size - count;
  DWORD got = 0;
  if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ||
      !ReadFile(file, last + 2 - count, static_cast<DWORD>(count), &got, nullptr) || got != count)
    return "\n\n";
  return SeparationAfter(last);
}

}  // namespace

const char RecordSeparator = '\\';

bool PrepareRecordFolder(RecordPath& folder) {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  if (appData == nullptr || appData[0] == L'\0') {
    folder.Assign("%APPDATA%\\VARN 3");
    Failure = ERROR_ENVVAR_NOT_FOUND;
    return false;
  }
  folder.Clear();
  Narrow(appData, folder);
  folder.Append("\\VARN 3");
  WidePath wide;
  Widen(folder, wide);
  if (CreateDirectoryW(wide, nullptr) == 0 && GetLastError() != ERROR_ALREADY_EXISTS) return Fail();
  const DWORD attributes = GetFileAttributesW(wide);
  if (attributes == INVALID_FILE_ATTRIBUTES) return Fail();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    Failure = ERROR_DIRECTORY;
    return false;
  }
  return true;
}

FixedText<40> UniqueRunName() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  FixedText<40> name;
  name.AppendNumber(static_cast<int32_t>(GetCurrentProcessId()));
  name.Append('-');
  name.AppendNumber(static_cast<int32_t>(counter.QuadPart % 1'000'000'000));
  return name;
}

bool HoldLock(const RecordPath& path) {
  HeldLock = OpenShared(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  return HeldLock != INVALID_HANDLE_VALUE && LockWhole(HeldLock, LOCKFILE_FAIL_IMMEDIATELY);
}

bool TryLock(const RecordPath& path) {
  TriedLock = OpenShared(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  if (TriedLock == INVALID_HANDLE_VALUE) return false;
  if (LockWhole(TriedLock, LOCKFILE_FAIL_IMMEDIATELY)) return true;
  ReleaseLock();
  return false;
}

void ReleaseLock() {
  CloseHandle(TriedLock);
  TriedLock = INVALID_HANDLE_VALUE;
}

void ForEachName(const RecordPath& folder, void (*found)(std::string_view name)) {
  RecordPath pattern(folder);
  pattern.Append("\\*");
  WidePath wide;
  Widen(pattern, wide);
  WIN32_FIND_DATAW entry;
  const HANDLE listing = FindFirstFileW(wide, &entry);
  if (listing == INVALID_HANDLE_VALUE) return;
  do {
    RecordPath name;
    Narrow(entry.cFileName, name);
    found(name);
  } while (FindNextFileW(listing, &entry));
  FindClose(listing);
}

bool ReadWholeFile(const RecordPath& path, char* buffer, size_t capacity, size_t& length) {
  const HANDLE file = OpenShared(path, GENERIC_READ, OPEN_EXISTING);
  if (file == INVALID_HANDLE_VALUE) return false;
  length = 0;
  DWORD got = 0;
  while (length < capacity &&
         ReadFile(file, buffer + length, static_cast<DWORD>(capacity - length), &got, nullptr) &&
         got > 0)
    length += got;
  char beyond = 0;
  const bool whole = length < capacity || !ReadFile(file, &beyond, 1, &got, nullptr) || got == 0;
  CloseHandle(file);
  return whole;
}

bool WriteWholeFile(const RecordPath& path, std::string_view text) {
  const HANDLE file = OpenShared(path, GENERIC_WRITE, CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool written = WriteAll(file, text) && (FlushFileBuffers(file) || Fail());
  CloseHandle(file);
  return written;
}

bool PutInPlace(const RecordPath& from, const RecordPath& to) {
  WidePath wideFrom;
  WidePath wideTo;
  Widen(from, wideFrom);
  Widen(to, wideTo);
  return MoveFileExW(wideFrom, wideTo, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
         Fail();
}

bool AppendLocked(const RecordPath& path, std::string_view text) {
  const HANDLE file = OpenShared(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool added = LockWhole(file, 0);
  LARGE_INTEGER size{};
  added = added && (GetFileSizeEx(file, &size) || Fail());
  if (added) {
    const std::string_view separation = Separation(file, size.QuadPart);
    const LARGE_INTEGER zero{};
    added = SetFilePointerEx(file, zero, nullptr, FILE_END) && WriteAll(file, separation) &&
            WriteAll(file, text) && (FlushFileBuffers(file) || Fail());
    // A game half written (a full disk) is taken back: only whole games are kept.
    if (!added && SetFilePointerEx(file, size, nullptr, FILE_BEGIN)) SetEndOfFile(file);
    UnlockWhole(file);
  }
  CloseHandle(file);
  return added;
}

void RemoveFile(const RecordPath& path) {
  WidePath wide;
  Widen(path, wide);
  DeleteFileW(wide);
}

std::string_view RecordFailure() {
  char text[200];
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, Failure, 0, text, sizeof text, nullptr);
  FailureText.Assign({text, length});
  // Windows ends its messages with a line break.
  while (!FailureText.empty() && (FailureText[FailureText.size() - 1] == '\n' ||
                                  FailureText[FailureText.size() - 1] == '\r'))
    FailureText.Truncate(static_cast<int16_t>(FailureText.size() - 1));
  return FailureText;
}
