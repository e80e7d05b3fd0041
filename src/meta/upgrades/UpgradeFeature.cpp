#include "src/meta/upgrades/UpgradeFeature.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "src/meta/upgrades/UpgradeUI.h"
#include "src/ui/MainMenuScreen.h"
#include "src/ui/UIFacade.h"

namespace zb::upgrades {

void Install(UiFactory& ui, Transform& root, MainMenuScreen& menu) {
    UpgradeUI::Build(ui, root);
    // The switchboard joins the interface after the screens; it is looked up when the button is pressed.
    Ref<GameObject> interfaceRoot = &root.gameObject();
    menu.RegisterButton(MainMenuButton::Upgrade, [interfaceRoot] {
        if (UIFacade* facade = interfaceRoot ? UIFacade::Above(interfaceRoot->transform()) : nullptr)
            facade->ShowUpgrade();
    });
}

}  // namespace zb::upgrades
