/*
 * Builds the daily reward popup under the root; the menu goes unused.
 */
#include "src/meta/daily/DailyFeature.h"

#include "src/meta/daily/DailyRewardScreen.h"

namespace zb::daily {

void Install(UiFactory& ui, Transform& root, MainMenuScreen& /*menu*/) { DailyRewardScreen::Build(ui, root); }

}  // namespace zb::daily
