/*
 * Checks the Camera's projection math and the choice of a world's main camera. Points are
 * projected to a 540 by 960 screen, cast back as rays, and pushed through the view and projection
 * matrices, in perspective and orthographic mode alike. Cameras come from one helper that places
 * and aims them, and the scene outlives them within a test.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/camera/Camera.h"
#include "engine/scene/World.h"
#include "tests/support/TestLabel.h"

namespace zb {
namespace {

class CameraTest : public ::testing::Test {
protected:
    // The position is set before LookAt because the direction to the target depends on where the
    // camera stands.
    Camera& MakeCamera(Vec3 at, Vec3 lookAt) {
        GameObject& g = scene.CreateGameObject("Cam");
        g.transform().localPosition = at;
        g.transform().LookAt(lookAt);
        return g.AddComponent<Camera>();
    }
    World world;
    Scene& scene = world.CreateScene("Game");
    Vec2 screen{540, 960};
};

struct ScreenCase {
    const char* name;
    Vec3 world;
    // Expected sign of the offset from the screen centre, horizontally here and vertically in up.
    int side;  // -1 left/below, 0 centre, 1 right/above
    int up;
};
// Names the case in test names.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << test::TestLabel(c.name);
}

class CameraScreenTest : public CameraTest, public ::testing::WithParamInterface<ScreenCase> {};

// Camera at the origin looking down +Z: +X must land right of centre and +Y above (a mirrored
// projection would put world-right on the screen's left).
TEST_P(CameraScreenTest, WorldAxesLandOnTheMatchingScreenSides) {
    const auto& p = GetParam();
    for (bool ortho : {false, true}) {
        Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
        cam.SetOrthographic(ortho);
        Vec3 s = cam.WorldToScreenPoint(p.world, screen);
        // Offsets within one pixel of the centre (270, 480) count as centred, so rounding cannot
        // turn the Ahead case into a side.
        auto sign = [](float v) { return v > 1.0f ? 1 : (v < -1.0f ? -1 : 0); };
        EXPECT_EQ(sign(s.x - screen.x / 2), p.side) << p.name << (ortho ? " ortho" : " persp");
        EXPECT_EQ(sign(s.y - screen.y / 2), p.up) << p.name << (ortho ? " ortho" : " persp");
        // The z of a screen point is the distance ahead in world units, 10 in these cases for both
        // projections, not a normalized depth.
        EXPECT_NEAR(s.z, p.world.z, 1e-4f);
        scene.Destroy(cam.gameObject());
        // Destroy alone leaves the removal pending; flushing completes it before the next pass
        // makes its own camera.
        scene.FlushDestroyed();
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, CameraScreenTest,
                         ::testing::Values(ScreenCase{"Ahead", {0, 0, 10}, 0, 0},
                                           ScreenCase{"Right", {2, 0, 10}, 1, 0},
                                           ScreenCase{"Left", {-2, 0, 10}, -1, 0},
                                           ScreenCase{"Up", {0, 2, 10}, 0, 1},
                                           ScreenCase{"DownLeft", {-1, -1, 10}, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Projects a point, casts a ray back through the resulting pixel and measures how far that ray
// passes from the point. The camera is off-axis and tilted, so an error in either direction of the
// mapping would show.
TEST_F(CameraTest, ScreenPointRayHitsThePointItCameFrom) {
    Camera& cam = MakeCamera({3, 5, -8}, {0, 1, 0});
    for (bool ortho : {false, true}) {
        cam.SetOrthographic(ortho);
        Vec3 target{1.5f, 0.5f, 2.0f};
        Vec3 s = cam.WorldToScreenPoint(target, screen);
        CameraRay ray = cam.ScreenPointToRay({s.x, s.y}, screen);
        // Closest approach of the ray to the target.
        Vec3 toTarget = target - ray.origin;
        // The dot product is the distance along the ray only if its direction has unit length, so
        // this also relies on ScreenPointToRay normalizing it.
        Vec3 closest = ray.origin + ray.direction * Vec3::Dot(toTarget, ray.direction);
        EXPECT_LT(Vec3::Distance(closest, target), 1e-3f) << (ortho ? "ortho" : "persp");
    }
}

TEST_F(CameraTest, ProjectionMapsNearAndFarToTheDepthRange) {
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam.lens.nearClip = 0.5f;
    cam.lens.farClip = 200.0f;
    for (bool ortho : {false, true}) {
        cam.SetOrthographic(ortho);
        // The argument is width over height: 540 / 960 = 0.5625. The view matrix stands on the
        // right because it is applied to the point first.
        Mat4 vp = cam.ProjectionMatrix(0.5625f) * cam.ViewMatrix();
        // Depth runs from -1 at the near plane to +1 at the far plane, the OpenGL convention.
        EXPECT_NEAR(vp.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-4f);
        EXPECT_NEAR(vp.MultiplyPoint({0, 0, 200.0f}).z, 1.0f, 1e-3f);
    }
}

// An untagged camera serves as a fallback, a tagged one takes precedence over it, and disabling
// the tagged one brings the fallback back. An empty world gives null.
TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    Camera& first = MakeCamera({0, 0, 0}, {0, 0, 1});
    Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(Camera::Main(world), &first);
    tagged.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(world), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &first);
}

}  // namespace
}  // namespace zb
