#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

/// Switches the in-scene advertising objects (billboards in a level) on or off when created:
/// on only when this activator allows it and the remote switch `InSceneAds` is 1.
class InSceneAdActivator : public Component {
public:
    bool isActivate = true;
    /// The in-scene banner components; each is activated with its object.
    std::vector<Ref<Component>> inSceneBanners;
    /// The in-scene video components.
    std::vector<Ref<Component>> inSceneVideos;

    void Awake() override;
    /// Turns every in-scene ad object and component on or off.
    void SetAll(bool on);
};

}  // namespace zb
