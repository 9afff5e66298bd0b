#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/root_search.h"
#include "game/game_record.h"
#include "platform/record/record_files.h"

namespace {

// The file store in a folder of its own under the system's temporary folder, made afresh for
// each run and opened once.
FileRecordStore& TemporaryStore() {
  static FileRecordStore store;
  static const bool open = [] {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "varn_record_bench";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    return store.Open();
  }();
  if (!open) std::abort();
  return store;
}

// The save after a move of a game of range(0) plies, knights to and fro: the record composed and
// its copy written to the disk and renamed over the last.
void RecordSave(benchmark::State& state) {
  SetRecordStore(&TemporaryStore());
  ResetSearchState();
  StartRecordedGame();
  const Move dance[] = {{7, 1, 6, 3}, {7, 8, 6, 6}, {6, 3, 7, 1}, {6, 6, 7, 8}};
  for (int64_t ply = 0; ply < state.range(0); ++ply) MakeRecordedMove(dance[ply % 4]);
  for (auto _ : state) {
    Record.Unsaved = true;
    SaveRecordedGame();
  }
  state.counters["bytes"] = static_cast<double>(Record.Text.size());
  StartRecordedGame();
  SetRecordStore(nullptr);
}
BENCHMARK(RecordSave)->Arg(80)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
