#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameContent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/save/GameSaveData.h"
#include "src/save/SaveRecordJson.h"
#include "src/ui/FloatingJoystick.h"
#include "src/ui/MainMenuScreen.h"
#include "tests/ui/GameBootFixture.h"

namespace zb::test {

/// The booted game, with the real levels, started at a chosen level number N, with a stand-in click for every
/// menu slot whose feature is not built (so the menu's rules show for all six buttons). Taps go through the
/// real input and the interface's hit test.
struct HubBoot : GameBoot {
    GameContent content;
    std::vector<MainMenuButton> clicked;  ///< stand-in slots pressed, in order
    bool standIns = true;

    HubBoot() {
        // The real levels: a hero with its upgrade tables, enemies, physics.
        PhysicsWorld::Install(world, loop);
        KeepSelfOpeningPopupsShut();
        beforeInit = [this] { content.Install(world, project->container(), *contentLoader, assetsDir.path); };
        layers.aboveMenus = [this](UiFactory&, Transform& root) {
            if (!standIns) return;
            MainMenuScreen* menu = root.gameObject().GetComponentInChildren<MainMenuScreen>(true);
            ASSERT_NE(menu, nullptr);
            for (int i = 0; i < kMainMenuButtonCount; ++i)
                if (!menu->IsRegistered(MainMenuButton(i)))
                    menu->RegisterButton(MainMenuButton(i),
                                         [this, i] { clicked.push_back(MainMenuButton(i)); });
        };
    }

    /// Saves the progress of a player about to play level `n`, then boots to the main menu and
    /// lets the buttons pop in.
    bool StartAtLevel(int n) {
        GameSaveData data;
        data.OverallLevel = n - 1;
        WriteText(saveDir.path / "SaveData.json", SaveRecordJson::Write(data));
        if (!BootToMainMenu()) return false;
        Seconds(0.6f);
        return true;
    }

    MainMenuScreen& menu() const { return *facade().MainMenuScreen(); }
    FloatingJoystick& stick() const { return *facade().Joystick(); }

    /// A finger's tap on the middle of `widget`, a frame down and a frame up.
    void Tap(GameObject& widget) {
        auto* rect = widget.GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << widget.name;
        const Vec2 at = rect->localToScreen().Apply(rect->rect().center());
        input.FeedTouchDown(at);
        Frames(1);
        input.FeedTouchUp(at);
        Frames(1);
    }
    void Tap(Button* button) {
        ASSERT_NE(button, nullptr);
        Tap(button->gameObject());
    }
    /// A tap where nothing but the joystick is (low in the middle; y runs up from the bottom).
    void TapJoystick() {
        const Vec2 at{input.screenSize().x * 0.5f, input.screenSize().y * 0.3f};
        input.FeedTouchDown(at);
        Frames(1);
        input.FeedTouchUp(at);
        Frames(1);
    }
};

}  // namespace zb::test
