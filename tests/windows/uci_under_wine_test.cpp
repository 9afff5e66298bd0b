// varn3-uci.exe under Wine, spoken to through pipes as a Windows GUI does, against the Linux
// build of the same engine: the same commands must give the same answers. Lines end in CR LF,
// as Windows GUIs send them.
#include <gtest/gtest.h>

#include "../uci_twin.h"
#include "wine.h"

namespace {

using namespace uci_twin;

class UciUnderWine : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(wine_.Ready()); }

  static Command Windows() { return UnderWine("varn3-uci.exe"); }
  static Command Linux() { return {VARN3_UCI}; }

  WinePrefix wine_;
};

TEST_F(UciUnderWine, AnswersAsTheLinuxBuild) {
  ExpectAnswersAsTheBuild(Windows(), Linux(), "\r");
}

TEST_F(UciUnderWine, BenchSignatureIsTheLinuxBuilds) {
  ExpectBenchAsTheBuild(Windows(), Linux());
}

TEST_F(UciUnderWine, FourThreadsPlayTheMoveOfOne) {
  ExpectFourThreadsPlayTheMoveOfOne(Windows(), "\r");
}

TEST_F(UciUnderWine, StopEndsAMovetimeSearchAndQuitEndsTheEngine) {
  ExpectStopEndsAMovetimeSearchAndQuitTheEngine(Windows(), "\r");
}

TEST_F(UciUnderWine, EndOfInputLetsTheSearchFinish) {
  ExpectEndOfInputLetsTheSearchFinish(Windows(), "\r");
}

}  // namespace
