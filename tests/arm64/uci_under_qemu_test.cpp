// The arm64 package's varn3-uci under qemu, spoken to through pipes as a GUI does, against this
// machine's build of the same engine: the same commands must give the same answers.
#include <gtest/gtest.h>

#include "../uci_twin.h"
#include "qemu.h"

namespace {

using namespace uci_twin;

Command Arm64() {
  return UnderQemu("varn3-uci");
}
Command Native() {
  return {VARN3_UCI};
}

TEST(UciUnderQemu, AnswersAsThisMachinesBuild) {
  ExpectAnswersAsTheBuild(Arm64(), Native(), "");
}

TEST(UciUnderQemu, BenchSignatureIsThisMachinesBuilds) {
  ExpectBenchAsTheBuild(Arm64(), Native());
}

TEST(UciUnderQemu, FourThreadsPlayTheMoveOfOne) {
  ExpectFourThreadsPlayTheMoveOfOne(Arm64(), "");
}

TEST(UciUnderQemu, StopEndsAMovetimeSearchAndQuitEndsTheEngine) {
  ExpectStopEndsAMovetimeSearchAndQuitTheEngine(Arm64(), "");
}

}  // namespace
