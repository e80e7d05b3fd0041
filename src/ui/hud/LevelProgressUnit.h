#pragma once
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Image;
struct Sprite;

/// One level of the level-progress strip: its state picture, the kind icon over it and the line
/// to the next level. A picture argument left null keeps the current one.
class LevelProgressUnit : public Component {
public:
    Ref<Image> LineToNextLevel;  ///< empty on the last unit of a row
    Ref<Image> LevelState;
    Ref<Image> LevelType;

    void SetLevelUnitUI(Color lineColor, const Sprite* levelState);
    void SetLevelUnitUI(const Sprite* levelState);
    /// Without a kind icon the icon is made fully transparent.
    void SetLevelUnitUI(Color lineColor, const Sprite* levelStateSprite, const Sprite* levelType);
};

}  // namespace zb
