/*
 * Boots the game with its content at a given screen size and measures what is drawn, so that
 * layout tests can compare rectangles in screen pixels. The constructor installs physics, the
 * camera brain and the content hook ahead of the boot; BootAt stops at the main menu and Play goes
 * on into the level. The accessors look objects up in the running world, so call them after one of
 * these.
 */
#pragma once
#include <algorithm>
#include <string>

#include "app/GameContent.h"
#include "engine/camera/CameraBrain.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ScreenFit.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/health/HealthBarUI.h"
#include "src/ui/hud/FloatingNumbers.h"
#include "src/ui/hud/GameplayScreen.h"
#include "tests/ui/GameBootFixture.h"
#include "tests/ui/layout/ScreenSizes.h"

namespace zb::test {

// Rectangles that merely touch do not overlap: spans 0..10 and 10..20 meet in a width of 0.
inline bool Overlap(const UiRect& a, const UiRect& b) {
    const UiRect i = UiRect::Intersect(a, b);
    return i.width > 0 && i.height > 0;
}

// With an outer left edge at 0, an inner one at -0.4 passes and one at -0.6 fails.
inline bool Inside(const UiRect& inner, const UiRect& outer) {
    constexpr float kSlack = 0.5f;  // pixels of rounding
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.max().x <= outer.max().x + kSlack && inner.max().y <= outer.max().y + kSlack;
}

inline std::string Describe(const UiRect& r) {
    return "x " + std::to_string(r.x) + ".." + std::to_string(r.max().x) + ", y " + std::to_string(r.y) +
           ".." + std::to_string(r.max().y);
}

// The game with its real levels booted at a phone's size and played past the first touch, the
// camera come round.
struct PlayFixture : GameBoot {
    GameContent content;
    CameraBrain brain;  // as a window has: the views move the camera
    Vec2 screen;

    PlayFixture() {
        PhysicsWorld::Install(world, loop);
        brain.Install(world, loop);
        KeepSelfOpeningPopupsShut();
        // Runs later, during the boot: `project` and `contentLoader` are read when the hook is
        // called, not here.
        beforeInit = [this] { content.Install(world, project->container(), *contentLoader, assetsDir.path); };
    }

    /// Boots to the main menu of the first level.
    void BootAt(ScreenSize size) {
        screen = {static_cast<float>(size.width), static_cast<float>(size.height)};
        // Set before booting, so that the interface starts out at this size.
        input.SetScreenSize(screen);
        ASSERT_TRUE(BootToMainMenu());
    }
    void Play(ScreenSize size) {
        // A failed ASSERT in BootAt leaves only BootAt; this wrapper makes Play stop too.
        ASSERT_NO_FATAL_FAILURE(BootAt(size));
        ASSERT_TRUE(gameState().StartLevelOnFirstTouch());
        Seconds(1.5f);
    }
    GameplayScreen& hud() const { return Find<GameplayScreen>(); }
    FloatingNumbers& numbers() const { return *hud().floatingNumbers; }
    Vec3 HeroHip() const { return Find<PlayerController>().HipTransform()->position(); }
    UiRect Drawn(const GameObject& root) const { return DrawnBounds(ui->tree(), root); }
    UiRect Drawn(const std::string& name) const {
        const GameObject* go = world.Find(name);
        // EXPECT, because ASSERT cannot be used in a function that returns a value. A missing
        // object yields an empty rectangle, which callers can detect by its width.
        EXPECT_NE(go, nullptr) << name;
        return go ? Drawn(*go) : UiRect{};
    }
    // The hero's health bar (a quad in the world, turned to the camera) as the camera shows it.
    UiRect HealthBarOnScreen() const {
        const Transform& bar = Find<HealthBarUI>().transform();
        // Half the width plus one border, since the border lies on both sides.
        const Vec3 right = bar.right() * (0.5f * (HealthBarUI::Width + 2 * HealthBarUI::Border));
        const Vec3 up = bar.up() * (0.5f * (HealthBarUI::BarHeight + 2 * HealthBarUI::Border));
        // Starts inside out, so the first corner replaces both limits.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        // All four corners are projected, as a tilted quad's extremes on screen may fall on any of
        // them.
        for (const Vec3& corner : {bar.position() - right - up, bar.position() + right - up,
                                   bar.position() - right + up, bar.position() + right + up}) {
            const Vec3 p = projector->WorldToScreenPoint(corner);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

}  // namespace zb::test
