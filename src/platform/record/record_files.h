#pragma once

#include "platform/record_store.h"

// The games kept in files of the user's data folder: on Linux $XDG_DATA_HOME/varn3 (by default
// ~/.local/share/varn3), on Windows %APPDATA%\VARN 3. games.pgn holds the finished games and is
// only ever appended to, under a lock, one whole game at a time. Each running program keeps the
// copy of its game in progress in a file of its own, replaced whole by a rename, beside a lock
// file it holds while it runs; a copy whose lock nobody holds is an earlier run's, which Open
// adds to games.pgn. A failure is reported once on standard error, and the game goes on.
class FileRecordStore final : public RecordStore {
 public:
  bool Open() override;
  void SaveCurrent(std::string_view text) override;
  void AppendFinished(std::string_view text) override;
  // A run that ends without finishing its game (the window closed) adds the copy it kept.
  ~FileRecordStore();

 private:
  bool open_ = false;
};
