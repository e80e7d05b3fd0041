// Shoots one end-of-level screen of the booted game for a look by eye (not a test):
//   zb_levelend_screenshots STATE LANGUAGE OUT.png [WIDTH HEIGHT]
// STATE: skin_fill, skin_offer, rewards, bonus, best_offer or failed; LANGUAGE: en or zh. The
// language is switched after the screen opens, so the header shows its translated form.
// Run with SDL_VIDEODRIVER=offscreen when there is no display.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/level/LevelFacade.h"
#include "src/core/loading/ContentLoader.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/UIFacade.h"
#include "src/ui/screens/levelend/BarPointer.h"
#include "src/ui/screens/levelend/LevelCompleteRewards.h"
#include "src/ui/screens/levelend/LevelCompleteScreen.h"
#include "src/ui/screens/levelend/LevelFailedScreen.h"
#include "src/ui/screens/levelend/SkinProgression.h"
#include "tests/support/GameShooter.h"

namespace {

using namespace zb;

// The cast is unchecked and its result dereferenced at once, so this may be called only after a
// boot that has put a screen of this type under this name.
LevelCompleteScreen& Complete(GameShooter& s) {
    return *static_cast<LevelCompleteScreen*>(s.facade().Screen("LevelCompleteScreen"));
}
LevelFailedScreen& Failed(GameShooter& s) {
    return *static_cast<LevelFailedScreen*>(s.facade().Screen("LevelFailedScreen"));
}
LevelCompleteRewards& Rewards(GameShooter& s) {
    return *Complete(s).LevelCompleteRewards();
}
// The null check comes first, so a button that is not there yet simply counts as not ready and can
// be polled.
bool Pressable(const Ref<Button>& b) {
    return b && b->IsInteractable();
}
// Picks a language that differs from the wanted one: "zh" gives "en", and everything else gives
// "zh". Booting in it makes the later switch a real change.
std::string OtherLanguage(const std::string& language) {
    return language == "zh" ? "en" : "zh";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zb;
    // The program name and three required arguments make four; the optional size starts at index
    // 4, which is also what Prepare is given.
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s STATE LANGUAGE OUT.png [WIDTH HEIGHT]\n", argv[0]);
        return 2;
    }
    const std::string state = argv[1], language = argv[2], out = argv[3];
    GameShotSettings settings = GameShooter::Prepare("levelend_" + state + language, argc, argv, 4);
    // A screen is built only where the root holds none, so a menu set that already brings its own
    // does not end up with two.
    settings.layers.belowMenus = [](UiFactory& ui, Transform& root) {
        if (!root.gameObject().GetComponentInChildren<LevelCompleteScreen>(true))
            LevelCompleteScreen::Build(ui, root);
        if (!root.gameObject().GetComponentInChildren<LevelFailedScreen>(true))
            LevelFailedScreen::Build(ui, root);
    };
    // No real levels: the screens are what is shot.
    settings.configure = [](ContentLoader& loader) {
        // The fallback level is a bare object with a LevelFacade, which is enough for the level
        // type to be set further down.
        loader.levelTemplates().SetFallback(
            [](GameObject& root, const AssetText&) { root.AddComponent<LevelFacade>(); });
    };

    // Failure is the default. The block below ends the shooter's life before its data directory is
    // deleted, so nothing of the game still runs on those files.
    int rc = 1;
    {
        GameShooter s;
        if (!s.Boot(settings)) return 1;
        s.localization().SetLanguage(OtherLanguage(language));
        s.Seconds(0.5f);
        // Clear of the levels that open the try-skin offer or the town's build offer by themselves.
        s.save().GameSaveData.OverallLevel = state == "best_offer" ? 4 : 9;
        // A win adds 20: 40 fills to 60%, 80 reaches 100% and opens the skin offer, and 0 stops at
        // 20% on the way to the reward panel.
        s.prefs().SetInt(SkinProgression::PercentKey, state == "skin_fill"    ? 40
                                                      : state == "skin_offer" ? 80
                                                                              : 0);
        // The type decides which panel follows the win, so it is set before the level starts.
        if (LevelFacade* level = LevelFacade::Instance.get())
            level->LevelType = state == "bonus" ? LevelType::BonusLevelWithCoins : LevelType::BaseLevel;
        s.state().StartLevelOnFirstTouch();
        // Added after the start on purpose: the panel shows what was gained since the level's
        // starting balances.
        s.save().AddCurrency(CurrencyType::Soft, 120);
        s.save().AddCurrency(CurrencyType::Hard, 3);
        // Kills feed the counter of the base panel and boxes that of the bonus panel, so both have
        // a number to show.
        for (int i = 0; i < 7; ++i) EventManager::Raise(EventName::EnemyDeath);
        for (int i = 0; i < 4; ++i) EventManager::Raise(EventName::DestroyBox);
        s.Seconds(0.3f);

        bool ready = false;
        if (state == "failed") {
            s.state().SetGameState(GameState::LevelFailed);
            ready = s.Until([&] { return Failed(s).Opened(); });
            s.localization().SetLanguage(language);
            s.Seconds(1.0f);
        } else {
            s.state().SetGameState(GameState::LevelComplete);
            ready = s.Until([&] { return Complete(s).Opened(); });
            s.localization().SetLanguage(language);
            SkinProgression& skin = *Complete(s)._skinProgressController;
            if (state == "skin_fill") {
                // 60% is the stored 40 plus this win's 20. The leading "ready &&" skips the wait
                // when the screen never opened.
                ready = ready && s.Until([&] { return skin._percents && skin._percents->text == "60%"; });
            } else if (state == "skin_offer") {
                ready = ready && s.Until([&] { return Pressable(skin._skipSkinButton); });
                s.Seconds(0.4f);
            } else if (state == "rewards") {
                ready = ready && s.Until([&] { return Pressable(Rewards(s)._nextLevelButton); });
                // The sweep is stopped before the pointer is placed, or it would carry it on. A
                // fixed x gives the same multiplier in each shot; y is kept as the layout set it.
                if (ready) {
                    Rewards(s)._barPointer->StopAnim();
                    RectTransform& pointer = *Rewards(s)._barPointer->_rectTransform;
                    pointer.anchoredPosition = {300, pointer.anchoredPosition().y};
                }
                s.Seconds(0.4f);
            } else if (state == "bonus") {
                ready = ready && s.Until([&] { return Pressable(Rewards(s)._rejectBonusLevelButton); });
                s.Seconds(0.4f);
            } else if (state == "best_offer") {
                ready = ready && s.Until([&] { return Pressable(Rewards(s)._nextLevelButton); });
                Rewards(s)._nextLevelButton->Press();
                // The reject button becomes pressable later than the offer itself appears, so
                // waiting for it catches the offer complete.
                ready = ready && s.Until([&] { return Pressable(Rewards(s)._rejectBestOfferButton); });
                s.Seconds(0.4f);
            } else {
                std::fprintf(stderr, "unknown state %s\n", state.c_str());
                return 2;
            }
        }
        // A timeout does not end the run: the picture shows how far the screen got. The exit code
        // depends on the shot alone.
        if (!ready)
            std::fprintf(stderr, "%s: the screen never reached its state; shooting anyway\n", state.c_str());
        rc = s.Shoot(out) ? 0 : 1;
    }
    std::filesystem::remove_all(settings.dataDir);
    return rc;
}
