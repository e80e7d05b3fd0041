/*
 * Test double for what the state machine reaches outside itself. Each command the machine issues
 * appends one string to a shared list, while the queries answer from plain fields and leave the
 * list alone. A test sets the fields, drives the machine, then looks for entries or compares the
 * list.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "src/core/GameStateCollaborators.h"

namespace zb {

/// Records every call the state machine makes, in order; the save and channel answers are set
/// by the test.
class RecordingCollaborators : public GameStateCollaborators {
public:
    std::vector<std::string> calls;
    int overallLevel = 0;
    int keys = 0;
    bool videoReady = false;

    // Compares whole entries, so an argument is part of the match: after a start at level 3,
    // "LevelStartStat:3" is found and "LevelStartStat" alone is not.
    bool Contains(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    void OpenGameplayScreen() override { calls.push_back("OpenGameplayScreen"); }
    void OpenLevelFailedScreen() override { calls.push_back("OpenLevelFailedScreen"); }
    void OpenChestMiniGame() override { calls.push_back("OpenChestMiniGame"); }
    void OpenLevelCompleteScreen() override { calls.push_back("OpenLevelCompleteScreen"); }
    void OpenTrySkinOffer() override { calls.push_back("OpenTrySkinOffer"); }
    void ShowPraiseText(const std::string& text) override { calls.push_back("ShowPraiseText:" + text); }
    void SetCameraGameplay() override { calls.push_back("SetCameraGameplay"); }
    void SetCameraLevelComplete() override { calls.push_back("SetCameraLevelComplete"); }
    // The argument picks the entry's name here, and a value other than Base is logged as
    // MusicHalf.
    void SetMainMusicVolume(MusicVolume v) override {
        calls.push_back(v == MusicVolume::Base ? "MusicBase" : "MusicHalf");
    }
    void PlayWinSound() override { calls.push_back("PlayWinSound"); }
    void PlayLoseSound() override { calls.push_back("PlayLoseSound"); }
    void PlayLevelCompleteHaptic() override { calls.push_back("PlayLevelCompleteHaptic"); }
    void PlayLevelFailHaptic() override { calls.push_back("PlayLevelFailHaptic"); }
    int OverallLevel() const override { return overallLevel; }
    int KeysForChests() const override { return keys; }
    // Needs both the flag and this exact placement name, so a query for another placement gets
    // false even while videoReady is true.
    bool IsRewardedVideoReady(const std::string& placement) const override {
        return videoReady && placement == "coin_mfzs";
    }
    void SendLevelStartStat(int level) override {
        calls.push_back("LevelStartStat:" + std::to_string(level));
    }
    void HideBanner() override { calls.push_back("HideBanner"); }
};

}  // namespace zb
