#include "src/core/Quorrel.h"

namespace zb {

void Quorrel::WriteLogMessage(std::string_view /*message*/) {}

}  // namespace zb
