/*
 * Works out which single button to tap on the screens around play. Step asks each screen's method
 * and then the feature bots in a fixed order and stops at the first one that taps, so later ones
 * do not run in that step. The screen methods press through Tap, which asks Pressable and then
 * checks by raycast that the touch would land on the button. Offers answered by turns keep a
 * counter that moves on only with a successful tap.
 */
#include "app/BotScreens.h"

#include <cmath>

#include "app/BotFinger.h"
#include "app/BotLookup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/screens/chest/ChestMiniGameScreen.h"
#include "src/ui/screens/levelend/LevelCompleteRewards.h"
#include "src/ui/screens/levelend/LevelCompleteScreen.h"
#include "src/ui/screens/levelend/LevelFailedScreen.h"
#include "src/ui/screens/levelend/SkinProgression.h"
#include "src/ui/screens/tap/TapMiniGameScreen.h"

namespace zb {
namespace {

constexpr float kMinPixels = 24.0f;  // a button still popping in is not pressed yet

template <class T>
T* OpenScreen(World& world, Ref<T>& kept) {
    T* screen = FindKept(world, kept, true);
    return screen && screen->Opened() ? screen : nullptr;
}

}  // namespace

bool BotScreens::Pressable(const Button* button) {
    if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
    const auto* rect = button->gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    const UiAffine toScreen = rect->localToScreen();
    const UiRect r = rect->rect();
    const Vec2 a = toScreen.Apply({r.x, r.y}), b = toScreen.Apply({r.x + r.width, r.y + r.height});
    // Measured on screen after scaling, on both axes: a 200 unit wide button at scale 0.1 spans 20
    // pixels and is refused, at 0.15 it spans 30 and passes.
    return std::fabs(b.x - a.x) >= kMinPixels && std::fabs(b.y - a.y) >= kMinPixels;
}

bool BotScreens::Tap(BotFinger& finger, Button* button) {
    if (!Pressable(button)) return false;
    // Wait while something else would take the touch (an interstitial, a panel popping over it).
    auto* rect = button->gameObject().GetComponent<RectTransform>();
    auto* ui = _world.services().TryResolve<UiSystem>();
    GameObject* hit = ui ? ui->Raycast(rect->localToScreen().Apply(rect->rect().center())) : nullptr;
    // The hit may be a child such as a label, so its parents are climbed until the button is met.
    // Running out of parents first, or hitting nothing at all, refuses the tap.
    for (Transform* t = hit ? &hit->transform() : nullptr; t != &button->transform(); t = t->parent())
        if (!t) return false;
    finger.Tap(*rect);
    return true;
}

int BotScreens::CurrentLevel() {
    auto* save = FindKept(_world, _save, true);
    return save ? save->GameSaveData.OverallLevel + 1 : 1;
}

bool BotScreens::Step(BotFinger& finger) {
    return TapFinale(finger) || Chests(finger) || LevelFailed(finger) || LevelComplete(finger) ||
           _daily.Step(*this, finger) || _hub.Step(*this, finger) || _shops.Step(*this, finger) ||
           _town.Step(*this, finger);
}

bool BotScreens::TapFinale(BotFinger& finger) {
    auto* tap = OpenScreen(_world, _tap);
    if (!tap || tap->completing()) return false;
    return Tap(finger, tap->gameObject().GetComponentInChildren<Button>());
}

bool BotScreens::Chests(BotFinger& finger) {
    auto* screen = OpenScreen(_world, _chests);
    if (!screen) return false;
    auto* save = FindKept(_world, _save, true);
    // Without keys the chests are passed over and the reward, continue and reject buttons are
    // tried in that order.
    if (save && save->GameSaveData.KeysForChests > 0)
        for (Button* chest : screen->chestButtons())
            if (Tap(finger, chest)) return true;
    return Tap(finger, screen->rewardButton()) || Tap(finger, screen->continueButton()) ||
           Tap(finger, screen->rejectButton());
}

bool BotScreens::LevelFailed(BotFinger& finger) {
    auto* screen = OpenScreen(_world, _failed);
    return screen && Tap(finger, screen->restartButton.get());
}

bool BotScreens::LevelComplete(BotFinger& finger) {
    auto* screen = OpenScreen(_world, _complete);
    if (!screen) return false;
    if (SkinProgression* skin = screen->_skinProgressController.get()) {
        // Even counts take the skin and odd ones skip it. A button that cannot be tapped leaves
        // the count alone and lets the offers below be tried.
        Button* pick = _skinOffers % 2 == 0 ? skin->_getSkinButton.get() : skin->_skipSkinButton.get();
        if (Tap(finger, pick)) return ++_skinOffers, true;
    }
    LevelCompleteRewards* rewards = screen->LevelCompleteRewards();
    if (!rewards) return false;
    {
        Button* pick = _bonusOffers % 2 == 0 ? rewards->_continueBonusLevelButton.get()
                                             : rewards->_rejectBonusLevelButton.get();
        if (Tap(finger, pick)) return ++_bonusOffers, true;
    }
    {
        Button* pick = _bestOffers % 2 == 0 ? rewards->_multiplyX10RewardButton.get()
                                            : rewards->_rejectBestOfferButton.get();
        if (Tap(finger, pick)) return ++_bestOffers, true;
    }
    const int level = CurrentLevel();
    // At level 10 the multiplier is passed over for the next-level button; at 11 it is tried
    // first.
    if (level % 5 != 0 && Tap(finger, rewards->_multiplyRewardButton.get())) return true;
    return Tap(finger, rewards->_nextLevelButton.get());
}

}  // namespace zb
