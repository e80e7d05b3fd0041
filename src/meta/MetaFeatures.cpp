#include "src/meta/MetaFeatures.h"

#include "src/meta/daily/DailyFeature.h"
#include "src/meta/offers/OffersFeature.h"
#include "src/meta/packs/PacksFeature.h"
#include "src/meta/shops/ShopsFeature.h"
#include "src/meta/town/TownFeature.h"
#include "src/meta/upgrades/UpgradeFeature.h"

namespace zb {

void MetaFeatures::Install(UiFactory& ui, Transform& root, MainMenuScreen& menu) {
    // One line per feature: <feature>::Install(ui, root, menu);
    upgrades::Install(ui, root, menu);
    shops::Install(ui, root, menu);
    packs::Install(ui, root, menu);
    offers::Install(ui, root, menu);
    town::Install(ui, root, menu);
    // Last, so the popup that opens by itself draws over the other screens.
    daily::Install(ui, root, menu);
}

}  // namespace zb
