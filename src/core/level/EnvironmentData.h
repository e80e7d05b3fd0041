#pragma once
#include <string>

#include "src/core/level/LevelTemplateRef.h"

namespace zb {

/// One environment of the rotation: scenery template, sky and the two scenery textures. Empty
/// texts mean none.
struct EnvironmentData {
    /// The asset's name; the loader keeps an environment instance whose object has this name.
    std::string name;
    LevelTemplateRef environmentTemplate;
    std::string skyBox;
    std::string MainTexture;
    std::string NatureTexture;
    bool operator==(const EnvironmentData&) const = default;
};

}  // namespace zb
