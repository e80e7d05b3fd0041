#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace zb {

/// An environment as its data file describes it (data/environments/<name>.json): the light, the
/// fog and the scenery around the levels. Texture names refer to the environment palette.
struct EnvironmentTemplate {
    enum class Kind { Ground, Tower, TowerGrid, Island, Tree, Water, IcePlane, Iceberg, Spinner, Cloud };
    enum class SpinnerShape { Windmill, Crystal, Beacon };

    /// One piece of scenery; each kind reads the fields it needs.
    struct Object {
        Kind kind = Kind::Tower;
        Vec3 position{};      ///< base (towers, islands, trees), centre (planes, clouds, spinners)
        Vec3 size{1, 1, 1};   ///< towers and icebergs: width, height, depth; planes: x and z
        float radius = 5;     ///< islands
        float height = 4;     ///< islands and trees
        float yaw = 0;        ///< degrees
        float scale = 1;      ///< spinners and clouds
        float speed = 10;     ///< spinners, degrees per second
        std::string texture;  ///< palette name; empty: plain colour
        Vec2 textureScale{1, 1};
        Color color = Color::White();
        Vec2 scroll{0.5f, 0.5f};          ///< water, texture widths per second
        int32_t space = 1;                ///< ice: non-zero works in world space
        float tangentBaseCorrection = 0;  ///< ice: quarter turns
        SpinnerShape shape = SpinnerShape::Windmill;
        // Tower grids: towers every `spacing` metres over `area` (x0, z0, x1, z1) but outside
        // `keepClear`, heights and widths drawn from the ranges with `seed`.
        float area[4] = {0, 0, 0, 0};
        float keepClear[4] = {0, 0, 0, 0};
        float spacing = 14;
        Vec2 heights{20, 60};
        Vec2 widths{6, 10};
        uint32_t seed = 1;
    };

    struct Fog {
        Color color = Color::White();
        float start = 60;
        float end = 240;
    };

    std::string file;
    Color ambientLight{0.45f, 0.47f, 0.55f, 1.0f};
    std::optional<Fog> fog;
    std::vector<Object> objects;
};

}  // namespace zb
