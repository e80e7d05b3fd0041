#pragma once
#include <set>

#include "app/GameContent.h"
#include "src/gameplay/player/skins/PlayerSkinController.h"
#include "src/save/ShopService.h"
#include "tests/ui/GameBootFixture.h"

namespace zb::test {

/// The game booted to its first main menu, with the real levels and the meta features.
struct ShopsBoot : GameBoot {
    void SetUp() override {
        // The real levels, so the hero and its skins are there.
        beforeInit = [this] { content.Install(world, project->container(), *contentLoader, assetsDir.path); };
        ASSERT_TRUE(BootToMainMenu());
    }
    GameContent content;
    ShopService& shopService() const { return project->container().Resolve<ShopService>(); }
    double Coins() { return save().GetCurrency(CurrencyType::Soft); }
    double Gems() { return save().GetCurrency(CurrencyType::Hard); }
    void SetCoins(double amount) { save().AddCurrency(CurrencyType::Soft, amount - Coins()); }
    void SetGems(double amount) { save().AddCurrency(CurrencyType::Hard, amount - Gems()); }
    /// A skin's saved state (wheel colours included); Lock when the save has no entry.
    SkinState StateOf(SkinType type, int id) {
        if (auto all = save().GetDataSaveByTypeAll(type))
            for (const SkinDataSave& s : *all)
                if (s.SkinID == id) return s.SkinState;
        ADD_FAILURE() << "no saved skin " << id;
        return SkinState::Lock;
    }

    /// The weapon ids whose models the hero shows now.
    std::set<int> WornWeapons() const {
        std::set<int> out;
        auto* skins = world.FindObjectOfType<PlayerSkinController>(true);
        if (!skins) return out;
        for (const WeaponData& w : skins->_weaponDatas)
            for (const Ref<GameObject>& m : w.Models)
                if (m && m->activeSelf()) out.insert(w.id);
        return out;
    }
    /// The custom statistics events sent with this id, as "key=value".
    std::vector<std::string> Stats(const std::string& id) const {
        std::vector<std::string> out;
        for (const StatEvent& e : channel.stats())
            if (e.id == id)
                for (const auto& [k, v] : e.attrs) out.push_back(k + "=" + v);
        return out;
    }
};

}  // namespace zb::test
