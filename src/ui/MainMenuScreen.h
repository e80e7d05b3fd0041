#pragma once
#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class AudioSourceManager;
class GameSaveManager;
class LocalizedText;
class ShopService;
class UiFactory;
class UIScale;

/// The screen between levels, over the game world: the level number and the movement hint (a
/// finger swinging over "hold to play"). The first touch on the joystick below it starts the
/// level. The shop buttons and their tutorials join it with the shops.
class MainMenuScreen : public BaseMenuScreen {
public:
    Ref<LocalizedText> _levelText;
    Ref<GameObject> _moveTutor;
    Ref<GameObject> _moveTutorFinger;
    Ref<UIScale> _levelUIScale;

    /// Builds the screen (hidden) under `parent`; its settings button and panel are added by
    /// the caller under the returned screen's object.
    static MainMenuScreen& Build(UiFactory& ui, Transform& parent);

    void Construct(GameSaveManager* gameSaveManager, ShopService* shopService, AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;
    /// The base wake-up, then the level-loaded handler.
    void Awake() override;
    /// Starts the finger's swing.
    void Start() override;
    void Open() override;

    /// The level number as the player counts it (OverallLevel + 1).
    int CurrentLevel() const;

private:
    void OnLevelLoaded();
    void ShowLevelNumber();

    GameSaveManager* _gameSaveManager = nullptr;
    ShopService* _shopService = nullptr;
    AudioSourceManager* _audioSourceManager = nullptr;
};

}  // namespace zb
