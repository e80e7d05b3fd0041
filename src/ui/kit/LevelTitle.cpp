/*
 * Makes a level's title by putting the number in place of the first {0} of the translated term, or
 * at its end if the translation has no {0}.
 */
#include "src/ui/kit/LevelTitle.h"

#include "engine/text/Localization.h"

namespace zb {

std::string LevelTitle(const Localization* localization, int level) {
    const std::string number = std::to_string(level);
    if (!localization) return "关卡" + number;
    std::string text = localization->TranslateOr("LEVEL {0}");
    if (auto at = text.find("{0}"); at != std::string::npos) return text.replace(at, 3, number);
    return text + number;
}

}  // namespace zb
