/*
 * Repairs a loaded progress record in place and returns one line of text for each repair. Levels,
 * keys and balances are forced into their ranges, skin and building lists are cut to the
 * catalogue's lengths, and entries with impossible values are reset or dropped. An empty result
 * means the record was not touched, which the save manager relies on when it decides whether to
 * set a copy of the loaded file aside. Lists are only shortened here, not extended.
 */
#include "src/save/GameSaveDataSanitizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zb {
namespace {

using Notes = std::vector<std::string>;

// Uses %g so that a small debt reads as "-5" in a note and not as "-5.000000".
std::string TextOf(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// NaN is tested first because it compares false with both bounds and would pass through std::clamp
// unchanged. Infinities do compare, so they end at plus or minus kMaxAmount. Negative values
// within the range are kept; a caller that forbids them checks afterwards.
void ClampAmount(double& v, const char* field, Notes& notes) {
    constexpr double m = GameSaveDataSanitizer::kMaxAmount;
    if (std::isnan(v)) {
        notes.push_back(std::string(field) + ": not a number, set to 0");
        v = 0.0;
    } else if (v > m || v < -m) {
        notes.push_back(std::string(field) + ": " + std::to_string(v) + " is out of range, clamped");
        v = std::clamp(v, -m, m);
    }
}

// Makes each entry's SkinID equal its index, because the save manager uses the current ID as an
// index into the list. The cut comes first, so the later checks and the current ID are judged
// against the final length.
void CheckSkins(std::vector<SkinDataSave>& list, std::optional<size_t> limit, int32_t& current,
                const char* name, const char* currentName, Notes& notes) {
    if (limit && list.size() > *limit) {
        notes.push_back(std::string(name) + ": " + std::to_string(list.size()) + " entries for " +
                        std::to_string(*limit) + " skins; the extra ones dropped");
        list.resize(*limit);
    }
    for (size_t i = 0; i < list.size(); ++i) {
        SkinDataSave& s = list[i];
        if (s.SkinID != int32_t(i)) {
            notes.push_back(std::string(name) + "[" + std::to_string(i) +
                            "].SkinID: " + std::to_string(s.SkinID) + " does not match its place; set to " +
                            std::to_string(i));
            s.SkinID = int32_t(i);
        }
        int32_t st = static_cast<int32_t>(s.SkinState);
        // The enum may hold any number read from the file, so it is compared as an integer. An
        // unknown state becomes Lock, which grants nothing.
        if (st < 0 || st > 2) {
            notes.push_back(std::string(name) + "[" + std::to_string(i) +
                            "].SkinState: unknown state, locked");
            s.SkinState = SkinState::Lock;
        }
    }
    // The sign is tested before the cast, since a negative ID would turn into a huge size_t.
    bool inRange = current >= 0 && size_t(current) < list.size();
    // An empty list with ID 0 is the normal state before the initial entries are filled in, so it
    // is not reported.
    if (!inRange && !(list.empty() && current == 0)) {
        auto worn =
            std::find_if(list.begin(), list.end(), [](auto& s) { return s.SkinState == SkinState::Use; });
        // Prefers the first entry marked Use. With five skins, a current ID of 7 and entry 2 in
        // use, the ID becomes 2; with none in use it becomes 0.
        int32_t fixed = worn != list.end() ? worn->SkinID : 0;
        notes.push_back(std::string(currentName) + ": " + std::to_string(current) +
                        " names no skin; set to " + std::to_string(fixed));
        current = fixed;
    }
}

}  // namespace

std::vector<std::string> GameSaveDataSanitizer::Sanitize(GameSaveData& d, const Limits& limits) {
    Notes notes;
    if (d.OverallLevel < 0) {
        notes.push_back("OverallLevel: negative, set to 0");
        d.OverallLevel = 0;
    } else if (d.OverallLevel > kMaxLevel) {
        notes.push_back("OverallLevel: " + std::to_string(d.OverallLevel) +
                        " is beyond the last level counted; set to " + std::to_string(kMaxLevel));
        d.OverallLevel = kMaxLevel;
    }
    if (d.TutorialLevel < 0) {
        notes.push_back("TutorialLevel: negative, set to 0");
        d.TutorialLevel = 0;
    }
    if (d.KeysForChests < 0 || d.KeysForChests > kMaxKeys) {
        int32_t k = std::clamp(d.KeysForChests, 0, kMaxKeys);
        notes.push_back("KeysForChests: " + std::to_string(d.KeysForChests) + " clamped to " +
                        std::to_string(k));
        d.KeysForChests = k;
    }
    for (size_t i = 0; i < d.Currencies.size(); ++i) {
        CurrencyData& c = d.Currencies[i];
        int32_t t = static_cast<int32_t>(c.CurrencyType);
        if (t != 0 && t != 1) {
            notes.push_back("Currencies[" + std::to_string(i) + "].CurrencyType: " + std::to_string(t) +
                            " is not stored; entry dropped");
            // The erase moves the next entry into this place, so the index steps back to visit it.
            // At index 0 the unsigned value wraps and the loop's increment brings it back to 0.
            // The reference c no longer names the dropped entry, hence the continue.
            d.Currencies.erase(d.Currencies.begin() + std::ptrdiff_t(i--));
            continue;
        }
        const std::string field = "Currencies[" + std::to_string(i) + "].Amount";
        // Clamping runs before the debt check, so a balance of -2e15 gives two notes: one for the
        // clamp to -1e15 and one for the reset to 0.
        ClampAmount(c.Amount, field.c_str(), notes);
        // A debt would swallow every later earning.
        if (c.Amount < 0) {
            notes.push_back(field + ": " + TextOf(c.Amount) + " is below zero; set to 0");
            c.Amount = 0.0;
        }
    }
    CheckSkins(d.WeaponDataSaves, limits.weapons, d.CurrentWeaponID, "WeaponDataSaves", "CurrentWeaponID",
               notes);
    CheckSkins(d.BodyFormDataSaves, limits.bodyForms, d.CurrentBodyFormID, "BodyFormDataSaves",
               "CurrentBodyFormID", notes);
    CheckSkins(d.HatDataSaves, limits.hats, d.CurrentHatID, "HatDataSaves", "CurrentHatID", notes);
    CheckSkins(d.MaterialDataSaves, limits.materials, d.CurrentMaterialID, "MaterialDataSaves",
               "CurrentMaterialID", notes);
    if (d.MetaDataSaves.size() > limits.metaBuildings) {
        notes.push_back("MetaDataSaves: " + std::to_string(d.MetaDataSaves.size()) + " entries for " +
                        std::to_string(limits.metaBuildings) + " buildings; the extra ones dropped");
        d.MetaDataSaves.resize(limits.metaBuildings);
    }
    for (size_t i = 0; i < d.MetaDataSaves.size(); ++i) {
        MetaDataSave& m = d.MetaDataSaves[i];
        if (m.MetaBuildingStateId < 0 || m.MetaBuildingStateId > kMaxMetaBuildingState) {
            notes.push_back("MetaDataSaves[" + std::to_string(i) + "].MetaBuildingStateId: " +
                            std::to_string(m.MetaBuildingStateId) + " is no building state; set to 0");
            m.MetaBuildingStateId = 0;
        }
    }
    // The town's rates and stores are only bounded in size; unlike the wallet's balances, negative
    // values are left as they are.
    ClampAmount(d.CoinsIncomeValuePerMin, "CoinsIncomeValuePerMin", notes);
    ClampAmount(d.GemsIncomeValuePerMin, "GemsIncomeValuePerMin", notes);
    ClampAmount(d.AccumulatedCoins, "AccumulatedCoins", notes);
    ClampAmount(d.AccumulatedGems, "AccumulatedGems", notes);
    return notes;
}

}  // namespace zb
