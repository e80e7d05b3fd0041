#pragma once
#include "engine/math/Vec3.h"

namespace zb {

/// What a zipline asks of the hero: start the ride along the rope, and end it at the far pole.
/// The hero's controller serves it (the method names are its own).
class ZiplineRiderSeam {
public:
    virtual ~ZiplineRiderSeam() = default;
    /// World positions: the rope's start anchor and the point where the ride ends.
    virtual void StartSlidingOnZipLine(const Vec3& startPoint, const Vec3& endPoint) = 0;
    virtual void EndSlidingOnZipLine() = 0;
};

}  // namespace zb
