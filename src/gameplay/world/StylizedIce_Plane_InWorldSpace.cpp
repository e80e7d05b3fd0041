/*
 * Turns the object's yaw into a correction angle each frame and writes it to the renderer's
 * property block. The block is cleared instead while the material's space value is zero, and again
 * when the component is destroyed.
 */
#include "src/gameplay/world/StylizedIce_Plane_InWorldSpace.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace zb {

void StylizedIce_Plane_InWorldSpace::Awake() {
    spacePropertyId = "SPACE";
    tangentCorrectionPropId = "_TangentCorrection";
}

void StylizedIce_Plane_InWorldSpace::Update() {
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    // The cast drops the fraction, so 0.9 counts as zero too.
    if (static_cast<int>(renderer->sharedMaterial()->GetFloat(spacePropertyId)) == 0) {
        renderer->propertyBlock().Clear();
        return;
    }
    const float yaw = transform().eulerAngles().y;
    // The result is in radians: a base of 1 and a yaw of 90 degrees cancel to about 0.
    const float correction = tangentBaseCorrection * 1.5707964f - yaw * 0.017453292f;
    if (!mpb) {
        mpb.emplace();
        mpb->SetFloat(tangentCorrectionPropId, correction);
        // The first write replaces the renderer's whole block; later frames change this one value.
        renderer->propertyBlock() = *mpb;
        return;
    }
    // Every frame: write the one value in place rather than copy the block (no allocation).
    mpb->SetFloat(tangentCorrectionPropId, correction);
    renderer->propertyBlock().SetFloat(tangentCorrectionPropId, correction);
}

void StylizedIce_Plane_InWorldSpace::OnDestroy() {
    if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) renderer->propertyBlock().Clear();
}

}  // namespace zb
