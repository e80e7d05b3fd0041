#pragma once
#include <memory>
#include <string>

#include "engine/math/Vec3.h"

namespace zb {

class GameObject;
class Material;
class Mesh;
class Scene;
class Transform;

/// The town's shared surfaces and shapes (shared so the whole town draws in a few batches).
struct TownLook {
    std::shared_ptr<Material> grass, grassLight, dirt, rock, rockDark, stone, path, cream, roofRed, wood,
        woodDark, windowGlow, gold, crystal, purple, navy, lavender, teal, screen, white, awning, bulb,
        marker, markerFill, leaves, leavesDark, trunk, water, cloud;
    std::shared_ptr<const Mesh> box, sphere, cylinder, cone, pyramid, hex, prism;

    static TownLook Make();
};

/// Builders of the town's models from the engine's primitives. A lot is 4.8 m square, centred on
/// its object, ground at y = 0, its front facing -Z (toward the town camera).
class TownModels {
public:
    static constexpr float LotSize = 4.8f;

    static GameObject& Part(Scene& scene, Transform& parent, const std::string& name,
                            const std::shared_ptr<const Mesh>& mesh,
                            const std::shared_ptr<Material>& material, Vec3 position, Vec3 scale,
                            Vec3 euler = {});

    /// The kerb and lawn every lot keeps, built or not.
    static void LotBase(Scene& scene, Transform& lot, const TownLook& look);
    /// The empty plot: dug earth, stakes and string, a sign and two crates.
    static void EmptyLot(Scene& scene, Transform& root, const TownLook& look);
    /// The coin variant: a cosy house with a red roof and a gold coin sign.
    static void CoinHouse(Scene& scene, Transform& root, const TownLook& look);
    /// The gem variant: a violet crystal tower with a floating gem.
    static void GemTower(Scene& scene, Transform& root, const TownLook& look);
    /// The video variant: a little cinema with a screen, an awning and marquee lights.
    static void VideoCinema(Scene& scene, Transform& root, const TownLook& look);
    /// The marker on the next lot to build: a glowing frame and a bobbing arrow.
    static GameObject& BuildingArea(Scene& scene, Transform& lot, const TownLook& look);
};

}  // namespace zb
