#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/GameStateManager.h"
#include "src/core/level/LevelFacade.h"
#include "src/ui/FloatingJoystick.h"
#include "src/ui/UIFacade.h"
#include "src/ui/UIScale.h"
#include "src/ui/screens/levelend/BarPointer.h"
#include "src/ui/screens/levelend/LevelCompleteRewards.h"
#include "src/ui/screens/levelend/LevelCompleteScreen.h"
#include "src/ui/screens/levelend/LevelFailedScreen.h"
#include "src/ui/screens/levelend/SkinProgressItem.h"
#include "src/ui/screens/levelend/SkinProgression.h"
#include "tests/ui/GameBootFixture.h"

namespace zb::test {

/// The booted game with both end-of-level screens in its interface (built here unless the game
/// scene already has them) and a level builder that gives every level a facade. Levels are won
/// and lost through the state machine, as the game does; buttons are pressed only while a player
/// could press them.
struct LevelEnd : GameBoot {
    LevelEnd() {
        // No try-skin offer at level starts: it pauses the game, and these tests look past it.
        channel.SetVideoReady("coin_mfzs", false);
        layers.belowMenus = [](UiFactory& ui, Transform& root) {
            if (!root.gameObject().GetComponentInChildren<LevelCompleteScreen>(true))
                LevelCompleteScreen::Build(ui, root);
            if (!root.gameObject().GetComponentInChildren<LevelFailedScreen>(true))
                LevelFailedScreen::Build(ui, root);
        };
    }

    /// Boots to the main menu of the first level, at `overallLevel` (saved progress).
    void BootAt(int overallLevel = 0) {
        Boot([](ContentLoader& loader) {
            loader.levelTemplates().SetFallback(
                [](GameObject& root, const AssetText&) { root.AddComponent<LevelFacade>(); });
        });
        ASSERT_TRUE(RunUntil([this] { return Count(EventName::LevelLoaded) == 1; }));
        save().GameSaveData.OverallLevel = overallLevel;
        Seconds(0.5f);
    }

    LevelCompleteScreen& Complete() const {
        return *static_cast<LevelCompleteScreen*>(facade().Screen("LevelCompleteScreen"));
    }
    LevelFailedScreen& Failed() const {
        return *static_cast<LevelFailedScreen*>(facade().Screen("LevelFailedScreen"));
    }
    LevelCompleteRewards& Rewards() const { return *Complete().LevelCompleteRewards(); }
    SkinProgression& Progression() const { return *Complete()._skinProgressController; }
    BarPointer& Pointer() const { return *Rewards()._barPointer; }
    int OverallLevel() const { return save().GameSaveData.OverallLevel; }
    double Coins() const { return save().GetCurrency(CurrencyType::Soft); }
    double Gems() const { return save().GetCurrency(CurrencyType::Hard); }

    /// The first touch: gameplay starts and the panel notes the balances.
    void StartLevel(LevelType type = LevelType::BaseLevel) {
        if (LevelFacade* level = LevelFacade::Instance.get()) level->LevelType = type;
        ASSERT_TRUE(gameState().StartLevelOnFirstTouch());
    }
    /// Coins and gems picked up during play.
    void Earn(double coins, double gems) {
        save().AddCurrency(CurrencyType::Soft, coins);
        save().AddCurrency(CurrencyType::Hard, gems);
    }
    /// Wins the level and waits for the complete screen.
    bool Win() {
        gameState().SetGameState(GameState::LevelComplete);
        return RunUntil([this] { return Complete().Opened(); });
    }
    bool Lose() {
        gameState().SetGameState(GameState::LevelFailed);
        return RunUntil([this] { return Failed().Opened(); });
    }

    static bool Pressable(const Ref<Button>& b) { return b && b->IsInteractable(); }
    /// Drawn at (nearly) full size: every pop-in above it has grown.
    static bool PoppedIn(const Button& b) {
        float scale = 1;
        for (const Transform* t = &b.transform(); t; t = t->parent()) scale *= t->localScale.x;
        return scale >= 0.95f;
    }
    /// Waits until `button` can be pressed, then presses it; false when it never could be.
    bool Press(const Ref<Button>& button, float maxSeconds = 6) {
        if (!RunUntil([&] { return Pressable(button); }, maxSeconds)) return false;
        button->Press();
        return true;
    }
    /// Waits until `button` can be pressed and has popped in, then taps the middle of its face as
    /// a finger would (whatever lies above it takes the touch instead).
    bool Tap(const Ref<Button>& button, float maxSeconds = 6) {
        if (!RunUntil([&] { return Pressable(button) && PoppedIn(*button); }, maxSeconds)) return false;
        const Vec2 at = button->gameObject().GetComponent<RectTransform>()->screenPosition();
        input.FeedTouchDown(at);
        Frames(1);
        input.FeedTouchUp(at);
        Frames(1);
        return true;
    }
    /// Waits for the panel's multiply offer (the pointer then stops where a test puts it).
    bool AtMultiplyOffer() {
        return RunUntil([this] { return Pressable(Rewards()._multiplyRewardButton); });
    }
    void PointAt(float x) {
        Pointer().StopAnim();
        Pointer()._rectTransform->anchoredPosition = {x, Pointer()._rectTransform->anchoredPosition().y};
        Frames(1);
    }
    /// Waits for the next level (counting loads from the first).
    bool Loaded(int loads) {
        return RunUntil([this, loads] { return Count(EventName::LevelLoaded) == loads; }, 8);
    }
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text() : "<none>"; }
};

}  // namespace zb::test
