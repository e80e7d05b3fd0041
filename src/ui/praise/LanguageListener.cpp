/*
 * Holds at most one language callback at a time, with an id of 0 meaning that nothing is
 * registered.
 */
#include "src/ui/praise/LanguageListener.h"

#include "engine/scene/World.h"
#include "engine/text/Localization.h"

namespace zb {

Localization* LanguageListener::Listen(const World& world, std::function<void()> onChange) {
    // The old callback has to go before the table pointer and id are overwritten.
    Stop();
    _localization = world.services().TryResolve<Localization>();
    if (_localization) _id = _localization->AddLanguageChangedListener(std::move(onChange));
    return _localization;
}

void LanguageListener::Stop() {
    if (_localization && _id) _localization->RemoveLanguageChangedListener(_id);
    _localization = nullptr;
    _id = 0;
}

}  // namespace zb
