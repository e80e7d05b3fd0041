#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace zb {

/// The interface's palette and type sizes, read from data/ui/theme.json. A missing or bad field
/// keeps its default and is reported with the file and field.
struct UiTheme {
    Color panel{0.10f, 0.13f, 0.24f, 0.94f};
    Color panelEdge{0.30f, 0.38f, 0.66f, 1.0f};
    Color accent{1.0f, 0.56f, 0.12f, 1.0f};
    Color accentDim{0.75f, 0.38f, 0.08f, 1.0f};
    Color button{0.22f, 0.52f, 0.95f, 1.0f};
    Color text{1, 1, 1, 1};
    Color textDim{0.80f, 0.84f, 0.95f, 1.0f};
    Color title{1.0f, 0.86f, 0.30f, 1.0f};
    Color off{0.95f, 0.30f, 0.28f, 1.0f};
    Color backdrop{0.0f, 0.0f, 0.05f, 0.66f};
    Color curtain{0.16f, 0.12f, 0.36f, 1.0f};
    Color curtainTrim{1.0f, 0.74f, 0.20f, 1.0f};
    Color progressBack{0.05f, 0.04f, 0.12f, 0.9f};
    Color progressFill{0.36f, 0.86f, 0.42f, 1.0f};
    Color toast{0.06f, 0.06f, 0.10f, 0.86f};
    Color videoBackdrop{0.02f, 0.02f, 0.04f, 0.96f};
    float titleSize = 84;
    float headingSize = 64;
    float bodySize = 48;
    float smallSize = 38;

    /// Reads `file`; errors (each naming the file and field) are appended to `errors`. A file that
    /// cannot be read or parsed leaves every default.
    static UiTheme Load(const std::filesystem::path& file, std::vector<std::string>& errors);
    static UiTheme Parse(const std::string& json, const std::string& sourceName,
                         std::vector<std::string>& errors);
};

}  // namespace zb
