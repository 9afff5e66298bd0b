#pragma once

#include <cstdlib>
#include <string>
#include <vector>

// The Windows programs under Wine for the tests. Each test gets a Wine prefix of its own, a copy
// of the one the test run builds first (prepare_wine.sh), and removes it, and its wineserver,
// at the end. The programs are those of the zip, unpacked by the same step.
class WinePrefix {
 public:
  WinePrefix() {
    std::string pattern = std::string(VARN_WINE_TEMPLATE) + "-test-XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    if (std::system(("cp -a '" VARN_WINE_TEMPLATE "/.' '" + path_ + "'").c_str()) != 0) return;
    setenv("WINEPREFIX", path_.c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    ready_ = true;
  }
  ~WinePrefix() {
    if (path_.empty()) return;
    std::system(("'" VARN_WINESERVER "' -k 2>/dev/null; rm -rf '" + path_ + "'").c_str());
  }
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  bool Ready() const { return ready_; }
  // The prefix's C: drive.
  std::string DriveC() const { return path_ + "/drive_c"; }

 private:
  std::string path_;
  bool ready_ = false;
};

// The command line that runs the Windows program `exe` of the zip under Wine.
inline std::vector<std::string> UnderWine(const std::string& exe) {
  return {VARN_WINE64, std::string(VARN_WINDOWS_PROGRAMS) + "/" + exe};
}
