#pragma once
#include <string>
#include <string_view>

#include "engine/anim/LoadResult.h"
#include "src/gameplay/world/EnvironmentTemplate.h"

namespace zb {

class EnvironmentPalette;

/// Reads and checks environment files; errors name the file and the field. With a palette, every
/// texture name must be one of its textures.
class EnvironmentTemplateParser {
public:
    static LoadResult<EnvironmentTemplate> Parse(std::string_view text, const std::string& fileName,
                                                 const EnvironmentPalette* palette = nullptr);
};

}  // namespace zb
