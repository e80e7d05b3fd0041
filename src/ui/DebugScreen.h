#pragma once
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class ContentLoader;
class GameSaveManager;
class UiFactory;

/// A developer panel: currency grants and level steps. Not reachable from the normal interface.
class DebugScreen : public BaseMenuScreen {
public:
    double amountOfAddedGold = 10000;
    double amountOfAddedGem = 500;

    /// Builds the (hidden) panel under `parent`.
    static DebugScreen& Build(UiFactory& ui, Transform& parent);

    void Construct(GameSaveManager* gameSaveManager, ContentLoader* contentLoader);
    void Inject(const Container& container) override;

    void AddCoins();
    void AddGems();
    void SkipLevel();
    void ReturnLevel();
    void RestartButton();

private:
    void LoadLevel();

    GameSaveManager* _gameSaveManager = nullptr;
    ContentLoader* _contentLoader = nullptr;
};

}  // namespace zb
