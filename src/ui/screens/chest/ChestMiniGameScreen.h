#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class ChestMiniGameController;
class Container;
class GameSaveManager;
class Transform;
class UiFactory;

/// The chest room, opened instead of the level-complete screen when a level ends with three
/// keys: the best-prize card on top, the key row, nine chests and the free-keys, reject and
/// continue buttons. Its rules are the ChestMiniGameController's.
class ChestMiniGameScreen : public BaseMenuScreen {
public:
    static constexpr int ChestCount = 9;

    GameSaveManager* _gameSaveManager = nullptr;
    /// Found among the screen's children at Awake.
    Ref<ChestMiniGameController> _chestMiniGameController;

    /// Builds the room (hidden; widgets, open and close lists, controller, this screen) under
    /// `parent`, the switchboard's object, and gives the controller the award lists of
    /// data/catalogues/rewards.json. Call it while the interface is instantiated, so everything
    /// is injected before it wakes.
    static ChestMiniGameScreen& Build(UiFactory& ui, Transform& parent);

    void Construct(GameSaveManager* gameSaveManager);
    void Inject(const Container& container) override;
    /// The base wake-up, then finds the controller.
    void Awake() override;
    /// The base open, then the controller's OnScreenOpen.
    void Open() override;
    using BaseMenuScreen::Close;
    /// Bus Reset: the room closes.
    void Reset() override;

    ChestMiniGameController* controller() const { return _chestMiniGameController.get(); }
    // What a player (or the bot) presses.
    std::vector<Button*> chestButtons() const;
    Button* rewardButton() const;
    Button* rejectButton() const;
    Button* continueButton() const;
};

}  // namespace zb
