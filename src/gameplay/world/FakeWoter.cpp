#include "src/gameplay/world/FakeWoter.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace zb {

void FakeWoter::Update() {
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    // Offsets from the game's clock, not accumulated, so they never drift.
    const float t = static_cast<float>(time().time);
    renderer->material().mainTextureOffset = {t * Scrollx, t * Scrolly};
}

}  // namespace zb
