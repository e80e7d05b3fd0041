// One fixed physics step of N humanoid ragdolls on a platform (a third standing, a third
// walking, a third pushed into the crowd), through our layer and, for the overhead ratio, the
// same scene built directly in Bullet. Raw Bullet headers are allowed here and only here.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/anim/AnimationClipSet.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletAllocator.h"
#include "engine/physics/detail/DriveConstraint.h"
#include "src/gameplay/player/testing/RagdollStage.h"

namespace zb {
namespace {

constexpr float kDt = 0.02f;
constexpr float kSpacing = 1.1f;
constexpr float kPush = 250.0f;  // N toward the centre on every third hip

// Start of one ragdoll, shared by the engine run and the raw runs so that both time the same
// crowd.
struct Placement {
    Vec3 position;
    float yaw;
    const char* state;
    bool pushed;
};

// Fills a square grid row by row, centred on the origin when full. For n = 13 the side is
// ceil(3.61) = 4, and i = 5 lands in column 1, row 1: x = z = (1 - 1.5) * 1.1 = -0.55, with yaw 5
// * 47 = 235 and, as 5 % 3 = 2, the fighting clip and a push.
std::vector<Placement> Layout(int n) {
    std::vector<Placement> out;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    for (int i = 0; i < n; ++i) {
        float x = (i % side - (side - 1) * 0.5f) * kSpacing;
        // Integer division on purpose: it gives the row.
        float z = (i / side - (side - 1) * 0.5f) * kSpacing;
        static const char* kStates[] = {"Idle2", "Walking1", "Fight1"};
        out.push_back({{x, 0.03f, z}, static_cast<float>((i * 47) % 360), kStates[i % 3], i % 3 == 2});
    }
    return out;
}

// A horizontal force of fixed size whatever the distance: from (3, y, 4) it is (-150, 0, -200). A
// point on the centre has no direction to normalise, so it is pushed along +x.
Vec3 PushToCentre(const Vec3& p) {
    Vec3 d{-p.x, 0, -p.z};
    return d.SqrLength() > 1e-6f ? d.Normalized() * kPush : Vec3{kPush, 0, 0};
}

void BM_RagdollStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RagdollStage stage;
    stage.CreatePlatform(40.0f);
    std::vector<Transform*> hips;
    for (const Placement& p : Layout(n)) {
        CharacterParts parts = stage.CreateRagdoll(p.position, p.state, false, p.yaw);
        hips.push_back(parts.hip);
        if (p.pushed) parts.hip->gameObject().AddComponent<ConstantForce>(PushToCentre(p.position));
    }
    // One frame of exactly one fixed step: FixedUpdate (limb copying), the physics step with its
    // reports, then the animators' Update.
    for (int i = 0; i < 50; ++i) stage.loop().Step(kDt);
    // The 50 steps before this, one second of game time, let the ragdolls land and the crowd form
    // before timing starts.
    for (auto _ : state) stage.loop().Step(kDt);
    float hip = 0;
    for (Transform* t : hips) hip += t->position().y;
    // The mean hip height shows whether the ragdolls still stand; the raw runs report it as well,
    // so the scenes can be compared.
    state.counters["hipY"] = hip / static_cast<float>(hips.size());
    state.counters["bodies"] = stage.physics().stats().bodies;
    state.counters["pairs"] = stage.physics().stats().touchingPairs;
}
// A fixed count, so every repetition (and the raw run) times the same 4 s of the same scene.
BENCHMARK(BM_RagdollStep)->Arg(1)->Arg(13)->Arg(40)->Arg(100)->Iterations(200)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// The same scene in Bullet alone: same shapes, masses, joints, drive rows and filtering; the
// targets are sampled straight from the clips.

struct RawFilter : btOverlapFilterCallback {
    // Takes the place of Bullet's own group and mask test. Limbs of one character share a user
    // index and pass through each other (1 and 1), while two characters collide (1 and 2). The
    // ground keeps Bullet's default of -1, which matches no character, so every limb can touch it.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        auto* oa = static_cast<btCollisionObject*>(a->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(b->m_clientObject);
        if (oa->isStaticOrKinematicObject() && ob->isStaticOrKinematicObject()) return false;
        return oa->getUserIndex() == 0 || oa->getUserIndex() != ob->getUserIndex();
    }
};

// Borrowed pointers to what RawScene owns. One of `drive` and `motor` is set, depending on the
// set-up; `track` stays null for the root, which follows no clip.
struct RawLimb {
    btRigidBody* body = nullptr;
    btRigidBody* parent = nullptr;
    const AnimationClip::Track* track = nullptr;
    detail::DriveConstraint* drive = nullptr;
    btGeneric6DofSpring2Constraint* motor = nullptr;  // the naive set-up: servos on a 6-DoF joint
    Quat axes{};                                      // joint frame in the limb's space
};

// Euler angles of a rotation as the 6-DoF constraint (XYZ order) reads them.
btVector3 EulerXyz(const Quat& q) {
    btMatrix3x3 m(btQuaternion(q.x, q.y, q.z, q.w));
    // Rounding can push the sine slightly past 1, where asin would return NaN. As an example, 30
    // degrees about Y gives m[0][2] = 0.5 and an angle of 0.524.
    float sy = std::clamp(static_cast<float>(m[0][2]), -1.0f, 1.0f);
    return btVector3(std::atan2(-m[1][2], m[2][2]), std::asin(sy), std::atan2(-m[0][1], m[0][0]));
}

// Owns a Bullet world and all that is put in it. The world comes after the four parts it is built
// from, so it is destroyed before them, but the shapes, objects and constraints come after it and
// are destroyed first. They must therefore be taken out of the world before the scene goes, as
// RunRaw does.
struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    RawFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    // The limbs stand in the order of the definition, the root first; a zero `push` means none.
    struct Character {
        const AnimationClip* clip;
        std::vector<RawLimb> limbs;
        btVector3 push;
    };
    std::vector<Character> characters;
    float time = 0;
    bool naive = false;

    btCollisionShape* Shape(const CharacterDefinition::Collider& c) {
        btCollisionShape* s;
        if (c.shape == ColliderShape::Kind::Box) {
            auto* box = new btBoxShape(btVector3(c.size.x, c.size.y, c.size.z) * 0.5f);
            // Keeps the collision margin small on thin boxes: a smallest side of 0.2 gives 0.025,
            // and from 0.32 up the cap of 0.04 holds.
            box->setMargin(std::min(0.04f, std::min({c.size.x, c.size.y, c.size.z}) * 0.125f));
            s = box;
        } else if (c.shape == ColliderShape::Kind::Sphere) {
            s = new btSphereShape(c.radius);
        } else {
            // Bullet wants the length between the cap centres, not the full height: height 0.4 and
            // radius 0.1 leave 0.2. A height below two radii becomes 0, which is a sphere.
            float cyl = std::max(0.0f, c.height - 2 * c.radius);
            s = c.direction == 0   ? static_cast<btCollisionShape*>(new btCapsuleShapeX(c.radius, cyl))
                : c.direction == 2 ? static_cast<btCollisionShape*>(new btCapsuleShapeZ(c.radius, cyl))
                                   : static_cast<btCollisionShape*>(new btCapsuleShape(c.radius, cyl));
        }
        // The scene keeps the shape alive, as Bullet's bodies and compounds only borrow it.
        shapes.emplace_back(s);
        return s;
    }

    explicit RawScene(bool naiveSetup) : naive(naiveSetup) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Bounds are then refreshed for active objects only, so the resting ground costs nothing
        // here.
        world.setForceUpdateAllAabbs(false);
        // Half extents: a 40 by 40 slab like the platform of the engine run, lowered by 0.5 so
        // that its top lies at y = 0.
        auto* ground = new btBoxShape(btVector3(20, 0.5f, 20));
        shapes.emplace_back(ground);
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(ground);
        obj->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        obj->setFriction(0.6f);
        world.addCollisionObject(obj.get());
        objects.push_back(std::move(obj));
    }

    // Builds the limbs in definition order, each as a body at its T pose with a joint and a drive,
    // or a motorised joint, to its parent. `group` must differ between characters and not be 0, or
    // the filter would mix up who may collide.
    void AddCharacter(const CharacterDefinition& def, const AnimationClipSet& clips, const Placement& p,
                      int group) {
        Character ch;
        ch.clip = clips.Find(p.state);
        ch.push = p.pushed ? btVector3(PushToCentre(p.position).x, 0, PushToCentre(p.position).z)
                           : btVector3(0, 0, 0);
        const Quat rootRot = Quat::Euler(0, p.yaw, 0);
        std::vector<Vec3> pivots;  // world pivot of each limb (T pose, rotations = rootRot)
        for (size_t i = 0; i < def.limbs.size(); ++i) {
            const auto& limb = def.limbs[i];
            Vec3 pivot = p.position + rootRot * limb.position;
            size_t parentIndex = 0;
            // Only earlier limbs are searched, so a parent must be listed before its children. A
            // limb whose parent is not found is joined to limb 0 and placed from the character's
            // own position.
            for (size_t k = 0; k < i; ++k)
                if (def.limbs[k].name == limb.parent) {
                    parentIndex = k;
                    pivot = pivots[k] + rootRot * limb.position;
                }
            pivots.push_back(pivot);
            btCollisionShape* shape = Shape(limb.collider);
            Vec3 com = limb.collider.center;
            btVector3 inertia;
            if (def.weapon.limb == limb.name) {
                // Forearm and weapon as one compound, centre weighted by volume as our layer does.
                auto* compound = new btCompoundShape(true, 2);
                shapes.emplace_back(compound);
                btCollisionShape* w = Shape(def.weapon.collider);
                Vec3 wc = def.weapon.position + def.weapon.collider.center;
                // Volume of the bounding box, so a capsule counts as the box around it.
                auto vol = [](btCollisionShape* s) {
                    btVector3 mn, mx;
                    s->getAabb(btTransform::getIdentity(), mn, mx);
                    btVector3 d = mx - mn;
                    return d.x() * d.y() * d.z();
                };
                float va = vol(shape), vb = vol(w);
                // With volumes 3 and 1 the common centre lies a quarter of the way from the
                // forearm's collider to the weapon's.
                com = (limb.collider.center * va + wc * vb) / (va + vb);
                // Bullet takes a body's origin as its centre of mass, so both children are shifted
                // to put that centre at the origin.
                Vec3 a = limb.collider.center - com, b = wc - com;
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(a.x, a.y, a.z)),
                                        shape);
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(b.x, b.y, b.z)),
                                        w);
                inertia = btVector3(0, 0, 0);
                // The mass is split by volume and each part's inertia is moved to the common
                // centre by the parallel axis rule: 1 kg at offset (0.3, 0, 0) adds (0, 0.09,
                // 0.09). Asking the compound itself would give the inertia of its bounding box.
                for (auto [s, off, v] : {std::tuple{shape, a, va}, std::tuple{w, b, vb}}) {
                    float m = limb.mass * v / (va + vb);
                    btVector3 li;
                    s->calculateLocalInertia(m, li);
                    btVector3 o2(off.x * off.x, off.y * off.y, off.z * off.z);
                    inertia += li + btVector3(o2.y() + o2.z(), o2.x() + o2.z(), o2.x() + o2.y()) * m;
                }
                shape = compound;
            } else {
                shape->calculateLocalInertia(limb.mass, inertia);
            }
            // The body sits at its centre of mass and not at the joint, which is why the pivot is
            // converted into body space further down.
            Vec3 wcom = pivot + rootRot * com;
            btRigidBody::btRigidBodyConstructionInfo ci(limb.mass, nullptr, shape, inertia);
            auto* body = new btRigidBody(ci);
            body->setWorldTransform(btTransform(btQuaternion(rootRot.x, rootRot.y, rootRot.z, rootRot.w),
                                                btVector3(wcom.x, wcom.y, wcom.z)));
            // Bullet scales the spin by (1 - damping)^dt, so this value makes it decay as
            // exp(-0.05 t), whatever the step length.
            body->setDamping(0, 1.0f - std::exp(-0.05f));
            body->setFriction(0.6f);
            body->setUserIndex(group);
            // Sleeping bodies would drop out of the step and make a resting crowd look cheap.
            body->setActivationState(DISABLE_DEACTIVATION);
            objects.emplace_back(body);
            world.addRigidBody(body);

            RawLimb rl;
            rl.body = body;
            const JointSettings& s = limb.joint;
            btRigidBody& fixed = btTypedConstraint::getFixedBody();
            // The root hangs on Bullet's fixed body, whose transform is the identity, so its joint
            // and drive work in world space.
            btRigidBody* parent = i == 0 ? &fixed : ch.limbs[parentIndex].body;
            rl.parent = i == 0 ? nullptr : parent;
            rl.track = i == 0 ? nullptr : ch.clip->FindTrack(limb.name);
            btTransform tp = parent->getWorldTransform();
            btTransform tb = body->getWorldTransform();
            btVector3 wp(pivot.x, pivot.y, pivot.z);
            // The same world pivot seen from both bodies; if the two disagreed, the joint would
            // pull the limbs together with a jerk on the first step.
            btVector3 inB = tb.inverse() * wp, inA = tp.inverse() * wp;
            // Makes three perpendicular axes even when the secondary axis is slanted: (1, 0, 0)
            // with (0.5, 1, 0) gives z = (0, 0, 1) and y = (0, 1, 0). The two given axes must not
            // be parallel, as their cross product would be zero.
            Vec3 x = s.axis.Normalized(), z = Vec3::Cross(x, s.secondaryAxis).Normalized(),
                 y = Vec3::Cross(z, x);
            rl.axes = Quat::LookRotation(z, y);
            btQuaternion ax(rl.axes.x, rl.axes.y, rl.axes.z, rl.axes.w);
            constexpr float kDeg = 0.017453292519943295f;
            auto sixDof = [&]() {
                btTransform fb(ax, inB);
                // Chosen so that both joint frames coincide in the build pose, which makes that
                // pose read as zero on every angle.
                btTransform fa(tp.getRotation().inverse() * tb.getRotation() * ax, inA);
                auto* d = new btGeneric6DofSpring2Constraint(*parent, *body, fa, fb, RO_XYZ);
                // In Bullet a lower limit above the upper one, as in (1, -1), frees an axis, and
                // equal limits lock it. `xMotion` decides for all three linear axes.
                for (int a = 0; a < 3; ++a) {
                    if (s.xMotion == JointMotion::Free)
                        d->setLimit(a, 1, -1);
                    else
                        d->setLimit(a, 0, 0);
                }
                auto lim = [&](int a, JointMotion m, float lo, float hi) {
                    if (m == JointMotion::Limited)
                        d->setLimit(a, lo * kDeg, hi * kDeg);
                    else
                        d->setLimit(a, 1, -1);
                };
                // The angle about X has the opposite sign here, so the limits are negated and
                // trade places: -20 to 70 becomes -70 to 20. Step flips the servo target of this
                // axis to match.
                lim(3, s.angularXMotion, -s.highAngularXLimit, -s.lowAngularXLimit);
                lim(4, s.angularYMotion, -s.angularYLimit, s.angularYLimit);
                lim(5, s.angularZMotion, -s.angularZLimit, s.angularZLimit);
                // Share of a limit error corrected in one step: 0.1 rad too far is brought back by
                // 0.08.
                for (int a = 0; a < 6; ++a) d->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, a);
                return d;
            };
            if (naive) {
                // Everything on 6-DoF joints with servo motors, as a first Bullet ragdoll would be.
                auto* d = sixDof();
                for (int a = 3; a < 6; ++a) {
                    d->enableMotor(a, true);
                    d->setServo(a, true);
                    d->setTargetVelocity(a, 10.0f);
                    // Comes to the spring's own number, used here as a cap on the torque.
                    d->setMaxMotorForce(a, 2.0f * s.drive.spring * 0.5f);
                    d->setParam(BT_CONSTRAINT_ERP, 0.8f, a);
                }
                rl.motor = d;
                constraints.emplace_back(d);
                world.addConstraint(d, true);
            } else {
                bool angularFree = s.angularXMotion == JointMotion::Free &&
                                   s.angularYMotion == JointMotion::Free &&
                                   s.angularZMotion == JointMotion::Free;
                bool linearFree = s.xMotion == JointMotion::Free;
                btTypedConstraint* c = nullptr;
                // Picks the cheapest joint that will do: none for a root free on all axes, a ball
                // joint of three solver rows when only the turning is free, and the 6-DoF joint
                // where an angle has limits.
                if (linearFree && angularFree) {
                    // the root: drive only
                } else if (angularFree) {
                    // Body and parent are given in the reverse order of the 6-DoF joint, so the
                    // pivots are swapped with them.
                    c = new btPoint2PointConstraint(*body, *parent, inB, inA);
                    c->setParam(BT_CONSTRAINT_ERP, 0.8f);
                } else {
                    c = sixDof();
                }
                // Still null for a free root, which gets its drive and nothing else.
                if (c) {
                    constraints.emplace_back(c);
                    world.addConstraint(c, true);
                }
                rl.drive = new detail::DriveConstraint(*parent, *body, s.drive);
                // The root is held at its starting yaw in the world. The other goals are relative
                // to the parent and begin at the T pose; a limb without a track stays there, since
                // Step passes it over.
                rl.drive->SetGoal(i == 0 ? btQuaternion(rootRot.x, rootRot.y, rootRot.z, rootRot.w)
                                         : btQuaternion::getIdentity());
                constraints.emplace_back(rl.drive);
                world.addConstraint(rl.drive, false);
            }
            // Added for each limb, so that an index into the definition also finds the limb here,
            // as the parent lookup needs.
            ch.limbs.push_back(rl);
        }
        characters.push_back(std::move(ch));
    }

    // Sets the goals from the clips and applies the pushes before the physics step, so that the
    // step already works toward the current pose.
    void Step() {
        time += kDt;
        for (Character& ch : characters) {
            float t = ch.clip->LocalTime(time);
            // Starts at 1 because the root keeps the goal it was built with.
            for (size_t i = 1; i < ch.limbs.size(); ++i) {
                RawLimb& l = ch.limbs[i];
                if (!l.track) continue;
                Quat q = ch.clip->Sample(*l.track, t);
                if (l.drive) {
                    l.drive->SetGoal(btQuaternion(q.x, q.y, q.z, q.w));
                } else {
                    // Restates the sampled rotation in the joint's own axes, as the motors turn
                    // about those and not about the limb's.
                    btVector3 e = EulerXyz(Quat::Inverse(l.axes) * q * l.axes);
                    l.motor->setServoTarget(3, -e.x());
                    l.motor->setServoTarget(4, e.y());
                    l.motor->setServoTarget(5, e.z());
                }
            }
            // Bullet clears the forces after a step, so the push has to be applied anew each time.
            if (ch.push.length2() > 0) ch.limbs[0].body->applyCentralForce(ch.push);
        }
        // With 0 substeps Bullet advances by exactly the time given in one go, without collecting
        // or interpolating, so one call is one step.
        world.stepSimulation(kDt, 0, kDt);
    }
    float MeanHipHeight() const {
        float sum = 0;
        // Takes limb 0 as the hip and reads its centre of mass, which can lie off the joint pivot.
        for (const Character& ch : characters) sum += ch.limbs[0].body->getCenterOfMassPosition().y();
        return characters.empty() ? 0 : sum / static_cast<float>(characters.size());
    }
};

// Builds the crowd in Bullet alone and times it with the same warm-up and step length as the
// engine run. Missing character data skips the benchmark with an error.
void RunRaw(benchmark::State& state, bool naive) {
    const int n = static_cast<int>(state.range(0));
    detail::InstallBulletAllocator();  // the same allocator as our layer, before any Bullet object
    auto def = CharacterDefinition::LoadFile(RagdollStage::DefaultAssetsDir() + "/characters/Humanoid.json");
    auto clips = AnimationClipSet::LoadDirectory(RagdollStage::DefaultAssetsDir() + "/animations");
    if (!def.ok() || !clips.ok()) {
        state.SkipWithError("character data missing");
        return;
    }
    auto scene = std::make_unique<RawScene>(naive);
    // From 1, as the filter treats index 0 as belonging to no character.
    int group = 1;
    for (const Placement& p : Layout(n)) scene->AddCharacter(*def.value, **clips.value, p, group++);
    for (int i = 0; i < 50; ++i) scene->Step();
    for (auto _ : state) scene->Step();
    // Leaves out the ground, which is no ragdoll limb.
    state.counters["bodies"] = static_cast<double>(scene->world.getNumCollisionObjects() - 1);
    state.counters["hipY"] = scene->MeanHipHeight();
    // Constraints go first, as they refer to the bodies; the scene then frees both without the
    // world still pointing at them.
    for (auto& c : scene->constraints) scene->world.removeConstraint(c.get());
    for (auto& o : scene->objects) scene->world.removeCollisionObject(o.get());
}

// Uses the same drive constraint as the engine's layer, so the gap between the two times is the
// layer's overhead.
void BM_RawBulletRagdollStep(benchmark::State& state) {
    RunRaw(state, false);
}
BENCHMARK(BM_RawBulletRagdollStep)
    ->Arg(1)
    ->Arg(13)
    ->Arg(40)
    ->Arg(100)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// The set-up most first Bullet ragdolls use: 6-DoF joints with servo motors on every axis.
void BM_RawBulletNaiveRagdollStep(benchmark::State& state) {
    RunRaw(state, true);
}
// Sizes and iteration count match the other two benchmarks, so their times can be compared row by
// row.
BENCHMARK(BM_RawBulletNaiveRagdollStep)
    ->Arg(1)
    ->Arg(13)
    ->Arg(40)
    ->Arg(100)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zb
