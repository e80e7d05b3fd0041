/*
 * Lays out a row of characters, one per entry of a pose table, each built by BuildCharacter with
 * its own starting clip. The file-loading overload reads the definition and the clips first, then
 * passes them to the other one, so a load error returns before anything is added to the scene.
 */
#include "src/gameplay/player/RagdollLineup.h"

#include "engine/anim/AnimationClipSet.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"

namespace zb {

std::vector<CharacterParts> BuildRagdollLineup(Scene& scene, const CharacterDefinition& def,
                                               std::shared_ptr<const AnimationClipSet> clips) {
    struct Pose {
        const char* state;
        float phase;  // seconds into the clip, so cycles show mid-motion
    };
    static const Pose kPoses[] = {{"TPose", 0.0f},       {"Idle2", 0.5f},      {"Walking1", 0.25f},
                                  {"Fight1", 0.3f},      {"Dance1", 0.4f},     {"Dance2", 0.6f},
                                  {"HangingIdle", 0.0f}, {"ThrowBomb", 0.45f}, {"BigEnemyAttack", 1.0f}};
    constexpr int kCount = static_cast<int>(sizeof(kPoses) / sizeof(kPoses[0]));
    constexpr float kSpacing = 1.8f;

    GameObject& platform = scene.CreateGameObject("Platform");
    platform.tag = "SurfaceToMove";
    platform.transform().localPosition = {0, -0.5f, 0};
    // Nine poses give a width of 9 * 1.8 + 4 = 20.2, which leaves 2.9 units of floor beyond the
    // outermost roots.
    platform.AddComponent<BoxCollider>(Vec3{kCount * kSpacing + 4.0f, 1.0f, 8.0f});

    std::vector<CharacterParts> out;
    for (int i = 0; i < kCount; ++i) {
        CharacterBuildOptions o;
        o.name = std::string("Ragdoll_") + kPoses[i].state;
        // Centres the row: with nine poses, i = 0 gives x = -7.2, i = 4 gives 0 and i = 8 gives
        // 7.2.
        o.position = {(i - (kCount - 1) * 0.5f) * kSpacing, 0.03f, 0};
        o.clips = clips;
        o.initialState = kPoses[i].state;
        CharacterParts parts = BuildCharacter(scene, def, o);
        // Held by the hip, as the hero is while the finger is down.
        parts.hipRigidbody->SetKinematic(true);
        // BuildCharacter has already started the clip, so this moves on from its beginning.
        if (kPoses[i].phase > 0) parts.animator->Advance(kPoses[i].phase);
        out.push_back(parts);
    }
    return out;
}

std::string BuildRagdollLineup(Scene& scene, const std::string& assetsDir, std::vector<CharacterParts>* out) {
    auto def = CharacterDefinition::LoadFile(assetsDir + "/characters/Humanoid.json");
    if (!def.ok()) return def.error;
    auto clips = AnimationClipSet::LoadDirectory(assetsDir + "/animations");
    if (!clips.ok()) return clips.error;
    auto parts = BuildRagdollLineup(scene, *def.value, *clips.value);
    if (out) *out = std::move(parts);
    return {};
}

}  // namespace zb
