/*
 * Drives a CameraBrain frame by frame through a small World and checks which VirtualCamera is live
 * and what pose and lens the scene's Camera ends up with. A test creates views, calls Update once
 * so that one becomes live, then changes priorities or enabled flags and updates again to see the
 * switch. Time passes only through the dt handed to Update, apart from the test that installs a
 * brain into a FrameLoop. That first Update matters: the first view is cut to, so a blend can be
 * observed only after some view is already live.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

// The brain is handed just the world, so the fixture puts one tagged camera into the scene and
// keeps a pointer to it for reading the result.
class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        GameObject& c = scene.CreateGameObject("Main Camera");
        c.tag = "MainCamera";
        camera = &c.AddComponent<Camera>();
    }
    // Views are added in call order, which matters for ties: with equal priorities the one
    // activated last wins. The default field of view of 60 lets tests that ignore the lens leave
    // it out.
    VirtualCamera& View(int priority, Vec3 at = {}, float fov = 60) {
        GameObject& g = scene.CreateGameObject("View");
        g.transform().localPosition = at;
        auto& v = g.AddComponent<VirtualCamera>();
        v.SetPriority(priority);
        v.lens.fieldOfView = fov;
        return v;
    }
    void Step(float seconds, float dt = 0.02f) {
        // Rounds to the nearest frame count, because a float quotient such as 0.2 / 0.01 can land
        // just under 20 and truncation would then drop a frame. Zero seconds runs no frame at all.
        for (long i = std::lround(seconds / dt); i > 0; --i) brain.Update(world, dt);
    }

    // Must stay above scene, whose initializer calls world.CreateScene; members are initialized in
    // declaration order.
    World world;
    Scene& scene = world.CreateScene("Game");
    Camera* camera = nullptr;
    CameraBrain brain;
};

struct PriorityCase {
    const char* name;
    std::vector<int> priorities;                               // views made in this order
    std::function<void(std::vector<VirtualCamera*>&)> change;  // applied after the first frame
    // Index into priorities, and so into the views in creation order, not a priority value.
    int expectedLive;
};
// Names the case in test names.
void PrintTo(const PriorityCase& c, std::ostream* os) {
    *os << test::TestLabel(c.name);
}

class CameraBrainPriorityTest : public CameraBrainTest, public ::testing::WithParamInterface<PriorityCase> {};

// The first update settles on a live view before the change is applied, so the second one tests a
// handover and not just an initial pick.
TEST_P(CameraBrainPriorityTest, PicksTheLiveView) {
    const auto& p = GetParam();
    std::vector<VirtualCamera*> views;
    for (int pr : p.priorities) views.push_back(&View(pr));
    brain.Update(world, 0.02f);
    // Cases that pass nullptr hold an empty std::function, which tests false here; calling it
    // would throw.
    if (p.change) p.change(views);
    brain.Update(world, 0.02f);
    ASSERT_NE(brain.liveCamera(), nullptr);
    EXPECT_EQ(brain.liveCamera(), views[static_cast<size_t>(p.expectedLive)]) << p.name;
}

// Both views in the tie cases have priority 10, so the outcome rests on activation order alone.
// Setting a priority to the value it already has counts as an activation too, which is why view 0
// wins after SetPriority(10).
INSTANTIATE_TEST_SUITE_P(
    Views, CameraBrainPriorityTest,
    ::testing::Values(
        PriorityCase{"HighestWins", {1, 10, 5}, nullptr, 1},
        PriorityCase{"RaisedPriorityTakesOver", {10, 1}, [](auto& v) { v[1]->SetPriority(11); }, 1},
        PriorityCase{"LoweredPriorityHandsBack", {10, 1}, [](auto& v) { v[0]->SetPriority(0); }, 1},
        PriorityCase{"TieGoesToTheLastActivated", {10, 10}, nullptr, 1},
        PriorityCase{"ReenablingMakesItTheMostRecent",
                     {10, 10},
                     [](auto& v) {
                         v[0]->SetEnabled(false);
                         // Enabling again makes view 0 more recent than view 1, so it wins the tie
                         // at 10 although it was created first.
                         v[0]->SetEnabled(true);
                     },
                     0},
        PriorityCase{"SettingAnEqualPriorityActivates", {10, 10}, [](auto& v) { v[0]->SetPriority(10); }, 0},
        PriorityCase{"DisabledViewsAreIgnored", {1, 10}, [](auto& v) { v[1]->SetEnabled(false); }, 0},
        PriorityCase{
            "InactiveObjectsAreIgnored", {1, 10}, [](auto& v) { v[1]->gameObject().SetActive(false); }, 0},
        PriorityCase{"DestroyedViewsAreIgnored",
                     {1, 10},
                     [](auto& v) { v[1]->gameObject().scene().Destroy(v[1]->gameObject()); },
                     0}),
    [](const auto& info) { return std::string(info.param.name); });

// With no earlier view to blend from, the pose and lens must be taken over in full on the very
// first update.
TEST_F(CameraBrainTest, FirstViewIsCutToAndDrivesTheCamera) {
    auto& a = View(10, {1, 2, 3}, 45);
    a.transform().SetLocalEulerAngles({20, 10, 0});
    brain.Update(world, 0.02f);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_EQ(camera->transform().position(), (Vec3{1, 2, 3}));
    // Compares by angle with a small tolerance, since a rotation passed through floating-point
    // math need not match bit for bit.
    EXPECT_LT(Quat::Angle(camera->transform().rotation(), a.transform().rotation()), 1e-3f);
    EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 45);
}

// A switch eases from the old view to the new one over the blend time: symmetric, slow at both
// ends, and exactly on the new view once the time is up.
TEST_F(CameraBrainTest, SwitchBlendsWithEaseInOutOverTheBlendTime) {
    auto& a = View(10, {0, 0, 0}, 40);
    auto& b = View(1, {10, 0, 0}, 80);
    brain.Update(world, 0.02f);
    b.SetPriority(20);
    // The zero-length frame starts the blend at progress 0, so the times stepped below count from
    // the switch itself.
    brain.Update(world, 0.0f);  // switch frame, no time passes
    ASSERT_TRUE(brain.isBlending());
    EXPECT_NEAR(camera->transform().position().x, 0.0f, 1e-4f);

    // Each call advances the blend further, so the calls add up. The views sit at x = 0 and x =
    // 10, so x / 10 is the eased progress from 0 to 1.
    auto progressAt = [&](float t) {
        Step(t, 0.01f);
        return camera->transform().position().x / 10.0f;
    };
    float quarter = progressAt(0.2f);  // 0.2 s of 0.8
    float half = progressAt(0.2f);     // 0.4 s
    float threeQ = progressAt(0.2f);   // 0.6 s
    EXPECT_LT(quarter, 0.25f) << "eases in";
    EXPECT_GT(quarter, 0.0f);
    EXPECT_NEAR(half, 0.5f, 0.02f);
    EXPECT_GT(threeQ, 0.75f) << "eases out";
    // The lens goes from 40 to 80 with the same eased weight as the position: at a weight of 0.5
    // it would be 60.
    EXPECT_NEAR(camera->lens.fieldOfView, 40 + 40 * threeQ, 0.01f) << "lens blends with the position";
    EXPECT_TRUE(brain.isBlending());
    // Brings the total to 0.6 + 0.21 = 0.81 s, one frame past the 0.8 s blend, so summed rounding
    // errors in dt cannot leave it unfinished.
    Step(0.21f, 0.01f);
    EXPECT_FALSE(brain.isBlending());
    // Exact equality is intended: a finished blend must sit on the new view, not merely close to
    // it.
    EXPECT_EQ(camera->transform().position(), b.transform().position());
    EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 80);
    (void)a;
}

struct BlendTimeCase {
    float blendTime;
    // Seconds stepped after the switch frame. The finishing cases go 0.01 s past the blend time to
    // absorb rounding.
    float after;
    bool stillBlending;
};
// Names the case in test names.
void PrintTo(const BlendTimeCase& c, std::ostream* os) {
    *os << test::Label("blend_", c.blendTime, "_after_", c.after);
}

class CameraBrainBlendTimeTest : public CameraBrainTest,
                                 public ::testing::WithParamInterface<BlendTimeCase> {};

TEST_P(CameraBrainBlendTimeTest, BlendTimeIsSettable) {
    const auto& p = GetParam();
    brain.SetBlendTime(p.blendTime);
    View(10, {0, 0, 0});
    auto& b = View(1, {10, 0, 0});
    brain.Update(world, 0.02f);
    b.SetPriority(20);
    // For a blend time of 0 this frame has to do the whole cut, because the Step(0) that follows
    // runs no updates.
    brain.Update(world, 0.0f);
    Step(p.after, 0.01f);
    EXPECT_EQ(brain.isBlending(), p.stillBlending);
    if (!p.stillBlending) {
        EXPECT_NEAR(camera->transform().position().x, 10.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Times, CameraBrainBlendTimeTest,
                         ::testing::Values(BlendTimeCase{0.0f, 0.0f, false},  // zero cuts
                                           BlendTimeCase{0.8f, 0.7f, true}, BlendTimeCase{0.8f, 0.81f, false},
                                           BlendTimeCase{2.0f, 1.0f, true},
                                           BlendTimeCase{2.0f, 2.01f, false}));

// At 0.4 s of 0.8 the camera is about halfway, near x = 5, when the third view takes over.
// Starting the new blend from either of the first two views would make it jump by about 5 units.
TEST_F(CameraBrainTest, InterruptedBlendContinuesFromWhereTheCameraIs) {
    View(10, {0, 0, 0});
    auto& b = View(1, {10, 0, 0});
    auto& c = View(1, {0, 10, 0});
    brain.Update(world, 0.02f);
    b.SetPriority(20);
    brain.Update(world, 0.0f);
    Step(0.4f, 0.01f);
    Vec3 before = camera->transform().position();
    c.SetPriority(30);
    brain.Update(world, 0.01f);
    EXPECT_LT(Vec3::Distance(camera->transform().position(), before), 0.05f) << "no jump on a second switch";
    // The second switch gets a full blend of its own: 0.01 + 0.81 = 0.82 s is past 0.8 s.
    Step(0.81f, 0.01f);
    EXPECT_EQ(camera->transform().position(), c.transform().position());
}

TEST_F(CameraBrainTest, InstalledBrainBlendsInScaledTimeUnlessToldOtherwise) {
    for (bool ignoreTimeScale : {false, true}) {
        World w;
        Scene& s = w.CreateScene("Game");
        s.CreateGameObject("Cam").AddComponent<Camera>();
        FrameLoop loop(w);
        CameraBrain installed({.defaultBlendTime = 0.8f, .ignoreTimeScale = ignoreTimeScale});
        installed.Install(w, loop);
        EXPECT_EQ(w.services().TryResolve<CameraBrain>(), &installed);
        auto& a = s.CreateGameObject("A").AddComponent<VirtualCamera>();
        a.SetPriority(10);
        auto& b = s.CreateGameObject("B").AddComponent<VirtualCamera>();
        b.SetPriority(1);
        // Makes view A live first, so that raising B afterwards starts a blend and not the initial
        // cut.
        loop.Step(1.0f / 60);
        b.SetPriority(20);
        w.time().timeScale = 0.3f;
        loop.Run(60, 1.0f / 60);  // one real second
        EXPECT_EQ(installed.isBlending(), !ignoreTimeScale);
        EXPECT_EQ(installed.liveCamera(), &b);
    }
}

// Covers both ways of having no view: none created yet, and the last one disabled. In the second
// case the camera keeps the pose of the view that was live, here (1, 1, 1), while liveCamera goes
// back to null.
TEST_F(CameraBrainTest, WithNoViewsTheCameraStaysPut) {
    camera->transform().localPosition = {4, 5, 6};
    brain.Update(world, 0.02f);
    EXPECT_EQ(camera->transform().position(), (Vec3{4, 5, 6}));
    auto& v = View(10, {1, 1, 1});
    brain.Update(world, 0.02f);
    v.SetEnabled(false);
    brain.Update(world, 0.02f);
    EXPECT_EQ(camera->transform().position(), (Vec3{1, 1, 1}));
    EXPECT_EQ(brain.liveCamera(), nullptr);
}

}  // namespace
}  // namespace zb
