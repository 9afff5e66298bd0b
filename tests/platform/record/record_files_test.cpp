#include "platform/record/record_files.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../folder_files.h"

namespace {

// A whole game's text as the store sees it: opaque, and with a length of 20000 long enough to
// take several writes.
std::string GameText(const std::string& name, size_t length = 20) {
  return "[Event \"" + name + "\"]\n\n" + std::string(length, name.back()) + " *\n\n";
}

// Each store runs in a process of its own, as a program does, and the parent looks at the files.
class RecordFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = testing::TempDir() + "/record_files_" +
            testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
            std::to_string(getpid());
    std::system(("rm -rf '" + data_ + "'").c_str());
    setenv("XDG_DATA_HOME", data_.c_str(), 1);
    folder_ = data_ + "/varn3";
    games_ = folder_ + "/games.pgn";
  }

  // A program: `run` in a child process whose standard error goes to `errors`; it ends without
  // its store's farewell when `killed` (as kill -9 ends it), normally otherwise.
  pid_t Start(std::function<void(FileRecordStore&)> run, bool killed = false) {
    const std::string errors = data_ + "/errors" + std::to_string(children_++);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
      std::freopen(errors.c_str(), "w", stderr);
      {
        FileRecordStore store;
        run(store);
        if (killed) _exit(0);
      }
      _exit(0);
    }
    return child;
  }
  static void Finish(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  void Run(std::function<void(FileRecordStore&)> run, bool killed = false) {
    Finish(Start(std::move(run), killed));
  }
  std::string Errors(int child) const {
    return FileText(data_ + "/errors" + std::to_string(child));
  }

  std::string data_;
  std::string folder_;
  std::string games_;
  int children_ = 0;
};

TEST_F(RecordFilesTest, TwoProgramsFinishingAtOnceKeepEveryGameWhole) {
  std::vector<std::string> all;
  std::vector<pid_t> programs;
  for (const char* program : {"a", "b"}) {
    std::vector<std::string> texts;
    for (int game = 0; game < 40; ++game)
      texts.push_back(GameText(std::to_string(game) + program, 20000));
    all.insert(all.end(), texts.begin(), texts.end());
    programs.push_back(Start([texts](FileRecordStore& store) {
      if (!store.Open()) _exit(1);
      for (const std::string& text : texts) {
        store.SaveCurrent(text);
        store.AppendFinished(text);
      }
    }));
  }
  for (const pid_t program : programs) Finish(program);

  // The record is the texts one after another, each whole, in some order.
  const std::string kept = FileText(games_);
  std::set<std::string> left(all.begin(), all.end());
  for (size_t at = 0; at < kept.size();) {
    const size_t end = kept.find(" *\n\n", at);
    ASSERT_NE(end, std::string::npos) << "a broken end at " << at;
    const std::string text = kept.substr(at, end + 4 - at);
    ASSERT_EQ(left.erase(text), 1u) << "not one of the games, or twice: " << text.substr(0, 40);
    at = end + 4;
  }
  EXPECT_TRUE(left.empty());
  EXPECT_EQ(NamesIn(folder_), std::vector<std::string>{"games.pgn"});
  EXPECT_EQ(Errors(0) + Errors(1), "");
}

TEST_F(RecordFilesTest, AForeignFileIsAddedToAfterAnEmptyLineAndNeverRewritten) {
  for (const std::string& before : {std::string("damaged"), std::string("line\n"),
                                    std::string("ends well\n\n"), std::string()}) {
    std::system(("mkdir -p '" + folder_ + "'").c_str());
    std::ofstream(games_) << before;
    Run([](FileRecordStore& store) {
      if (store.Open()) store.AppendFinished(GameText("x", 10));
    });
    const std::string separation = before.empty() || before.ends_with("\n\n") ? ""
                                   : before.ends_with("\n")                   ? "\n"
                                                                              : "\n\n";
    EXPECT_EQ(FileText(games_), before + separation + GameText("x", 10)) << before;
  }
}

TEST_F(RecordFilesTest, TheNextStartAddsAKilledProgramsGameAndLeavesARunningOnesAlone) {
  Run(
      [](FileRecordStore& store) {
        if (store.Open()) store.SaveCurrent(GameText("killed"));
      },
      true);
  int ready[2];
  int carryOn[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(carryOn), 0);
  const pid_t running = Start([&](FileRecordStore& store) {
    if (store.Open()) store.SaveCurrent(GameText("running"));
    char byte = 0;
    if (write(ready[1], &byte, 1) != 1 || read(carryOn[0], &byte, 1) != 1) _exit(1);
  });
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  EXPECT_EQ(FileText(games_), GameText("killed")) << "added as the next program started";

  Run([](FileRecordStore& store) { store.Open(); });
  EXPECT_EQ(FileText(games_), GameText("killed")) << "the running program's game is its own";
  ASSERT_EQ(write(carryOn[1], &byte, 1), 1);
  Finish(running);
  // The running program, ending with its game unfinished (its window closed), adds it itself.
  EXPECT_EQ(FileText(games_), GameText("killed") + GameText("running"));
  EXPECT_EQ(NamesIn(folder_), std::vector<std::string>{"games.pgn"});
}

TEST_F(RecordFilesTest, AFolderThatCannotBeMadeIsReportedOnce) {
  std::system(("mkdir -p '" + data_ + "' && touch '" + folder_ + "'").c_str());
  Run([](FileRecordStore& store) {
    if (store.Open()) _exit(1);
    if (store.Open()) _exit(1);
  });
  EXPECT_EQ(Errors(0), "varn3: the games played are not kept: cannot make the folder " + folder_ +
                           ": Not a directory\n");
}

TEST_F(RecordFilesTest, AFullDiskIsReportedOnceAndTheGameStaysForTheNextStart) {
  std::system(("mkdir -p '" + folder_ + "' && ln -s /dev/full '" + games_ + "'").c_str());
  Run(
      [](FileRecordStore& store) {
        if (!store.Open()) _exit(1);
        store.SaveCurrent(GameText("a"));
        store.AppendFinished(GameText("a"));
        store.AppendFinished(GameText("b"));
      },
      true);
  EXPECT_EQ(Errors(0), "varn3: the games played are not kept: cannot add to " + games_ +
                           ": No space left on device\n");
  std::system(("rm '" + games_ + "'").c_str());
  Run([](FileRecordStore& store) { store.Open(); });
  EXPECT_EQ(FileText(games_), GameText("a"));
}

}  // namespace
