/*
 * Checks how a physical body is tied to its animated copy: which body each joint connects to,
 * which bone each limb follows and what rotation the joint is then asked for. The wiring test
 * inspects a complete ragdoll, while the search helpers and the limb copying are tested on small
 * hand-built hierarchies. Names link the two bodies, so the order in which the search visits
 * children decides which bone is found.
 */
#include <gtest/gtest.h>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "src/gameplay/player/CopyLimb.h"
#include "src/gameplay/player/SetupPhysicalBody.h"
#include "src/gameplay/player/testing/RagdollStage.h"

namespace zb {
namespace {

TEST(SetupPhysicalBodyTest, WiresEveryLimbToItsParentBodyAndItsAnimatedTwin) {
    RagdollStage stage;
    CharacterParts parts = stage.CreateRagdoll({0, 0, 0});
    int wired = 0;
    for (Rigidbody* rb : parts.limbs) {
        auto* copy = rb->gameObject().GetComponent<CopyLimb>();
        // The hip is the exception to the wiring: it has no parent body to connect to, and its
        // joint with no connected body is anchored to the world.
        if (rb == parts.hipRigidbody) {
            EXPECT_EQ(copy, nullptr) << "the hip's joint is the controller's";
            EXPECT_EQ(parts.hipJoint->connectedBody(), nullptr) << "the hip is held to the world";
            continue;
        }
        ASSERT_NE(copy, nullptr) << rb->gameObject().name;
        EXPECT_EQ(copy->ConfigurableJoint(), rb->gameObject().GetComponent<ConfigurableJoint>());
        // Looks at the direct parent only, so each limb must hang immediately under the body it is
        // jointed to.
        Rigidbody* parentBody = rb->transform().parent()->gameObject().GetComponent<Rigidbody>();
        EXPECT_EQ(copy->ConfigurableJoint()->connectedBody(), parentBody) << rb->gameObject().name;
        ASSERT_NE(copy->TargetLimb(), nullptr);
        EXPECT_EQ(copy->TargetLimb()->gameObject().name, rb->gameObject().name);
        // The twin has the same name as the limb, so the name alone could match the limb itself.
        // This makes sure the target lies in the animated hierarchy.
        EXPECT_TRUE(copy->TargetLimb()->IsChildOf(parts.animatedBody->transform()));
        ++wired;
    }
    // Eleven limbs less the hip. The count keeps the loop from passing on an empty or shortened
    // limb list.
    EXPECT_EQ(wired, 10);
}

TEST(SetupPhysicalBodyTest, FindInChildTestsEachChildBeforeDescending) {
    World world;
    Scene& scene = world.CreateScene("S");
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& a = scene.CreateGameObject("A", &root.transform());
    GameObject& deep = scene.CreateGameObject("X", &a.transform());
    GameObject& b = scene.CreateGameObject("B", &root.transform());
    scene.CreateGameObject("X", &root.transform());  // a later direct child
    GameObject& y = scene.CreateGameObject("Y", &b.transform());
    // The search goes fully into A before it looks at A's siblings, so the X under A wins over the
    // X directly under the root. A breadth-first search would return the other one.
    EXPECT_EQ(SetupPhysicalBody::FindInChild(&root.transform(), "X"), &deep.transform());
    EXPECT_EQ(SetupPhysicalBody::FindInChild(&root.transform(), "Y"), &y.transform());
    // The starting transform is not a candidate itself, only what lies below it.
    EXPECT_EQ(SetupPhysicalBody::FindInChild(&root.transform(), "Root"), nullptr);
    EXPECT_EQ(SetupPhysicalBody::FindInChild(nullptr, "X"), nullptr);
}

TEST(SetupPhysicalBodyTest, FindRigidbodyInParentWalksUpToTheRoot) {
    RagdollStage stage;
    GameObject& top = stage.scene().CreateGameObject("Top");
    auto& rb = top.AddComponent<Rigidbody>();
    GameObject& mid = stage.scene().CreateGameObject("Mid", &top.transform());
    GameObject& leaf = stage.scene().CreateGameObject("Leaf", &mid.transform());
    // Mid has no body, so the search must continue past it to Top.
    EXPECT_EQ(SetupPhysicalBody::FindRigidbodyInParent(&leaf.transform()), &rb);
    EXPECT_EQ(SetupPhysicalBody::FindRigidbodyInParent(nullptr), nullptr);
    GameObject& lone = stage.scene().CreateGameObject("Lone");
    EXPECT_EQ(SetupPhysicalBody::FindRigidbodyInParent(&lone.transform()), nullptr);
}

TEST(CopyLimbTest, TargetIsInverseAnimatedLocalTimesStartRotation) {
    RagdollStage stage;
    GameObject& anim = stage.scene().CreateGameObject("AnimArm");
    GameObject& limb = stage.scene().CreateGameObject("Arm");
    // Set before the copying component is wired, since this rotation is what it must remember as
    // the start.
    limb.transform().localRotation = Quat::Euler(0, 0, 20);
    limb.AddComponent<Rigidbody>();
    auto& joint = limb.AddComponent<ConfigurableJoint>();
    auto& copy = limb.AddComponent<CopyLimb>();
    copy.SetConfigurableJoint(&joint);
    copy.SetTargetLimb(&anim.transform());
    limb.transform().localRotation = Quat::Euler(0, 0, 50);  // later moves do not change the start
    anim.transform().localRotation = Quat::Euler(30, 0, -60);
    stage.Simulate(0.05f);  // a few physics steps
    // The inverse of the animated rotation comes first and the order matters, as these rotations
    // do not commute. With an animated rotation of identity the target is just the start rotation
    // of 20 degrees about Z.
    Quat expected = Quat::Inverse(Quat::Euler(30, 0, -60)) * Quat::Euler(0, 0, 20);
    EXPECT_LT(Quat::Angle(joint.targetRotation(), expected), 0.1f);
    EXPECT_LT(Quat::Angle(copy.startRotation(), Quat::Euler(0, 0, 20)), 0.1f);

    // No target: the joint keeps whatever target it had.
    copy.SetTargetLimb(nullptr);
    joint.SetTargetRotation(Quat::Euler(0, 45, 0));
    stage.Simulate(0.05f);
    EXPECT_LT(Quat::Angle(joint.targetRotation(), Quat::Euler(0, 45, 0)), 0.1f);
}

}  // namespace
}  // namespace zb
