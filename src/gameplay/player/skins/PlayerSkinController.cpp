/*
 * Makes the hero's models match the skin ids in the save data. Each update method reads the
 * current id afresh and goes through its whole list, so it can be repeated at will and needs no
 * memory of the previous skin. Start applies the saved choices once, and the events subscribed in
 * Awake repeat single updates later. Without a save manager the updates do nothing.
 */
#include "src/gameplay/player/skins/PlayerSkinController.h"

#include "engine/inject/Container.h"
#include "engine/render/MeshRenderer.h"
#include "src/core/EventManager.h"
#include "src/gameplay/player/skins/SkinSurface.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"

namespace zb {
namespace {

// Empty references are skipped, so a skin entry may have gaps in its model list.
void SetAllActive(const std::vector<Ref<GameObject>>& models, bool active) {
    for (const Ref<GameObject>& m : models)
        if (m) m->SetActive(active);
}

}  // namespace

void PlayerSkinController::Construct(GameSaveManager* gameSaveManager, ShopService* shopService) {
    _gameSaveManager = gameSaveManager;
    _shopService = shopService;
}

void PlayerSkinController::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<ShopService>());
}

void PlayerSkinController::Awake() {
    EventManager::Subscribe(EventName::UpdateWeaponSkin, this, &PlayerSkinController::UpdateWeaponSkin);
    EventManager::Subscribe(EventName::UpdateBodyFormSkin, this, &PlayerSkinController::UpdateBodyForm);
    EventManager::Subscribe(EventName::UpdateHatSkin, this, &PlayerSkinController::UpdateHat);
    EventManager::Subscribe(EventName::UpdateMaterialSkin, this, &PlayerSkinController::UpdatePlayerMaterial);
}

void PlayerSkinController::Start() {
    UpdateWeaponSkin();
    UpdateBodyForm();
    UpdateHat();
    UpdatePlayerMaterial();
}

void PlayerSkinController::UpdateWeaponSkin() {
    if (!_gameSaveManager) return;
    const int current = _gameSaveManager->GameSaveData.CurrentWeaponID;
    // The entries that don't match are switched off in the same pass, so an id with no entry
    // leaves no listed weapon showing.
    for (const WeaponData& w : _weaponDatas) SetAllActive(w.Models, w.id == current);
}

void PlayerSkinController::UpdateBodyForm() {
    if (!_gameSaveManager) return;
    const int current = _gameSaveManager->GameSaveData.CurrentBodyFormID;
    for (const BodyFormData& f : _bodyFormDatas) {
        SetAllActive(f.BodyFormModels, f.id == current);
        // These extras belong to the body form and follow its id; UpdateHat handles the separate
        // _hatDatas list.
        SetAllActive(f.HatModels, f.id == current);
    }
}

void PlayerSkinController::UpdateHat() {
    if (!_gameSaveManager) return;
    const GameSaveData& save = _gameSaveManager->GameSaveData;
    // The id is used twice: as an index into the saved list and as the id matched against
    // _hatDatas. The range tests come first in the && chain, so the list is not indexed with a bad
    // value.
    const int current = save.CurrentHatID;
    // A hat id outside the saved list (a damaged save) reads as not worn.
    const bool worn = current >= 0 && static_cast<size_t>(current) < save.HatDataSaves.size() &&
                      save.HatDataSaves[static_cast<size_t>(current)].SkinState == SkinState::Use;
    for (const HatData& h : _hatDatas) SetAllActive(h.Models, worn && h.id == current);
}

void PlayerSkinController::UpdatePlayerMaterial() {
    if (!_gameSaveManager) return;
    const int current = _gameSaveManager->GameSaveData.CurrentMaterialID;
    for (const MaterialData& m : _materialDatas) {
        if (m.id != current) continue;
        // Every body form, worn or not, so a later change of form keeps the material.
        for (const BodyFormData& f : _bodyFormDatas)
            for (const Ref<GameObject>& model : f.BodyFormModels) {
                if (!model) continue;
                // Passing true takes in inactive objects, which the forms not being worn are. Only
                // renderers that sit beside a SkinSurface are repainted, so other parts of a model
                // keep their own material.
                for (SkinSurface* surface : model->GetComponentsInChildren<SkinSurface>(true))
                    if (auto* renderer = surface->gameObject().GetComponent<MeshRenderer>())
                        renderer->SetSharedMaterial(m.Material);
            }
    }
}

// Returns null in three cases: no save manager, no entry with the current id, or an entry whose
// effect reference is empty.
GameObject* PlayerSkinController::GetWeaponEffect() const {
    if (!_gameSaveManager) return nullptr;
    const int current = _gameSaveManager->GameSaveData.CurrentWeaponID;
    for (const WeaponData& w : _weaponDatas)
        if (w.id == current) return w._killingEffect.get();
    return nullptr;
}

}  // namespace zb
