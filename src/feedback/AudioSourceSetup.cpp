/*
 * Builds a scene's sound objects from a fixed table of source and clip names. Create makes one
 * child object per row under the root, gives it an audio source with the row's clip, and finally
 * adds the manager that plays them. The source names are the link between the two classes: they
 * repeat the manager's SourceNames, so a renamed or added sound has to change in both places.
 */
#include "src/feedback/AudioSourceSetup.h"

#include <string>

#include "engine/audio/AudioClipBank.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/feedback/AudioSourceManager.h"

namespace zb {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Clips may repeat: "thump" serves both _playerHit and _enemyRedHit1.
const std::vector<std::pair<std::string_view, std::string_view>>& AudioSourceSetup::ClipTable() {
    static const std::vector<std::pair<std::string_view, std::string_view>> table = {
        {"_mainMenu", "music"},
        {"_win", "fanfare"},
        {"_lose", "sad_fall"},
        {"_playerHit", "thump"},
        {"_playerKillEnemy", "crack"},
        {"_playerKillEnemyWithSlowMo", "thump_heavy"},
        {"_playerSlidingOnZipline", "whoosh_long"},
        {"_enemyRedHit1", "thump"},
        {"_enemyRedHit2", "crack"},
        {"_enemyRedMiss", "whoosh"},
        {"_enemyPinkShot1", "shot"},
        {"_enemyPinkShot2", "shot_soft"},
        {"_enemyPinkShot3", "laser"},
        {"_enemyPurpleAttack", "smash"},
        {"_enemyGreenExplosion", "explosion"},
        {"_coinCollected", "coin"},
        {"_gemCollected", "gem"},
        {"_keyCollected", "key"},
        {"_poleDestroy", "smash"},
        {"_boxDestroy", "crack"},
        {"_buttonClick", "click"},
        {"_landInCounter", "pop"},
        {"_chestOpen", "chime_up"},
        {"_skinBought", "cash"},
        {"_skinNotEnoughMoney", "buzz"},
    };
    return table;
}

// The manager is added last because it takes the child sources when it wakes; they have to exist
// by then.
AudioSourceManager& AudioSourceSetup::Create(GameObject& root, const AudioClipBank& clips) {
    Scene& scene = root.scene();
    for (auto [source, clip] : ClipTable()) {
        GameObject& child = scene.CreateGameObject(std::string(source), &root.transform());
        auto& s = child.AddComponent<AudioSource>();
        s.clip = clips.Find(std::string(clip));
        if (source == "_mainMenu") {
            s.SetLoop(true);
            s.SetVolume(0.0f);  // the first menu fades it in
        }
    }
    return root.AddComponent<AudioSourceManager>();
}

}  // namespace zb
