#pragma once
#include <span>
#include <string>

#include "src/meta/packs/InAppProductIds.h"
#include "src/save/PrefKeys.h"

namespace zb {

class GameSaveManager;
class Prefs;

/// One themed outfit: a skin of each type, earned by watching `videosNeeded` videos. The gem
/// shop's set buttons, the pack screen and the try-skin offer all read this one table, and share
/// the video counter and the claimed flag.
struct SkinSet {
    InAppProductIds product;
    const char* Key;  ///< the set's name and its video counter's key ("HypePack")
    IntPref videos;   ///< videos watched toward it
    IntPref claimed;  ///< 1 once the set is owned (the product's name)
    int videosNeeded;
    int weapon, bodyForm, hat, material;
    const char* titleTerm;  ///< its name on screen
};

class SkinSets {
public:
    static std::span<const SkinSet> All();
    static const SkinSet* Find(InAppProductIds product);

    static bool Owned(const Prefs& prefs, const SkinSet& set) { return set.claimed.GetFlag(prefs); }
    static int Views(const Prefs& prefs, const SkinSet& set) { return set.videos.Get(prefs); }
    static bool Complete(const Prefs& prefs, const SkinSet& set) {
        return Views(prefs, set) >= set.videosNeeded;
    }
    /// Counts one more video unless the set is already complete; true when this video completed it.
    static bool AddView(Prefs& prefs, const SkinSet& set);
    /// Marks the set owned; true only the first time, so its grant runs once.
    static bool Claim(Prefs& prefs, const SkinSet& set);

    /// Equips its four skins (weapon, body form, hat, material), owning them.
    static void Wear(GameSaveManager& save, const SkinSet& set);
    /// Shows its four skins on the hero without owning them.
    static void TryOn(GameSaveManager& save, const SkinSet& set);
    /// "{0}/{1}": videos watched (at most the goal) and the goal.
    static std::string Progress(const Prefs& prefs, const SkinSet& set);
};

}  // namespace zb
