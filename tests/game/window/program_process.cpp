#include "program_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

namespace {

// The games the programs started here keep go to the test's temporary folder, never into the
// user's home; a test may name a folder of its own.
const bool KeptGamesAside = [] {
  return setenv("XDG_DATA_HOME", (testing::TempDir() + "varn_test_data").c_str(), 1) == 0;
}();

}  // namespace

ProgramProcess::ProgramProcess(const std::string& path, const std::string& display,
                               std::initializer_list<const char*> unset)
    : ProgramProcess(std::vector<std::string>{path}, display, unset) {}

ProgramProcess::ProgramProcess(std::vector<std::string> command, const std::string& display,
                               std::initializer_list<const char*> unset) {
  pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
  if (pid_ == 0) {
    for (const char* name : unset) unsetenv(name);
    if (display.empty()) {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
    } else {
      setenv("DISPLAY", display.c_str(), 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<char*> argv;
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (terminal_ >= 0) fcntl(terminal_, F_SETFL, fcntl(terminal_, F_GETFL) | O_NONBLOCK);
}

ProgramProcess::~ProgramProcess() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (terminal_ >= 0) close(terminal_);
}

const std::string& ProgramProcess::Output() {
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(terminal_, buffer, sizeof buffer);
    if (count <= 0) break;
    output_.append(buffer, static_cast<size_t>(count));
  }
  return output_;
}

void ProgramProcess::TypeOnTerminal(char key) {
  const ssize_t written = write(terminal_, &key, 1);
  (void)written;
}

bool ProgramProcess::Running() {
  if (exited_ || pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  exited_ = true;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

bool ProgramProcess::WaitForExit(int seconds, int& exitCode) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (Running() && std::chrono::steady_clock::now() < deadline) {
    Output();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Output();
  exitCode = exitCode_;
  return exited_;
}

void ProgramProcess::Kill() {
  if (!Running()) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  exited_ = true;
  exitCode_ = 128 + SIGKILL;
}
