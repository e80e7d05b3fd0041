/*
 * Dresses a hero on the test stage and checks which models and paints PlayerSkinController leaves
 * on it as the save changes. The hero tests put ids into the save, either directly or through
 * UseSkin and TryOnSkin, then compare the ids that have an active model with the expected set.
 * SetUp builds one hero before each test, so a direct edit to the save is followed by an update
 * call or by a newly built hero. The last test needs no scene: it gives small faulty JSON texts to
 * SkinModels::ParseInto and looks for the file and the field in the returned message.
 */
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/MeshRenderer.h"
#include "src/core/EventManager.h"
#include "src/gameplay/player/controller/PlayerBuilder.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/skins/PlayerSkinController.h"
#include "src/gameplay/player/skins/SkinModels.h"
#include "src/gameplay/player/skins/SkinSurface.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "tests/gameplay/player_controller/HeroStage.h"

namespace zb::test {
namespace {

/// The ids whose models are switched on, for one record kind.
template <class Records>
std::set<int> Shown(const Records& records) {
    std::set<int> out;
    for (const auto& r : records) {
        bool any = false;
        // Weapon and hat records keep their objects in Models and body forms in BodyFormModels.
        // The member is chosen at compile time, so one template serves all three kinds.
        if constexpr (requires { r.Models; }) {
            for (const Ref<GameObject>& m : r.Models) any = any || (m && m->activeSelf());
        } else {
            for (const Ref<GameObject>& m : r.BodyFormModels) any = any || (m && m->activeSelf());
        }
        // One active model is enough to list the id, so a record left half switched on still shows
        // up and breaks an exact comparison.
        if (any) out.insert(r.id);
    }
    return out;
}

class HeroSkins : public HeroStage {
protected:
    void SetUp() override {
        SetUpScene();
        BuildHero();
        skins = hero->gameObject().GetComponent<PlayerSkinController>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(skins, nullptr);
    }
    // Returns a reference, so tests edit the live save in place.
    GameSaveData& Saved() { return save->GameSaveData; }
    /// The material worn by every skin-painted piece of a body form, or nullptr when they differ.
    const Material* PaintOf(const BodyFormData& form) const {
        const Material* paint = nullptr;
        // Passing true takes in inactive children as well, which the forms that are not worn need.
        // Materials are compared by address, and a form with no SkinSurface also gives nullptr.
        for (const Ref<GameObject>& m : form.BodyFormModels)
            for (SkinSurface* s : m->GetComponentsInChildren<SkinSurface>(true)) {
                const Material* mine = s->gameObject().GetComponent<MeshRenderer>()->sharedMaterial().get();
                if (paint && mine != paint) return nullptr;
                paint = mine;
            }
        return paint;
    }
    // Searches by id rather than by position, and gives nullptr when no record has the id.
    const Material* MaterialOf(int id) const {
        for (const MaterialData& m : skins->_materialDatas)
            if (m.id == id) return m.Material.get();
        return nullptr;
    }

    PlayerSkinController* skins = nullptr;
};

TEST_F(HeroSkins, EveryCatalogueSkinHasItsModelsOnBothBodies) {
    auto ids = [](const std::vector<SkinData>& list) {
        std::set<int> out;
        for (const SkinData& s : list) out.insert(s.ID);
        return out;
    };
    auto recordIds = [](const auto& records) {
        std::set<int> out;
        for (const auto& r : records) out.insert(r.id);
        return out;
    };
    EXPECT_EQ(recordIds(skins->_weaponDatas), ids(shop->WeaponData));
    EXPECT_EQ(recordIds(skins->_bodyFormDatas), ids(shop->BodyFormData));
    EXPECT_EQ(recordIds(skins->_hatDatas), ids(shop->HatData));
    // Materials are sold through two shop lists but recorded in one, so the ids are merged before
    // comparing. An id in both lists counts once towards the 21.
    std::set<int> materials = ids(shop->MaterialData);
    for (int id : ids(shop->WheelMaterialData)) materials.insert(id);
    EXPECT_EQ(recordIds(skins->_materialDatas), materials);
    EXPECT_EQ(materials.size(), 21u);

    for (const WeaponData& w : skins->_weaponDatas) {
        EXPECT_EQ(w.Models.size(), 2u) << "weapon " << w.id << ": the fighting hand and the hanging hand";
        EXPECT_TRUE(w._killingEffect) << "weapon " << w.id;
    }
    // Each form needs a model for every limb on both bodies: a character with 6 limbs would need
    // 12.
    const size_t limbs = builder->character().limbs.size();
    for (const BodyFormData& f : skins->_bodyFormDatas)
        EXPECT_EQ(f.BodyFormModels.size(), 2 * limbs) << "body form " << f.id;
    for (const HatData& h : skins->_hatDatas) EXPECT_EQ(h.Models.size(), 2u) << "hat " << h.id;
}

TEST_F(HeroSkins, TheHeroWearsTheSavedSkinsFromItsFirstFrame) {
    // A fresh save: the first weapon, body form and material, no hat.
    EXPECT_EQ(Shown(skins->_weaponDatas), std::set<int>{0});
    EXPECT_EQ(Shown(skins->_bodyFormDatas), std::set<int>{0});
    EXPECT_EQ(Shown(skins->_hatDatas), std::set<int>{});
    // Indexing by position, here and in the tests below, relies on the records being stored in id
    // order from 0.
    EXPECT_EQ(PaintOf(skins->_bodyFormDatas[0]), MaterialOf(0));

    // The save is edited after the old hero is gone and before the next one is built, so only the
    // building itself can put these skins on.
    scene.Destroy(hero->gameObject());
    Frames(1);
    Saved().CurrentWeaponID = 12;
    Saved().CurrentBodyFormID = 4;
    Saved().CurrentMaterialID = 20;
    Saved().CurrentHatID = 3;
    // A hat needs the Use state as well as the current id; the other three kinds are set here by
    // id alone.
    Saved().HatDataSaves[3].SetState(SkinState::Use);
    BuildHero();
    skins = hero->gameObject().GetComponent<PlayerSkinController>();
    EXPECT_EQ(Shown(skins->_weaponDatas), std::set<int>{12});
    EXPECT_EQ(Shown(skins->_bodyFormDatas), std::set<int>{4});
    EXPECT_EQ(Shown(skins->_hatDatas), std::set<int>{3});
    EXPECT_EQ(PaintOf(skins->_bodyFormDatas[4]), MaterialOf(20));
}

TEST_F(HeroSkins, BuyingAndWearingASkinRedressesTheHero) {
    // UseSkin both records the choice and redresses the hero, so no update call follows.
    save->UseSkin(7, SkinType::Weapon);
    EXPECT_EQ(Shown(skins->_weaponDatas), std::set<int>{7});
    save->UseSkin(2, SkinType::BodyForm);
    EXPECT_EQ(Shown(skins->_bodyFormDatas), std::set<int>{2});
    EXPECT_FALSE(skins->_bodyFormDatas[2].HatModels.empty()) << "the demon comes with its tail";
    // The extras sit in HatModels, which Shown does not look at for a body form, so they are
    // checked one by one.
    for (const Ref<GameObject>& extra : skins->_bodyFormDatas[2].HatModels) EXPECT_TRUE(extra->activeSelf());
    save->UseSkin(1, SkinType::Hat);
    EXPECT_EQ(Shown(skins->_hatDatas), std::set<int>{1});
    save->UseSkin(13, SkinType::Material);
    EXPECT_EQ(PaintOf(skins->_bodyFormDatas[2]), MaterialOf(13));
}

TEST_F(HeroSkins, ChangingTheBodyFormKeepsTheMaterial) {
    save->UseSkin(5, SkinType::Material);
    save->UseSkin(3, SkinType::BodyForm);
    EXPECT_EQ(PaintOf(skins->_bodyFormDatas[3]), MaterialOf(5));
    EXPECT_EQ(PaintOf(skins->_bodyFormDatas[0]), MaterialOf(5)) << "every form is painted, worn or not";
}

TEST_F(HeroSkins, TryingOnALockedHatShowsItUntilTheNextHatUpdate) {
    // The trial only proves something if the hat starts out locked.
    ASSERT_EQ(Saved().HatDataSaves[4].SkinState, SkinState::Lock);
    save->TryOnSkin(4, SkinType::Hat);
    EXPECT_EQ(Shown(skins->_hatDatas), std::set<int>{4});
    // The event sends the controller back to the save, where no hat is in use, so the hat on trial
    // comes off.
    EventManager::Raise(EventName::UpdateHatSkin);
    EXPECT_EQ(Shown(skins->_hatDatas), std::set<int>{});
}

TEST_F(HeroSkins, ASelectedHatThatIsNotWornStaysOff) {
    Saved().CurrentHatID = 2;
    // The current id names hat 2, but its state is Unlock and not Use, so UpdateHat must leave it
    // off.
    Saved().HatDataSaves[2].SetState(SkinState::Unlock);
    skins->UpdateHat();
    EXPECT_EQ(Shown(skins->_hatDatas), std::set<int>{});
}

TEST_F(HeroSkins, IdsWithoutARecordHideEverythingOfThatKind) {
    Saved().CurrentWeaponID = 99;
    skins->UpdateWeaponSkin();
    EXPECT_EQ(Shown(skins->_weaponDatas), std::set<int>{});
    // Callers of GetWeaponEffect have to expect nullptr when the saved weapon has no record.
    EXPECT_EQ(skins->GetWeaponEffect(), nullptr);
    // A hat id past the saved list (a damaged save) reads as not worn.
    Saved().CurrentHatID = 40;
    skins->UpdateHat();
    EXPECT_EQ(Shown(skins->_hatDatas), std::set<int>{});
    // An unknown material leaves the paint as it was.
    const Material* before = PaintOf(skins->_bodyFormDatas[0]);
    Saved().CurrentMaterialID = 77;
    skins->UpdatePlayerMaterial();
    EXPECT_EQ(PaintOf(skins->_bodyFormDatas[0]), before);
}

TEST_F(HeroSkins, TheKillingEffectIsTheWornWeapons) {
    save->UseSkin(10, SkinType::Weapon);
    GameObject* fx = skins->GetWeaponEffect();
    ASSERT_NE(fx, nullptr);
    // Compares addresses: the effect handed out is the record's own object, not a copy.
    EXPECT_EQ(fx, skins->_weaponDatas[10]._killingEffect.get());
}

TEST_F(HeroSkins, TheAnimatedBodyWearsTheSameSkinsWhenItIsShown) {
    save->UseSkin(9, SkinType::Weapon);
    hero->StartSlidingOnZipLine({0, 4, 2}, {0, 2, 20});
    const WeaponData& mic = skins->_weaponDatas[9];
    ASSERT_EQ(mic.Models.size(), 2u);
    // activeInHierarchy takes the parents into account, so it tells which body's copy can be seen.
    // The order in Models matters: 0 is the fighting body, 1 the hanging one.
    EXPECT_FALSE(mic.Models[0]->activeInHierarchy()) << "the fighting body is hidden on the rope";
    EXPECT_TRUE(mic.Models[1]->activeInHierarchy()) << "the hanging body holds the weapon";
}

struct BadData {
    const char* what;
    // Serves both as the kind passed to ParseInto and as the base of the file name.
    const char* kind;
    const char* json;
    const char* error;  // part of the message
};

TEST(SkinModelData, FaultsNameTheFileAndTheField) {
    const BadData cases[] = {
        {"no list", "hats", R"({})", "hats.json: hats: missing"},
        {"no pieces", "weapons", R"({"weapons": [{"id": 0, "name": "Bat"}]})", "weapons[0].pieces: missing"},
        {"unknown shape", "hats",
         R"({"hats": [{"id": 0, "name": "Cap", "pieces": [{"shape": "torus", "size": [1,1,1], "paint": "skin"}]}]})",
         "hats[0].pieces[0].shape: unknown shape"},
        {"bad colour", "weapons",
         R"({"weapons": [{"id": 0, "name": "Bat", "pieces": [{"shape": "box", "size": [1,1,1], "paint": "red"}]}]})",
         "weapons[0].pieces[0].paint"},
        {"flat piece", "weapons",
         R"({"weapons": [{"id": 0, "name": "Bat", "pieces": [{"shape": "box", "size": [1,0,1], "paint": "skin"}]}]})",
         "weapons[0].pieces[0].size: must be positive"},
        {"twice the same id", "materials",
         R"({"materials": [{"id": 1, "name": "A", "color": "#FFFFFF"}, {"id": 1, "name": "B", "color": "#000000"}]})",
         "materials[1].id: 1 is used twice"},
        {"no limbs", "bodyForms", R"({"bodyForms": [{"id": 0, "name": "Classic", "limbs": {}}]})",
         "bodyForms[0].limbs: must name at least one limb"},
    };
    for (const BadData& c : cases) {
        SCOPED_TRACE(c.what);
        // A new target for each case keeps records of an earlier case from mixing with the next.
        SkinModels models;
        // The kind bodyForms maps to data/skins/bodyforms.json, without the capital; hats simply
        // gives data/skins/hats.json.
        const std::string file = std::string("data/skins/") +
                                 (std::string(c.kind) == "bodyForms" ? "bodyforms" : c.kind) + ".json";
        const std::string error = SkinModels::ParseInto(models, nlohmann::json::parse(c.json), c.kind, file);
        // The file is looked for separately because most of the expected texts hold only the field
        // path.
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace zb::test
