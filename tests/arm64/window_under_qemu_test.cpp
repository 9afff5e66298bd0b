// The arm64 package's varn3 under qemu on an Xvfb of the test's own, after this machine's
// program on the same server: the title, a key, and the same window pixel for pixel; a move
// played, and after QUIT the same notice on its terminal, until a key ends it.
#include <gtest/gtest.h>

#include "../game/window/twin_window.h"
#include "qemu.h"

namespace {

class WindowUnderQemu : public TwinWindowTest {};

TEST_F(WindowUnderQemu, PlaysAsThisMachinesWindowAndQuits) {
  ASSERT_NO_FATAL_FAILURE(RunThisMachinesProgram());
  ProgramProcess arm64(UnderQemu("varn3"), xvfb_.Display());
  ASSERT_NO_FATAL_FAILURE(PlayAsThisMachinesProgram());
  EXPECT_EQ(NoticeOnTerminal(arm64), notice_) << arm64.Output();
  EXPECT_TRUE(arm64.Running()) << "the notice waits for a key";
  arm64.TypeOnTerminal('x');
  int exitCode = -1;
  ASSERT_TRUE(arm64.WaitForExit(20, exitCode));
  EXPECT_EQ(exitCode, 0);
}

}  // namespace
