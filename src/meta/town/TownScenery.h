#pragma once

namespace zb {

class Scene;
class Transform;
struct TownLook;

/// The floating island the town stands on, like the levels' platforms: a grass top on a rock
/// underside, a stone street between the lots, a fountain square, trees, lamps and clouds below.
class TownScenery {
public:
    /// Builds under `root`; `rows` rows of two lots line the street.
    static void Build(Scene& scene, Transform& root, const TownLook& look, int rows);
};

}  // namespace zb
