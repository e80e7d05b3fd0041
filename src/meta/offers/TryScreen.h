#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "src/meta/packs/InAppProductIds.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class GameSaveManager;
class ShopService;
class Transform;
class UiFactory;
class World;

/// The try-skin offer at the start of a level: the game waits while it shows one of the skin sets
/// the player does not own; after a video the hero wears that set for the coming level (not
/// bought: the player's own skins return at the next skin update).
class TryScreen : public BaseMenuScreen {
public:
    static constexpr const char* TryVideo = "coin_mfzs";
    static constexpr float ResumeDelay = 1.5f;  ///< real seconds of pause after the video

    Ref<GameObject> hypepackObj, hellpackObj, girlfriendpackObj, goldenpackObj;
    int curProductIds = 0;  ///< the set on offer (an InAppProductIds value); 0: none
    GameSaveManager* _gameSaveManager = nullptr;
    ShopService* _shopService = nullptr;
    Ref<Button> _watchButton;
    Ref<Button> _skipButton;

    static TryScreen& Build(UiFactory& ui, Transform& parent);

    void Consturct(GameSaveManager* gameSaveManager, ShopService* shopService);
    void Inject(const Container& container) override;

    void Open() override;
    using BaseMenuScreen::Close;
    void Close() override;
    InAppProductIds GetRandomSkin();
    void TryToGetSkin();
    /// The watch button: one video, then the set goes on.
    void ProcessPurchase();
    /// Waits ResumeDelay real seconds, then lets the game run again.
    static Routine OnStart(World& world);

private:
    void Dress();
};

}  // namespace zb
