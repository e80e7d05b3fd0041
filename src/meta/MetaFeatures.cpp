#include "src/meta/MetaFeatures.h"

namespace zb {

void MetaFeatures::Install(UiFactory& ui, Transform& root, MainMenuScreen& menu) {
    // One line per feature: <feature>::Install(ui, root, menu);
    (void)ui;
    (void)root;
    (void)menu;
}

}  // namespace zb
