#pragma once
#include "engine/math/Vec3.h"

namespace zb {

class Random;

/// The throw of a dropped item or a flying piece: (right − left, up, forward − back) in world
/// axes, from uniform draws in [0, back], [0, forward], [0, left], [0, right] and [minUp, maxUp],
/// drawn in that order.
Vec3 RandomVector3(Random& random, float maxBack, float maxForward, float maxLeft, float maxRight,
                   float minUp, float maxUp);

}  // namespace zb
