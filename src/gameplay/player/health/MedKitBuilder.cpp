#include "src/gameplay/player/health/MedKitBuilder.h"

#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/GameLayers.h"
#include "src/gameplay/player/health/MedKit.h"

namespace zb {
namespace {

constexpr float kHover = 0.55f;  // m from the platform's top to the case's centre
constexpr Vec3 kCase{0.75f, 0.5f, 0.55f};
constexpr float kArm = 0.36f, kBar = 0.13f, kPaint = 0.02f;  // the cross: length, width, thickness
// From the platform's top to 3 m up: the hero's hip is lifted 1.5 m above the surface.
constexpr Vec3 kTriggerSize{1.4f, 3.0f, 1.4f};
constexpr Vec3 kTriggerCentre{0.0f, 1.5f - kHover, 0.0f};

void Part(GameObject& kit, const std::string& name, const std::shared_ptr<Material>& material,
          const Vec3& position, const Vec3& scale) {
    GameObject& go = kit.scene().CreateGameObject(name, &kit.transform());
    go.layer = kit.layer;
    go.transform().localPosition = position;
    go.transform().localScale = scale;
    go.AddComponent<MeshRenderer>(PrimitiveType::Box, material);
}

}  // namespace

GameObject* BuildMedKit(GameObject& stage, const Vec3& localPosition) {
    GameObject& kit = stage.scene().CreateGameObject("MedKit", &stage.transform());
    kit.layer = GameLayers::Item;
    kit.transform().localPosition = localPosition + Vec3{0.0f, kHover, 0.0f};

    auto white = Material::Lit(Color{0.95f, 0.95f, 0.93f, 1.0f}, "MedKitCase");
    auto red = Material::Lit(Color{0.88f, 0.1f, 0.12f, 1.0f}, "MedKitCross");
    Part(kit, "Case", white, {}, kCase);
    // A cross on the front, the back and the top, so one shows whichever way it has spun.
    for (float side : {-1.0f, 1.0f}) {
        const float z = side * (kCase.z + kPaint) * 0.5f;
        Part(kit, "CrossUp", red, {0.0f, 0.0f, z}, {kBar, kArm, kPaint});
        Part(kit, "CrossAcross", red, {0.0f, 0.0f, z}, {kArm, kBar, kPaint});
    }
    const float top = (kCase.y + kPaint) * 0.5f;
    Part(kit, "CrossAlong", red, {0.0f, top, 0.0f}, {kBar, kPaint, kArm});
    Part(kit, "CrossAcross", red, {0.0f, top, 0.0f}, {kArm, kPaint, kBar});

    kit.AddComponent<BoxCollider>(kTriggerSize,
                                  ColliderSettings{.center = kTriggerCentre, .isTrigger = true});
    kit.AddComponent<MedKit>();
    return &kit;
}

}  // namespace zb
