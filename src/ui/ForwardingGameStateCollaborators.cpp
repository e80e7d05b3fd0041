/*
 * Passes the game state machine's requests on to the screen switchboard, camera, sound, save and
 * praise services of a scene. Connect looks these up and keeps raw pointers, and the calls that
 * use them test the pointer first, so before Connect, or when a service is missing, a command does
 * nothing and a number reads 0. The channel manager is fetched through its global instance at each
 * use and the haptics are static calls, so neither depends on Connect.
 */
#include "src/ui/ForwardingGameStateCollaborators.h"

#include "engine/inject/Container.h"
#include "src/channel/OstrelManager.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/player/camera/SlowMoPraiseSeam.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/CameraModeSeam.h"
#include "src/ui/UIFacade.h"

namespace zb {

// The pointers are borrowed, so the scope's services must outlive the calls made through them.
// Connecting to another scope replaces them all, and a service missing there becomes null rather
// than keeping its old value.
void ForwardingGameStateCollaborators::Connect(const Container& scope) {
    _uIFacade = scope.TryResolve<UIFacade>();
    _cameraController = scope.TryResolve<CameraModeSeam>();
    _audioSourceManager = scope.TryResolve<AudioSourceManager>();
    _gameSaveManager = scope.TryResolve<GameSaveManager>();
    _praise = scope.TryResolve<SlowMoPraiseSeam>();
}

void ForwardingGameStateCollaborators::OpenGameplayScreen() {
    if (_uIFacade) _uIFacade->OpenGameplayScreen();
}
void ForwardingGameStateCollaborators::OpenLevelFailedScreen() {
    if (_uIFacade) _uIFacade->OpenLevelFailedScreen();
}
void ForwardingGameStateCollaborators::OpenChestMiniGame() {
    if (_uIFacade) _uIFacade->OpenChestMiniGameScreen();
}
void ForwardingGameStateCollaborators::OpenLevelCompleteScreen() {
    if (_uIFacade) _uIFacade->OpenLevelCompleteScreen();
}
void ForwardingGameStateCollaborators::OpenTrySkinOffer() {
    if (_uIFacade) _uIFacade->ShowTry();
}
void ForwardingGameStateCollaborators::ShowPraiseText(const std::string& text) {
    if (_praise) _praise->ShowPraise(text);
}

void ForwardingGameStateCollaborators::SetCameraGameplay() {
    if (_cameraController) _cameraController->SetGameplayCameraActive();
}
void ForwardingGameStateCollaborators::SetCameraLevelComplete() {
    if (_cameraController) _cameraController->SetLevelCompleteCameraActive();
}

void ForwardingGameStateCollaborators::SetMainMusicVolume(MusicVolume volume) {
    if (!_audioSourceManager) return;
    // Base is the one value tested for; a value added to MusicVolume later would fall through to
    // half volume.
    if (volume == MusicVolume::Base)
        _audioSourceManager->MainMusicToBaseVolume();
    else
        _audioSourceManager->MainMusicToHalfVolume();
}
void ForwardingGameStateCollaborators::PlayWinSound() {
    if (_audioSourceManager) _audioSourceManager->WinSound();
}
void ForwardingGameStateCollaborators::PlayLoseSound() {
    if (_audioSourceManager) _audioSourceManager->LoseSound();
}
void ForwardingGameStateCollaborators::PlayLevelCompleteHaptic() {
    VibrationService::LevelComplete();
}
void ForwardingGameStateCollaborators::PlayLevelFailHaptic() {
    VibrationService::LevelFail();
}

// The number counts from zero: the main menu shows it plus one, so the fallback 0 reads there as
// level 1.
int ForwardingGameStateCollaborators::OverallLevel() const {
    return _gameSaveManager ? _gameSaveManager->GameSaveData.OverallLevel : 0;
}
int ForwardingGameStateCollaborators::KeysForChests() const {
    return _gameSaveManager ? _gameSaveManager->GetKeyForChest() : 0;
}

// With no channel manager the answer is false, as if no video were ready.
bool ForwardingGameStateCollaborators::IsRewardedVideoReady(const std::string& placement) const {
    OstrelManager* channel = OstrelManager::instance.get();
    return channel && channel->CheckAdReady(placement);
}
void ForwardingGameStateCollaborators::SendLevelStartStat(int level) {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnTjStartLevel(level);
}
void ForwardingGameStateCollaborators::HideBanner() {
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->HideAdBanner();
}

}  // namespace zb
