/*
 * Moves a target over different ground and checks where the mover settles: on walkable ground
 * within reach below the target, otherwise at the target itself. One mover serves all the cases in
 * turn, so each also shows that it leaves its former place.
 */
#include "src/gameplay/collectibles/FxMover.h"
#include "tests/gameplay/collectibles/CollectiblesStage.h"

namespace zb::test {
namespace {

class FxMoverTest : public CollectiblesStage {};

TEST_F(FxMoverTest, SitsOnTheWalkableGroundUnderItsTargetOrAtTheTargetWhereThereIsNone) {
    // Plain (untagged) ground beside the platform.
    game.CreateGameObject("Rock").AddComponent<BoxCollider>(Vec3{10, 1, 10},
                                                            ColliderSettings{.center = {40, -0.5f, 0}});
    GameObject& target = game.CreateGameObject("Hip");
    auto& mover = game.CreateGameObject("GroundFx").AddComponent<FxMover>();
    mover._target = &target;
    struct Case {
        Vec3 target, expected;
    };
    // The platform top is at y = 0, so a target at 3 is within the ray and one at 6 is not. The
    // rock's top is at 0 too, but it lacks the platform's tag.
    const Case cases[] = {
        {{2, 3, 1}, {2, 0, 1}},    // over the platform
        {{2, 6, 1}, {2, 6, 1}},    // too high for the 5 m ray
        {{40, 2, 0}, {40, 2, 0}},  // over ground that is not walkable
        {{-3, 0.5f, 4}, {-3, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.x + c.target.y);
        target.transform().SetPosition(c.target);
        Frames(2);
        const Vec3 at = mover.transform().position();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-2f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-3f);
    }
}

}  // namespace
}  // namespace zb::test
