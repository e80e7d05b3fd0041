/*
 * Declares the pack screen, which Build creates and wires and which afterwards refreshes its cards
 * on each Open.
 */
#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "src/meta/packs/InAppProductIds.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class Button;
class InAppButton;
class Text;
class Transform;
class UiFactory;

/// The pack screen: the seven packs earned by videos.
class InAppScreen : public BaseMenuScreen {
public:
    Ref<Text> dailyCoins;
    Ref<Text> dailyGems;
    // In layout order: coins, gems, all skins, then the sets as SkinSets::All lists them.
    std::vector<Ref<InAppButton>> appList;
    Ref<Button> _closeButton;

    static InAppScreen& Build(UiFactory& ui, Transform& parent);

    void Awake() override;
    void Open() override;
    using BaseMenuScreen::Close;
    void Close() override;
    InAppButton* ButtonOf(InAppProductIds product) const;
};

}  // namespace zb
