/*
 * Combines five uniform draws into one throw vector. Each horizontal axis is the difference of two
 * draws, so with equal limits of 10 it ranges from -10 to 10 and favours values near zero.
 */
#include "src/gameplay/collectibles/RandomVector3.h"

#include "engine/random/Random.h"

namespace zb {

Vec3 RandomVector3(Random& random, float maxBack, float maxForward, float maxLeft, float maxRight,
                   float minUp, float maxUp) {
    // Separate statements fix the order of the draws, which keeps results repeatable for a given
    // random sequence.
    const float back = random.Range(0.0f, maxBack);
    const float forward = random.Range(0.0f, maxForward);
    const float left = random.Range(0.0f, maxLeft);
    const float right = random.Range(0.0f, maxRight);
    const float up = random.Range(minUp, maxUp);
    return {right - left, up, forward - back};
}

}  // namespace zb
