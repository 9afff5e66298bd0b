#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Long enough for any line a test waits for, on a loaded machine and under the sanitizers: the
// bound only catches an engine that never answers.
inline constexpr std::chrono::milliseconds kLineWait{30000};

// A UCI engine run as a child process and spoken to through pipes, as a GUI does.
class UciProcess {
 public:
  using Milliseconds = std::chrono::milliseconds;

  explicit UciProcess(std::vector<std::string> arguments) {
    signal(SIGPIPE, SIG_IGN);
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      dup2(toChild[0], STDIN_FILENO);
      dup2(fromChild[1], STDOUT_FILENO);
      close(toChild[0]);
      close(toChild[1]);
      close(fromChild[0]);
      close(fromChild[1]);
      std::vector<char*> argv;
      for (std::string& argument : arguments) argv.push_back(argument.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fromChild[0];
  }

  UciProcess(const UciProcess&) = delete;
  UciProcess& operator=(const UciProcess&) = delete;

  ~UciProcess() {
    CloseInput();
    if (output_ >= 0) close(output_);
    if (Wait(Milliseconds(2000)) == StillRunning) {
      kill(pid_, SIGKILL);
      Wait(Milliseconds(2000));
    }
  }

  static constexpr int StillRunning = -1;

  bool Send(std::string_view line) {
    std::string text(line);
    text += '\n';
    return input_ >= 0 &&
           write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  }

  void CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }

  // The next whole line, or nothing when none comes in time or the output has ended.
  std::optional<std::string> ReadLine(Milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      const size_t end = buffer_.find('\n');
      if (end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      const Milliseconds left = Left(deadline);
      if (left.count() <= 0 || output_ < 0) return std::nullopt;
      pollfd poll_output{output_, POLLIN, 0};
      if (poll(&poll_output, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[4096];
      const ssize_t count = read(output_, chunk, sizeof chunk);
      if (count <= 0) {
        close(output_);
        output_ = -1;
        continue;
      }
      buffer_.append(chunk, static_cast<size_t>(count));
    }
  }

  // Reads up to and including the first line that starts with `prefix`; the lines read are
  // kept in Seen(). Nothing when no such line comes in time.
  std::optional<std::string> WaitFor(std::string_view prefix, Milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      std::optional<std::string> line = ReadLine(Left(deadline));
      if (!line) return std::nullopt;
      seen_.push_back(*line);
      if (line->rfind(prefix, 0) == 0) return line;
    }
  }

  // Reads every line up to the end of the output into Seen(); false when it does not end in time.
  bool ReadToEnd(Milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::optional<std::string> line = ReadLine(Left(deadline))) seen_.push_back(*line);
    return output_ < 0;
  }

  const std::vector<std::string>& Seen() const { return seen_; }
  pid_t Pid() const { return pid_; }
  void ForgetSeen() { seen_.clear(); }

  // The exit code, 128 + the signal when a signal ended it, or StillRunning after the timeout.
  int Wait(Milliseconds timeout) {
    if (exitCode_ != StillRunning) return exitCode_;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exitCode_;
      }
      usleep(2000);
    } while (std::chrono::steady_clock::now() < deadline);
    return StillRunning;
  }

 private:
  // The time left before `deadline`, none once it has passed.
  static Milliseconds Left(std::chrono::steady_clock::time_point deadline) {
    return std::max(
        std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now()),
        Milliseconds(0));
  }

  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int exitCode_ = StillRunning;
  std::string buffer_;
  std::vector<std::string> seen_;
};
