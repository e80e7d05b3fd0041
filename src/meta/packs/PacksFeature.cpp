/*
 * Creates the pack screen once, up front; the menu callback keeps a Ref and opens the screen only
 * while it exists.
 */
#include "src/meta/packs/PacksFeature.h"

#include "engine/scene/Ref.h"
#include "src/meta/packs/InAppScreen.h"
#include "src/ui/MainMenuScreen.h"

namespace zb::packs {

void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu) {
    Ref<InAppScreen> screen = &InAppScreen::Build(ui, root);
    menu.RegisterButton(MainMenuButton::InAppShop, [screen] {
        if (screen) screen->Open();
    });
}

}  // namespace zb::packs
