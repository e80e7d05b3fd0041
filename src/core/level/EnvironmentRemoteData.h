#pragma once
#include <string>
#include <vector>

namespace zb {

/// Environment names as a remote config would send them (not connected).
struct EnvironmentRemoteData {
    std::vector<std::string> environmentNames;
};

}  // namespace zb
