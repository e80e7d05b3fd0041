#pragma once
#include "src/core/GameStateCollaborators.h"

namespace zb {

/// Stand-in that lets the game scene install before the switchboard, camera, sound, haptics,
/// save and channel services exist: it does nothing, is always on the first level with no keys,
/// and never has a video ready.
class NullGameStateCollaborators : public GameStateCollaborators {
public:
    void OpenGameplayScreen() override {}
    void OpenLevelFailedScreen() override {}
    void OpenChestMiniGame() override {}
    void OpenLevelCompleteScreen() override {}
    void OpenTrySkinOffer() override {}
    void ShowPraiseText(const std::string& /*text*/) override {}
    void SetCameraGameplay() override {}
    void SetCameraLevelComplete() override {}
    void SetMainMusicVolume(MusicVolume /*volume*/) override {}
    void PlayWinSound() override {}
    void PlayLoseSound() override {}
    void PlayLevelCompleteHaptic() override {}
    void PlayLevelFailHaptic() override {}
    int OverallLevel() const override { return 0; }
    int KeysForChests() const override { return 0; }
    bool IsRewardedVideoReady(const std::string& /*placement*/) const override { return false; }
    void SendLevelStartStat(int /*level*/) override {}
    void HideBanner() override {}
};

}  // namespace zb
