/*
 * Tests how the hero answers the stick, first with the whole body and then with the push formula
 * alone. HeroMovement runs a complete hero on the platform and checks, with generous tolerances,
 * the lift and freeze of a hold, the braking, the facing and the states in which touches do
 * nothing. HandleMoveModel replaces the hero by a single weightless hip, so that one call of
 * HandleMove and one physics step can be compared with computed numbers. Both feed real touches
 * through the joystick, so each Press needs a Release before the next one.
 */
#include <cmath>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/save/PrefKeys.h"
#include "src/ui/FloatingJoystick.h"
#include "tests/gameplay/player_controller/HeroStage.h"

namespace zb::test {
namespace {

bool YFrozen(const Rigidbody& body) {
    // Tests this one flag, so other constraints may be set beside it.
    return HasFlag(body.constraints(), RigidbodyConstraints::FreezePositionY);
}

// Brings a difference of two headings into -180..180. For the "back" case a hip at -179 degrees
// gives -179 - 180 = -359, which becomes 1, the real error.
float WrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

class HeroMovement : public HeroStage {
protected:
    void SetUp() override {
        SetUpScene();
        BuildHero();
        SetState(GameState::Gameplay);
        Simulate(0.5f);  // settle on the platform
    }
};

TEST_F(HeroMovement, CreationMeasuresTheHipHeightAndPutsTheLookAtPointOnTheHip) {
    // The hip is built 1 m above the feet, which stand just clear of the platform.
    EXPECT_NEAR(hero->baseHipHigh(), 1.03f, 0.02f);
    EXPECT_NEAR(Vec3::Distance(hero->LookAtPoint()->position(), HipPosition()), 0.0f, 0.05f);
}

TEST_F(HeroMovement, HoldingLiftsTheHipAboveTheSurfaceAndFreezesItsHeight) {
    Press();
    // With the frame that Press runs this is about 0.17 s, just short of the lift's end; the next
    // wait takes it to about 0.57 s, well past it.
    Simulate(0.15f);
    EXPECT_FALSE(YFrozen(Hip())) << "frozen before the 0.2 s lift ended";
    Simulate(0.4f);
    EXPECT_TRUE(YFrozen(Hip()));
    // The freeze lands a step after the lift's last frame, a few centimetres lower.
    EXPECT_NEAR(HipPosition().y, PlayerController::HipRaiseHeight, 0.08f);
    const float held = HipPosition().y;
    Simulate(1.0f);
    EXPECT_NEAR(HipPosition().y, held, 0.01f) << "the frozen hip holds the body up";
    EXPECT_LT(SpineTilt(), 20.0f) << "the body hangs upright from the lifted hip";
    Release();
    EXPECT_EQ(Hip().constraints(), RigidbodyConstraints::None);
}

TEST_F(HeroMovement, ATapShorterThanTheLiftNeverFreezesButTheLiftStillRunsToItsEnd) {
    const float startY = HipPosition().y;
    Press();
    // Press has already run one frame, so the finger is down for four frames in all.
    Frames(3);  // 0.067 s
    Release();
    float highest = startY;
    // Thirty frames are half a second, longer than the 0.2 s lift, so both the peak and a late
    // freeze would be seen.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_FALSE(YFrozen(Hip())) << "frame " << i;
        highest = std::max(highest, HipPosition().y);
    }
    EXPECT_NEAR(highest, PlayerController::HipRaiseHeight, 0.1f)
        << "the lift tween is not the controller's routine";
}

TEST_F(HeroMovement, AFingerLiftedStopsTheHeroInsteadOfLettingItSlideOn) {
    // How far the hip travels in the 0.5 s after the finger leaves a running hero; `zeroing`
    // false leaves the game state (and so the controller's braking) out of it.
    auto driftAfterRelease = [&](bool zeroing) {
        Press({1, 0});
        Simulate(1.0f);
        EXPECT_GT(Vec3::ProjectOnPlane(Hip().velocity(), Vec3::Up()).Length(), 5.0f) << "not running yet";
        // Leaving gameplay while the finger is still down means the release finds no controller at
        // work, and the hero keeps its momentum.
        if (!zeroing) SetState(GameState::Shop);
        Release();
        const Vec3 at = HipPosition();
        Simulate(0.5f);
        return Vec3::ProjectOnPlane(HipPosition() - at, Vec3::Up()).Length();
    };
    const float stopped = driftAfterRelease(true);
    // The second run gets a new hero, so both start from the same pose and at rest.
    scene.Destroy(hero->gameObject());
    Frames(1);
    BuildHero();
    SetState(GameState::Gameplay);
    Simulate(0.5f);
    const float sliding = driftAfterRelease(false);
    EXPECT_LT(stopped, 1.2f);
    // The comparison shows that braking does the stopping: a slide of 3 m, for instance, would
    // allow at most 1.05 m with it.
    EXPECT_LT(stopped, 0.35f * sliding) << "stopped " << stopped << " m, sliding " << sliding << " m";
}

struct FacingCase {
    const char* what;
    Vec2 axes;
    float yaw;  // degrees from +Z toward +X
};

TEST_F(HeroMovement, TheHipJointTurnsTheBodyToTheStickAndMovesItThatWay) {
    const FacingCase cases[] = {
        {"right", {1, 0}, 90},
        {"back", {0, -1}, 180},
        {"forward left", {-0.7071f, 0.7071f}, -45},
    };
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, because the hero runs on from where the last case left it.
        const Vec3 from = HipPosition();
        Press(c.axes);
        Simulate(1.0f);
        EXPECT_NEAR(WrapDegrees(HipYaw() - c.yaw), 0.0f, 15.0f);
        EXPECT_LT(SpineTilt(), 25.0f);
        const Vec3 moved = Vec3::ProjectOnPlane(HipPosition() - from, Vec3::Up());
        // The stick's y becomes world z, so pushing up on the screen runs toward +Z.
        const Vec3 wanted = Vec3{c.axes.x, 0, c.axes.y}.Normalized();
        EXPECT_GT(Vec3::Dot(moved, wanted), 2.0f) << "moved " << moved.x << ", " << moved.z;
        // `wanted` has length 1, so this is the sideways part of the movement. Under half of the
        // total means the course is within 30 degrees of the stick.
        EXPECT_LT(Vec3::Cross(moved, wanted).Length(), 0.5f * moved.Length());
        Release();
        Simulate(0.3f);
    }
}

TEST_F(HeroMovement, ACentredStickWhileHoldingBrakesAndFacesForward) {
    Press({1, 0});
    Simulate(1.0f);
    const float running = Vec3::ProjectOnPlane(Hip().velocity(), Vec3::Up()).Length();
    // The finger goes back to its landing point but stays down, so this is braking during a hold
    // and not the stop after a release.
    Steer({0, 0});
    float last = running;
    for (int i = 0; i < 6; ++i) {
        // Six steps of ten frames. Comparing each with the one before catches a push that returns
        // for a moment, which the final speed alone would hide.
        Simulate(1.0f / 6);
        const float now = Vec3::ProjectOnPlane(Hip().velocity(), Vec3::Up()).Length();
        EXPECT_LT(now, last) << "speed rose while braking, step " << i;
        last = now;
    }
    EXPECT_LT(last, 0.6f * running);
    EXPECT_NEAR(WrapDegrees(HipYaw()), 0.0f, 15.0f);
    EXPECT_EQ(hero->moveDirection(), Vec3{});
}

TEST_F(HeroMovement, TouchesTheInterfaceTakesAreNotTheHeros) {
    GameObject& canvas = joystick->gameObject().transform().parent()->gameObject();
    GameObject& go = scene.CreateGameObject("Button", &canvas.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.sizeDelta = {400, 400};
    go.AddComponent<Image>();
    go.AddComponent<Button>();
    Frames(1);
    Press();  // lands on the button, at the screen centre
    Simulate(0.6f);
    EXPECT_FALSE(YFrozen(Hip()));
    // Still at standing height: the touch did not start the lift either.
    EXPECT_NEAR(HipPosition().y, 1.03f, 0.1f);
}

TEST_F(HeroMovement, NothingHappensOutsideGameplay) {
    // (In the main menu the joystick's first touch would start the level.)
    SetState(GameState::Shop);
    Press({1, 0});
    Simulate(1.0f);
    EXPECT_FALSE(YFrozen(Hip()));
    // The hero was built at the origin, so its horizontal position is also the distance it has
    // drifted.
    EXPECT_LT(Vec3::ProjectOnPlane(HipPosition(), Vec3::Up()).Length(), 0.2f);
}

TEST_F(HeroMovement, InTheShopTheLookAtPointMovesToTheDisplaySpot) {
    SetState(GameState::Shop);
    Frames(1);
    EXPECT_EQ(hero->LookAtPoint()->position(), PlayerController::ShopLookAtPoint);
    SetState(GameState::MainMenu);
    Frames(1);
    // Checked after leaving the shop, so the point must return to the hip and not stay at the
    // display spot.
    EXPECT_NEAR(Vec3::Distance(hero->LookAtPoint()->position(), HipPosition()), 0.0f, 1e-4f);
}

// The movement model on a bare hip: no gravity, no limbs, one step of the push at a time.
class HandleMoveModel : public HeroStage {
protected:
    void SetUp() override {
        SetUpScene();
        scene.Instantiate(
            "BareHero",
            [&](GameObject& root) {
                GameObject& hip = scene.CreateGameObject("Hip", &root.transform());
                // High above the platform, so no contact disturbs the computed velocities.
                hip.transform().localPosition = {0, 20, 0};
                // A mass of 10 turns an impulse of 30 into 3 m/s. Gravity is off so that it adds
                // nothing to the vertical speed.
                body = &hip.AddComponent<Rigidbody>(
                    RigidbodySettings{.mass = 10, .useGravity = false, .angularDrag = 0});
                hip.AddComponent<SphereCollider>(0.2f);
                // A free joint with no drive: it only carries the facing target.
                joint = &hip.AddComponent<ConfigurableJoint>(JointSettings{.xMotion = JointMotion::Free,
                                                                           .yMotion = JointMotion::Free,
                                                                           .zMotion = JointMotion::Free});
                controller = &root.AddComponent<PlayerController>();
                // No PlayerBuilder runs here, so the references it would supply are set by hand,
                // before the first frame wakes the controller.
                controller->_hipRigidbody = body;
                controller->_hipJoint = joint;
                controller->SetHipTransform(hip.transform());
                // Each table gets a single row with factor 1, so starting the level leaves the
                // speed at the 15 the cases below count on.
                for (UpgradeData* table : {&controller->upgradeSpeedData, &controller->upgradeAttackData,
                                           &controller->upgradeHpData})
                    table->datas = {Data{.level = 1, .num = 1.0f}};
            },
            nullptr, &scope);
        Frames(1);
        SetState(GameState::Gameplay);
    }

    /// The hip's velocity after one step of HandleMove from velocity `u`.
    Vec3 StepFrom(const Vec3& u) {
        // Set after Press has run its frames, so whatever speed those gave the hip is replaced.
        // The push is then called once by hand and applied by exactly one step.
        body->SetVelocity(u);
        controller->HandleMove();
        stage.physics().Step(0.02f);
        return body->velocity();
    }

    Rigidbody* body = nullptr;
    ConfigurableJoint* joint = nullptr;
    PlayerController* controller = nullptr;
};

struct PushCase {
    const char* what;
    Vec2 axes;
    Vec3 u;
    Vec3 impulse;  // 2F - u, with k = min(|15 (15 - |u|) / 15|, 15)
};

TEST_F(HandleMoveModel, TheImpulseIsTwiceThePushMinusTheDrift) {
    // Worked through for the diagonal: |u| = 7.5 gives k = 15 * 7.5 / 15 = 7.5, so 2F is 15 along
    // the stick, and subtracting u leaves (9, 0, 4.5). At 30 the gain is |15 * -15 / 15| = 15 and
    // 2 * 15 - 30 is 0. In the falling case |u| leaves out the vertical speed: counting the 6
    // would give k = 9 and a push of 18, not 30.
    const PushCase cases[] = {
        {"from rest the gain is the acceleration", {1, 0}, {}, {30, 0, 0}},
        {"at top speed the push is zero", {1, 0}, {15, 0, 0}, {-15, 0, 0}},
        {"past top speed the push grows again", {1, 0}, {30, 0, 0}, {0, 0, 0}},
        {"a centred stick only brakes", {0, 0}, {4, 0, -3}, {-4, 0, 3}},
        {"vertical speed is not braked", {0, 1}, {0, -6, 0}, {0, 0, 30}},
        {"half speed, diagonal", {0.6f, 0.8f}, {0, 0, 7.5f}, {0.6f * 15, 0, 0.8f * 15 - 7.5f}},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.what);
        Press(c.axes);
        const Vec3 after = StepFrom(c.u);
        const Vec3 expected = c.u + c.impulse / body->mass();
        EXPECT_NEAR(after.x, expected.x, 0.05f);
        EXPECT_NEAR(after.y, expected.y, 0.05f);
        EXPECT_NEAR(after.z, expected.z, 0.05f);
        Release();
    }
}

TEST_F(HandleMoveModel, ASpeedScaledToNothingOnlyBrakes) {
    PrefKeys::SpeedRate.Set(prefs, 0);  // out of range, from a damaged preference file
    SetState(GameState::Gameplay);      // starts the level again: the speed is rescaled
    // The gain divides by this speed, so zero is the value that could turn the push into NaN.
    ASSERT_EQ(controller->moveSpeed(), 0.0f);
    Press({1, 0});
    const Vec3 after = StepFrom({5, 0, 0});
    // With no push left only the drift term acts: 5 - 5 / 10 = 4.5 m/s. A NaN in x would fail this
    // comparison too.
    EXPECT_NEAR(after.x, 5.0f - 5.0f / body->mass(), 0.05f);
    EXPECT_FALSE(std::isnan(after.y));
    Release();
}

TEST_F(HandleMoveModel, FacingIsTheStickAngleAboutTheVerticalAndCentredFacesForward) {
    const FacingCase cases[] = {{"right", {1, 0}, 90}, {"back", {0, -1}, 180}, {"centred", {0, 0}, 0}};
    for (const FacingCase& c : cases) {
        SCOPED_TRACE(c.what);
        Press(c.axes);
        controller->HandleMove();
        const Quat target = joint->targetRotation();
        // The joint's target turns the opposite way to the body: a stick to the right, yaw 90,
        // needs a target of -90 about Y. With the sign reversed the hero would face left.
        EXPECT_NEAR(Quat::Angle(target, Quat::Euler(0, -c.yaw, 0)), 0.0f, 0.5f);
        EXPECT_EQ(controller->moveDirection(), (Vec3{c.axes.x, 0, c.axes.y}));
        Release();
    }
}

}  // namespace
}  // namespace zb::test
