#pragma once
#include "src/core/GameStateCollaborators.h"

namespace zb {

class AudioSourceManager;
class CameraModeSeam;
class Container;
class GameSaveManager;
class SlowMoPraiseSeam;
class UIFacade;

/// The game state machine's collaborators in a running game scene: the switchboard, the camera
/// views, the sound service, the haptic moments, the save manager and the channel manager. A
/// service that is not there (a test scene, say) is skipped.
class ForwardingGameStateCollaborators : public GameStateCollaborators {
public:
    /// Takes the services from the game scene's scope once it is installed.
    void Connect(const Container& gameScope);

    void OpenGameplayScreen() override;
    void OpenLevelFailedScreen() override;
    void OpenChestMiniGame() override;
    void OpenLevelCompleteScreen() override;
    void OpenTrySkinOffer() override;
    /// The gameplay screen's praise text arrives with the combo praise; until then nothing shows.
    void ShowPraiseText(const std::string& text) override;
    void SetCameraGameplay() override;
    void SetCameraLevelComplete() override;
    void SetMainMusicVolume(MusicVolume volume) override;
    void PlayWinSound() override;
    void PlayLoseSound() override;
    void PlayLevelCompleteHaptic() override;
    void PlayLevelFailHaptic() override;
    int OverallLevel() const override;
    int KeysForChests() const override;
    bool IsRewardedVideoReady(const std::string& placement) const override;
    void SendLevelStartStat(int level) override;
    void HideBanner() override;

private:
    UIFacade* _uIFacade = nullptr;
    CameraModeSeam* _cameraController = nullptr;
    AudioSourceManager* _audioSourceManager = nullptr;
    GameSaveManager* _gameSaveManager = nullptr;
    SlowMoPraiseSeam* _praise = nullptr;
};

}  // namespace zb
