#pragma once

#include <string_view>

// Where the games played are kept. The texts are whole records, opaque here: the platform
// stores them and knows no chess.
class RecordStore {
 public:
  // Prepares the storage and adds to the kept record the copy of a game an earlier run left
  // unfinished. False when nothing can be kept here; the reason is then reported once.
  virtual bool Open() = 0;
  // Keeps a whole copy of the game in progress in place of the last one, so that a run that
  // dies loses at most the move being made.
  virtual void SaveCurrent(std::string_view text) = 0;
  // Adds a whole game to the end of the kept record, then drops the copy of the game in progress.
  virtual void AppendFinished(std::string_view text) = 0;

 protected:
  ~RecordStore() = default;
};

// The store the program keeps its games in; null (the default, and with --no-record) keeps none.
void SetRecordStore(RecordStore* store);
RecordStore* ActiveRecordStore();
