#pragma once
#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class GameSaveManager;
class Transform;
class UiFactory;

/// The rating prompt: shown at the menu of the second level while its flag is still 1; either
/// mark clears the flag for good, and a good mark hands over to the store's review flow.
class ReviewScreen : public BaseMenuScreen {
public:
    GameSaveManager* _gameSaveManager = nullptr;
    Ref<Button> _goodButton;
    Ref<Button> _badButton;

    static ReviewScreen& Build(UiFactory& ui, Transform& parent);

    void Construct(GameSaveManager* gameSaveManager);
    void Inject(const Container& container) override;
    void Awake() override;
    void OnDestroy() override;

    void SetGoodMark();
    void SetBadMark();
    void CheckShowReviewScreenCondition();
    bool isEnableToShow() const;
};

}  // namespace zb
