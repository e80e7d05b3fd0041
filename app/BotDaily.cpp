#include "app/BotDaily.h"

#include "app/BotLookup.h"
#include "app/BotScreens.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "src/meta/daily/DailyRewardScreen.h"
#include "src/ui/RewardButton.h"

namespace zb {

bool BotDaily::Pending() {
    DailyRewardScreen* popup = FindKept(_world, _popup, true);
    return popup && popup->Opened();
}

bool BotDaily::Step(BotScreens& screens, BotFinger& finger) {
    if (!Pending()) return false;
    DailyRewardScreen* popup = _popup.get();
    Button* multiply = popup->_rewardButton ? popup->_rewardButton->Button.get() : nullptr;
    // The multiply button is only up (active, popped in) when a video is ready.
    return screens.Tap(finger, popup->_claimButton.get()) || screens.Tap(finger, multiply) ||
           screens.Tap(finger, popup->_rejectButton.get());
}

}  // namespace zb
