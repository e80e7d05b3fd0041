/*
 * Turns a character description into scene objects: a root, an animated skeleton with its skin
 * parts, a matching tree of physical limbs, the weapon, and last a wiring pass that pairs the two
 * trees by limb name. Each tree is built in one walk over the limb list, looking a parent up among
 * the limbs already made, so the list must hold parents before children. The result holds plain
 * pointers to the created objects.
 */
#include "src/gameplay/player/CharacterBuilder.h"

#include <atomic>

#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "src/gameplay/player/CopyLimb.h"
#include "src/gameplay/player/SetupPhysicalBody.h"

namespace zb {
namespace {

void AddCollider(GameObject& go, const CharacterDefinition::Collider& c) {
    ColliderSettings s{.center = c.center};
    switch (c.shape) {
        case ColliderShape::Kind::Box:
            go.AddComponent<BoxCollider>(c.size, s);
            break;
        case ColliderShape::Kind::Sphere:
            go.AddComponent<SphereCollider>(c.radius, s);
            break;
        default:
            // The direction is held as 0, 1 or 2 for x, y or z, so this cast relies on the
            // collider's enum keeping that order.
            go.AddComponent<CapsuleCollider>(c.radius, c.height,
                                             static_cast<CapsuleCollider::Direction>(c.direction), s);
            break;
    }
}

int FreshGroup() {
    // Per process, well away from groups a level might pick by hand.
    static std::atomic<int> next{1 << 20};
    // fetch_add returns the value before the increment, so the first call gives 1048576 and the
    // next 1048577, distinct even across threads.
    return next.fetch_add(1);
}

}  // namespace

CharacterParts BuildCharacter(Scene& scene, const CharacterDefinition& def,
                              const CharacterBuildOptions& options) {
    CharacterParts parts;
    GameObject& root = scene.CreateGameObject(options.name);
    root.transform().localPosition = options.position;
    root.transform().localRotation = Quat::Euler(0, options.yaw, 0);
    parts.root = &root;
    const int group = options.collisionGroup != 0 ? options.collisionGroup : FreshGroup();

    // Animated skeleton first, so the physical limbs can be wired to it.
    GameObject& anim = scene.CreateGameObject("AnimatedBody", &root.transform());
    parts.animatedBody = &anim;
    std::vector<Transform*> bones;
    for (const auto& limb : def.limbs) {
        Transform* parent = &anim.transform();
        // bones[i] and def.limbs[i] describe the same limb, and the bound stops at the limbs made
        // so far. No match, as with the root's empty parent name, leaves the body object as
        // parent.
        for (size_t i = 0; i < bones.size(); ++i)
            if (def.limbs[i].name == limb.parent) parent = bones[i];
        GameObject& bone = scene.CreateGameObject(limb.name, parent);
        bone.transform().localPosition = limb.position;
        bones.push_back(&bone.transform());
    }
    for (const auto& part : def.skinParts) {
        // This search also walks skin parts hung earlier, so a part named like a limb could be
        // found in its place; the parser refuses such names.
        Transform* bone = SetupPhysicalBody::FindInChild(&anim.transform(), part.limb);
        GameObject& go = scene.CreateGameObject(part.name, bone);
        go.transform().localPosition = part.position;
        parts.skinParts.push_back(&go);
    }
    anim.AddComponent<Skeleton>();
    parts.animator = &anim.AddComponent<Animator>(options.clips);

    GameObject& physical = scene.CreateGameObject("PhysicalBody", &root.transform());
    parts.physicalBody = &physical;
    std::vector<Transform*> limbs;
    for (size_t i = 0; i < def.limbs.size(); ++i) {
        const auto& limb = def.limbs[i];
        Transform* parent = &physical.transform();
        for (size_t k = 0; k < limbs.size(); ++k)
            if (def.limbs[k].name == limb.parent) parent = limbs[k];
        GameObject& go = scene.CreateGameObject(limb.name, parent);
        go.layer = options.layer;
        go.transform().localPosition = limb.position;
        auto& rb = go.AddComponent<Rigidbody>(RigidbodySettings{
            .mass = limb.mass, .angularDrag = 0.05f, .sleepingAllowed = false, .collisionGroup = group});
        AddCollider(go, limb.collider);
        auto& joint = go.AddComponent<ConfigurableJoint>(limb.joint);
        // The root limb gets no CopyLimb, so Setup, which visits only CopyLimbs, leaves its joint
        // unconnected to any other limb.
        if (i == 0) {
            parts.hip = &go.transform();
            parts.hipRigidbody = &rb;
            parts.hipJoint = &joint;
        } else {
            go.AddComponent<CopyLimb>();
        }
        limbs.push_back(&go.transform());
        parts.limbs.push_back(&rb);
    }
    for (size_t k = 0; k < def.limbs.size(); ++k)
        if (def.limbs[k].name == def.weapon.limb) {
            GameObject& w = scene.CreateGameObject(def.weapon.name, limbs[k]);
            w.layer = options.layer;
            w.transform().localPosition = def.weapon.position;
            AddCollider(w, def.weapon.collider);
            parts.weapon = &w;
        }

    auto& setup = physical.AddComponent<SetupPhysicalBody>();
    setup.SetAnimatedBody(&anim.transform());
    // Must come after all limbs and bones exist and after SetAnimatedBody, since without an
    // animated body every target lookup yields null.
    setup.Setup();
    if (!options.initialState.empty() && options.clips) parts.animator->Play(options.initialState);
    return parts;
}

}  // namespace zb
