/*
 * Loads the humanoid definition and the animation clips once, in the constructor, and builds
 * ragdolls from them on request. The ragdolls share one clip set, while each call passes its own
 * pose, start state and hip setting.
 */
#include "src/gameplay/player/testing/RagdollStage.h"

#include <cstdlib>

#include "engine/anim/AnimationClipSet.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"

namespace zb {

std::string RagdollStage::DefaultAssetsDir() {
    // The second test makes a variable that is set but blank count as unset.
    if (const char* env = std::getenv("ZB_ASSETS"); env && *env) return env;
    return ZB_SOURCE_DATA_DIR;
}

RagdollStage::RagdollStage(std::string assetsDir, PhysicsSettings settings) : PhysicsScene(settings) {
    if (assetsDir.empty()) assetsDir = DefaultAssetsDir();
    auto def = CharacterDefinition::LoadFile(assetsDir + "/characters/Humanoid.json");
    ZB_ASSERT(def.ok(), def.error);
    // Taken only after the assertion, since a failed load has no value to move from.
    _definition = std::move(*def.value);
    auto clips = AnimationClipSet::LoadDirectory(assetsDir + "/animations");
    ZB_ASSERT(clips.ok(), clips.error);
    _clips = *clips.value;
}

GameObject& RagdollStage::CreatePlatform(float size) {
    GameObject& floor = CreateFloor(0.0f, size, 1.0f);
    floor.tag = "SurfaceToMove";
    return floor;
}

CharacterParts RagdollStage::CreateRagdoll(const Vec3& position, const std::string& state, bool holdHip,
                                           float yaw) {
    CharacterBuildOptions o;
    o.position = position + Vec3{0, 0.03f, 0};  // feet just clear of the ground
    o.yaw = yaw;
    o.clips = _clips;
    o.initialState = state;
    CharacterParts parts = BuildCharacter(scene(), _definition, o);
    // This has to follow BuildCharacter, which creates the hip's rigidbody.
    if (holdHip) parts.hipRigidbody->SetKinematic(true);
    return parts;
}

}  // namespace zb
