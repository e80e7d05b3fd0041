/*
 * Applies a line colour and pictures to one unit, each longer overload handing its shared part to
 * the shorter one and skipping widgets whose reference is empty.
 */
#include "src/ui/hud/LevelProgressUnit.h"

#include "engine/ui/Image.h"

namespace zb {

void LevelProgressUnit::SetLevelUnitUI(Color lineColor, const Sprite* levelState) {
    if (Image* line = LineToNextLevel.get()) line->color = lineColor;
    SetLevelUnitUI(levelState);
}

void LevelProgressUnit::SetLevelUnitUI(const Sprite* levelState) {
    if (Image* state = LevelState.get(); state && levelState) state->sprite = *levelState;
}

void LevelProgressUnit::SetLevelUnitUI(Color lineColor, const Sprite* levelStateSprite,
                                       const Sprite* levelType) {
    SetLevelUnitUI(lineColor, levelStateSprite);
    Image* kind = LevelType.get();
    if (!kind) return;
    if (levelType) {
        kind->sprite = *levelType;
        kind->color = Color::White();
    } else {
        // Only the alpha hides the icon; the old sprite stays in place until a new kind replaces
        // it.
        kind->color = Color{1, 1, 1, 0};
    }
}

}  // namespace zb
