#pragma once
#include <string_view>
#include <utility>
#include <vector>

namespace zb {

class AudioClipBank;
class AudioSourceManager;
class GameObject;

/// The sound service's scene data: which synthesised clip each source plays, the music's loop,
/// and the object layout (one child per source, named after the manager's fields).
class AudioSourceSetup {
public:
    /// Source name → clip name of the standard clip palette.
    static const std::vector<std::pair<std::string_view, std::string_view>>& ClipTable();
    /// Creates the child sources under `root`, then the manager on `root` (which takes them at
    /// wake-up). A clip missing from `clips` is logged and leaves its source silent.
    static AudioSourceManager& Create(GameObject& root, const AudioClipBank& clips);
};

}  // namespace zb
