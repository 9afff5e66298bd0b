#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <string>
#include <vector>

// The real program as a separate process with its own terminal (a pseudo terminal), so that
// the test reads what it prints and types on that terminal as a user would.
class ProgramProcess {
 public:
  // Starts `path` with DISPLAY set to `display`, or without any display when it is empty, and
  // without the environment variables named in `unset`.
  ProgramProcess(const std::string& path, const std::string& display,
                 std::initializer_list<const char*> unset = {});
  // The same for a command line: the program and its arguments.
  ProgramProcess(std::vector<std::string> command, const std::string& display,
                 std::initializer_list<const char*> unset = {});
  ~ProgramProcess();

  bool Started() const { return pid_ > 0; }
  // Everything the program has written to its terminal so far.
  const std::string& Output();
  void TypeOnTerminal(char key);
  // Waits up to `seconds` for the program to end; true with its exit code when it did.
  bool WaitForExit(int seconds, int& exitCode);
  bool Running();
  // Ends it at once, as kill -9 does, and waits for its end.
  void Kill();

 private:
  pid_t pid_ = -1;
  int terminal_ = -1;
  bool exited_ = false;
  int exitCode_ = -1;
  std::string output_;
};
