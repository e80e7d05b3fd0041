#pragma once
#include <cstdint>

#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class ContentLoader;
class GameObject;
class GameSaveManager;
class LocalizedText;
class Transform;
class UiFactory;

/// The screen after a lost level: restart it, or skip it by watching a rewarded video. Each
/// opening leads on once: a second restart, a skip after a restart or a second skip video does
/// nothing more.
class LevelFailedScreen : public BaseMenuScreen {
public:
    static constexpr const char* PassVideo = "pass_mfzs";
    static constexpr const char* OpenInterstitial = "sign_game_oppo";
    static constexpr const char* RestartInterstitial = "game_fail";
    static constexpr const char* MsgSlot = "load_msg";

    ContentLoader* _contentLoader = nullptr;
    GameSaveManager* _gameSaveManager = nullptr;
    bool restartButtonPressed = false;
    Ref<GameObject> restartBtn;
    Ref<GameObject> passBtn;
    /// The buttons on those objects (what a bot presses).
    Ref<Button> restartButton;
    Ref<Button> passButton;
    Ref<LocalizedText> _levelLabel;  ///< "LEVEL 12" under the header

    /// Builds the screen (hidden) under `parent`, the switchboard's object. Call it while the
    /// interface is instantiated, so the screen is injected before it wakes.
    static LevelFailedScreen& Build(UiFactory& ui, Transform& parent);

    void Construct(GameSaveManager* gameSaveManager, ContentLoader* contentLoader);
    void Inject(const Container& container) override;

    /// Statistics, the skip button only with a video ready, the interstitial and message slot.
    void Open() override;
    /// Loads the same level again, once per opening.
    void RestartButton();
    /// Asks for the skip video; once watched, the level counts as passed and the next one loads.
    void PassButton();
    /// Reset event: ready for the next failure, and closed.
    void Reset() override;
    /// The level number the player sees (OverallLevel + 1).
    int Level() const;

private:
    void Pass(uint32_t opening);

    uint32_t _opening = 0;  // bumped by Reset: a late skip video of an earlier failure does nothing
    bool _leaving = false;
};

}  // namespace zb
