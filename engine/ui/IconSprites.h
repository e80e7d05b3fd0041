#pragma once
#include <string>
#include <vector>

namespace zb {

class SpriteAtlas;

/// The game's icons, drawn procedurally (anti-aliased shapes) into a sprite atlas at start, so no
/// picture files are needed. Coloured icons keep their colours; the plain shapes (white, circle,
/// ring, rounded panel, arrows, cross, check) are white so an Image colour tints them. The rounded
/// panel has borders for sliced drawing.
class IconSprites {
public:
    static constexpr const char* kWhite = "white";
    static constexpr const char* kCircle = "circle";
    static constexpr const char* kRing = "ring";
    static constexpr const char* kRoundedPanel = "rounded_panel";
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kGem = "gem";
    static constexpr const char* kKey = "key";
    static constexpr const char* kLock = "lock";
    static constexpr const char* kStar = "star";
    static constexpr const char* kCross = "cross";
    static constexpr const char* kCheck = "check";
    static constexpr const char* kFinger = "finger";
    static constexpr const char* kChest = "chest";
    static constexpr const char* kArrowUp = "arrow_up";
    static constexpr const char* kArrowDown = "arrow_down";
    static constexpr const char* kArrowLeft = "arrow_left";
    static constexpr const char* kArrowRight = "arrow_right";

    /// Draws every icon into `atlas`.
    static void Build(SpriteAtlas& atlas);
    static std::vector<std::string> Names();
};

}  // namespace zb
