/*
 * Holds the table of skin sets and the rules for earning one. A caller finds a set, counts a video
 * with AddView, and on true calls Claim, whose own true allows the payment and Wear. Progress
 * lives in the preferences, so the functions keep no state of their own.
 */
#include "src/meta/packs/SkinSets.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "src/save/GameSaveManager.h"

namespace zb {

std::span<const SkinSet> SkinSets::All() {
    // Static, so the pointers Find hands out stay valid. The numbers run videosNeeded, weapon,
    // bodyForm, hat, material: the first row needs 3 videos and gives weapon 9, body form 3, hat 0
    // and material 14.
    static const SkinSet sets[] = {
        {InAppProductIds::hypepack, "HypePack", PrefKeys::HypePackVideos, PrefKeys::HypePackClaimed, 3, 9, 3,
         0, 14, "HYPE_PACK"},
        {InAppProductIds::hellpack, "HellPack", PrefKeys::HellPackVideos, PrefKeys::HellPackClaimed, 3, 10, 2,
         4, 13, "HELL_PACK"},
        {InAppProductIds::girlfriendpack, "GirlfriendPack", PrefKeys::GirlfriendPackVideos,
         PrefKeys::GirlfriendPackClaimed, 3, 6, 3, 2, 15, "GIRLFRIEND_PACK"},
        {InAppProductIds::goldenpack, "GoldPack", PrefKeys::GoldPackVideos, PrefKeys::GoldenPackClaimed, 3,
         14, 5, 5, 5, "GOLDEN_PACK"},
    };
    return sets;
}

const SkinSet* SkinSets::Find(InAppProductIds product) {
    for (const SkinSet& s : All())
        if (s.product == product) return &s;
    return nullptr;
}

bool SkinSets::AddView(Prefs& prefs, const SkinSet& set) {
    // Stops the counter at the goal, so true comes once: with 3 needed, going from 2 to 3 returns
    // true and a further video returns false.
    if (Complete(prefs, set)) return false;
    set.videos.Set(prefs, Views(prefs, set) + 1);
    return Complete(prefs, set);
}

bool SkinSets::Claim(Prefs& prefs, const SkinSet& set) {
    if (Owned(prefs, set)) return false;
    set.claimed.SetFlag(prefs, true);
    return true;
}

void SkinSets::Wear(GameSaveManager& save, const SkinSet& set) {
    save.UseSkin(set.weapon, SkinType::Weapon);
    save.UseSkin(set.bodyForm, SkinType::BodyForm);
    save.UseSkin(set.hat, SkinType::Hat);
    save.UseSkin(set.material, SkinType::Material);
}

void SkinSets::TryOn(GameSaveManager& save, const SkinSet& set) {
    save.TryOnSkin(set.weapon, SkinType::Weapon);
    save.TryOnSkin(set.bodyForm, SkinType::BodyForm);
    save.TryOnSkin(set.hat, SkinType::Hat);
    save.TryOnSkin(set.material, SkinType::Material);
}

std::string SkinSets::Progress(const Prefs& prefs, const SkinSet& set) {
    // Capped so that a stored count above the goal still reads as "3/3".
    return std::to_string(std::min(Views(prefs, set), set.videosNeeded)) + "/" +
           std::to_string(set.videosNeeded);
}

}  // namespace zb
