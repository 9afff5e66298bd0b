#pragma once

#include <string>
#include <vector>

// The command line that runs the arm64 package's program `name` under qemu, its libraries the
// arm64 build's sysroot.
inline std::vector<std::string> UnderQemu(const std::string& name) {
  return {VARN_QEMU, "-L", VARN_ARM64_SYSROOT, std::string(VARN_ARM64_PROGRAMS) + "/" + name};
}
