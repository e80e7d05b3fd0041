#pragma once
#include <string>

namespace zb {

/// The GNU build id of the running executable in hex: the linker's hash of the program's
/// content, so it changes with every change of the code. Empty when the binary carries none.
std::string ExecutableBuildId();

}  // namespace zb
