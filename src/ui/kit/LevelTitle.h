#pragma once
#include <string>

namespace zb {

class Localization;

/// "LEVEL 12" / "关卡12": the level's name in the current language (the term "LEVEL {0}").
/// Without a localisation table it is the game's own Chinese form.
std::string LevelTitle(const Localization* localization, int level);

}  // namespace zb
