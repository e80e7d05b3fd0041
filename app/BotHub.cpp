#include "app/BotHub.h"

#include "app/BotLookup.h"
#include "app/BotScreens.h"
#include "src/ui/MainMenuScreen.h"

namespace zb {

bool BotHub::Step(BotScreens& screens, BotFinger& finger) {
    MainMenuScreen* menu = FindKept(_world, _menu, true);
    if (!menu || !menu->Opened() || !menu->TutorialRunning()) return false;
    for (MainMenuButton slot : {MainMenuButton::Upgrade, MainMenuButton::SkinShop, MainMenuButton::Meta})
        if (menu->IsRegistered(slot) && screens.Tap(finger, menu->ButtonOf(slot))) return true;
    return false;
}

}  // namespace zb
