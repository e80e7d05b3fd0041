/*
 * Creates the three offer screens under the root and ties the menu's wheel button to the wheel.
 */
#include "src/meta/offers/OffersFeature.h"

#include "engine/scene/GameObject.h"
#include "src/meta/offers/FortuneWheel.h"
#include "src/meta/offers/ReviewScreen.h"
#include "src/meta/offers/TryScreen.h"
#include "src/ui/MainMenuScreen.h"

namespace zb::offers {

void BuildScreens(UiFactory& ui, Transform& root) {
    FortuneWheel::Build(ui, root);
    ReviewScreen::Build(ui, root);
    TryScreen::Build(ui, root);
}

void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu) {
    BuildScreens(ui, root);
    // The lookup must follow BuildScreens, which creates the wheel; the button then tests its Ref
    // on each press.
    Ref<FortuneWheel> wheel = root.gameObject().GetComponentInChildren<FortuneWheel>(true);
    menu.RegisterButton(MainMenuButton::FortuneWheel, [wheel] {
        if (wheel) wheel->Open();
    });
}

}  // namespace zb::offers
