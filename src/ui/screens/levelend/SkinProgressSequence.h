#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "src/save/SkinType.h"

namespace zb {

/// The reward skins the level-complete screen fills its bar toward, in order, as authored in
/// data/ui/skinprogress.json:
///   {"skins": [{"SkinType": "Hat", "ID": 0}, ...]}
struct SkinProgressSequence {
    struct Entry {
        SkinType type = SkinType::Weapon;
        int id = 0;
    };

    static constexpr const char* kFile = "ui/skinprogress.json";

    std::string source;  ///< the file it was read from, for later errors
    std::vector<Entry> skins;

    /// Reads `file`. Every fault is appended to `errors`, naming the file and the field; a bad
    /// entry is left out, a file that cannot be read or parsed gives an empty sequence.
    static SkinProgressSequence Load(const std::filesystem::path& file, std::vector<std::string>& errors);
    static SkinProgressSequence Parse(const std::string& text, const std::string& sourceName,
                                      std::vector<std::string>& errors);
};

}  // namespace zb
