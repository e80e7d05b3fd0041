#include "src/meta/MetaFeatures.h"

#include "src/meta/daily/DailyFeature.h"

namespace zb {

void MetaFeatures::Install(UiFactory& ui, Transform& root, MainMenuScreen& menu) {
    // One line per feature: <feature>::Install(ui, root, menu);
    daily::Install(ui, root, menu);
}

}  // namespace zb
