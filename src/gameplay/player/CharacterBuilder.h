#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "src/gameplay/player/CharacterDefinition.h"

namespace zb {

class AnimationClipSet;
class Animator;
class ConfigurableJoint;
class GameObject;
class Rigidbody;
class Scene;
class Transform;

/// Where and how to place one character.
struct CharacterBuildOptions {
    std::string name = "Character";
    Vec3 position{};         ///< of the character root; the limbs keep their data offsets
    float yaw = 0.0f;        ///< degrees about +Y
    int layer = 0;           ///< physics layer of every physical limb
    int collisionGroup = 0;  ///< non-zero: the limbs ignore each other (0 picks a fresh group)
    std::shared_ptr<const AnimationClipSet> clips;
    std::string initialState = "TPose";
};

/// The pieces of a built character.
struct CharacterParts {
    GameObject* root = nullptr;
    GameObject* physicalBody = nullptr;  ///< holds SetupPhysicalBody; the limbs hang below it
    GameObject* animatedBody = nullptr;  ///< holds Skeleton and Animator
    Transform* hip = nullptr;
    Rigidbody* hipRigidbody = nullptr;
    ConfigurableJoint* hipJoint = nullptr;
    Animator* animator = nullptr;
    GameObject* weapon = nullptr;
    std::vector<Rigidbody*> limbs;       ///< in data order
    std::vector<GameObject*> skinParts;  ///< in data order, on the animated body
};

/// Builds a character from its data: the physical ragdoll (bodies, colliders, joints, CopyLimb
/// on every limb but the root), the same-named animated skeleton, then runs
/// SetupPhysicalBody::Setup to wire them. The root limb's joint holds it to the world (its drive
/// keeps it upright and turns it to face its target).
CharacterParts BuildCharacter(Scene& scene, const CharacterDefinition& def,
                              const CharacterBuildOptions& options);

}  // namespace zb
