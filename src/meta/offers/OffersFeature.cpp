#include "src/meta/offers/OffersFeature.h"

#include "src/meta/offers/FortuneWheel.h"
#include "src/meta/offers/ReviewScreen.h"
#include "src/meta/offers/TryScreen.h"

namespace zb::offers {

void BuildScreens(UiFactory& ui, Transform& root) {
    FortuneWheel::Build(ui, root);
    ReviewScreen::Build(ui, root);
    TryScreen::Build(ui, root);
}

}  // namespace zb::offers
