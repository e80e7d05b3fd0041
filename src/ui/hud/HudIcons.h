#pragma once
#include <string>

#include "engine/ui/Sprite.h"

namespace zb {

class SpriteAtlas;
class World;

/// The HUD's own pictures, painted into the UI's icon atlas the first time a HUD widget asks:
/// the level strip's unit states (each in its own colours, since the strip swaps whole pictures)
/// and the three enemy heads that mark boss levels. The engine's plain icons (circle, cross,
/// coin, gem, key ...) come from the same atlas.
class HudIcons {
public:
    static constexpr const char* kLevelNotPassed = "hud_level_not_passed";
    static constexpr const char* kCurrentLevel = "hud_level_current";
    static constexpr const char* kDangerousLevel = "hud_level_dangerous";
    static constexpr const char* kBonusLevelWithCoins = "hud_level_bonus_coins";
    static constexpr const char* kBonusLevelWithGems = "hud_level_bonus_gems";
    static constexpr const char* kLevelCompleted = "hud_level_completed";
    static constexpr const char* kPinkEnemy = "hud_enemy_pink";
    static constexpr const char* kGreenEnemy = "hud_enemy_green";
    static constexpr const char* kPurpleEnemy = "hud_enemy_purple";

    /// Paints the HUD pictures into `atlas` unless they are there already.
    static void Ensure(SpriteAtlas& atlas);
    /// The same for the world's UI atlas; nothing without a UI.
    static void Ensure(World& world);
    /// The named sprite of the world's UI atlas (HUD pictures painted on first use); an empty
    /// sprite when the world has no UI.
    static Sprite Get(World& world, const std::string& name);
};

}  // namespace zb
