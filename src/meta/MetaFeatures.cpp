#include "src/meta/MetaFeatures.h"

#include "src/meta/town/TownFeature.h"

namespace zb {

void MetaFeatures::Install(UiFactory& ui, Transform& root, MainMenuScreen& menu) {
    // One line per feature: <feature>::Install(ui, root, menu);
    town::Install(ui, root, menu);
}

}  // namespace zb
