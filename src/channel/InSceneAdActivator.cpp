/*
 * Applies one on/off decision, taken in Awake, to the in-scene advertising components and their
 * objects.
 */
#include "src/channel/InSceneAdActivator.h"

#include "engine/scene/GameObject.h"
#include "src/core/RemoteConfigs.h"

namespace zb {

void InSceneAdActivator::Awake() {
    SetAll(isActivate && RemoteConfigs::InSceneAds == 1);
}

void InSceneAdActivator::SetAll(bool on) {
    for (auto* list : {&inSceneBanners, &inSceneVideos})
        for (Ref<Component>& c : *list) {
            // Entries may be unassigned or already destroyed; they are skipped.
            if (!c) continue;
            c->gameObject().SetActive(on);
            c->SetEnabled(on);
        }
}

}  // namespace zb
