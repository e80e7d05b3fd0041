#pragma once
#include <string>

namespace zb {

/// Everything the game state machine asks of the switchboard, camera, sound, haptics, save and
/// channel services, in one place. Until those services exist this seam is all there is; later
/// they implement it by forwarding to the real classes.
class GameStateCollaborators {
public:
    enum class MusicVolume { Base, Half };

    virtual ~GameStateCollaborators() = default;

    // Switchboard (screens).
    virtual void OpenGameplayScreen() = 0;
    virtual void OpenLevelFailedScreen() = 0;
    virtual void OpenChestMiniGame() = 0;
    virtual void OpenLevelCompleteScreen() = 0;
    virtual void OpenTrySkinOffer() = 0;
    virtual void ShowPraiseText(const std::string& text) = 0;
    // Camera.
    virtual void SetCameraGameplay() = 0;
    virtual void SetCameraLevelComplete() = 0;
    // Sound and haptics.
    virtual void SetMainMusicVolume(MusicVolume volume) = 0;
    virtual void PlayWinSound() = 0;
    virtual void PlayLoseSound() = 0;
    virtual void PlayLevelCompleteHaptic() = 0;
    virtual void PlayLevelFailHaptic() = 0;
    // Save manager.
    virtual int OverallLevel() const = 0;
    virtual int KeysForChests() const = 0;
    // Channel manager.
    virtual bool IsRewardedVideoReady(const std::string& placement) const = 0;
    virtual void SendLevelStartStat(int level) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace zb
