/*
 * Builds the surroundings of the lots from TownModels parts: the island, the street with its gate
 * and fountain square, then planting, lamps and clouds. Almost all places are worked out from the
 * number of rows through TownLayout, so the scenery follows the lots when their count changes. The
 * street's two ends are found first, and the square, gate and bushes are then measured from them.
 * With 4 rows the street runs from z = -12.5 to 9.5 on an island reaching 16.3 m either way.
 */
#include "src/meta/town/TownScenery.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/meta/town/TownIdle.h"
#include "src/meta/town/TownLayout.h"
#include "src/meta/town/TownModels.h"

namespace zb {
namespace {

// All offsets and sizes scale with size, so the tree keeps its proportions and stays rooted at p.
// A pine is two stacked cones; the other kind is two spheres, the upper one set off to the side
// for a less regular crown.
void Tree(Scene& scene, Transform& root, const TownLook& l, Vec3 p, float size, bool pine, int n) {
    const std::string name = "Tree" + std::to_string(n);
    TownModels::Part(scene, root, name + "Trunk", l.cylinder, l.trunk, p + Vec3{0, 0.6f * size, 0},
                     {0.3f * size, 0.6f * size, 0.3f * size});
    if (pine) {
        TownModels::Part(scene, root, name + "Low", l.cone, l.leavesDark, p + Vec3{0, 0.9f * size, 0},
                         {1.7f * size, 1.6f * size, 1.7f * size});
        TownModels::Part(scene, root, name + "High", l.cone, l.leavesDark, p + Vec3{0, 1.9f * size, 0},
                         {1.2f * size, 1.3f * size, 1.2f * size});
    } else {
        TownModels::Part(scene, root, name + "Crown", l.sphere, l.leaves, p + Vec3{0, 1.7f * size, 0},
                         {1.7f * size, 1.5f * size, 1.7f * size});
        TownModels::Part(scene, root, name + "Top", l.sphere, l.leaves,
                         p + Vec3{0.3f * size, 2.3f * size, -0.1f * size},
                         {1.0f * size, 0.9f * size, 1.0f * size});
    }
}

void Lamp(Scene& scene, Transform& root, const TownLook& l, Vec3 p, int n) {
    const std::string name = "Lamp" + std::to_string(n);
    TownModels::Part(scene, root, name + "Post", l.cylinder, l.navy, p + Vec3{0, 0.9f, 0},
                     {0.12f, 0.9f, 0.12f});
    TownModels::Part(scene, root, name + "Light", l.sphere, l.bulb, p + Vec3{0, 1.9f, 0},
                     {0.34f, 0.34f, 0.34f});
}

}  // namespace

void TownScenery::Build(Scene& scene, Transform& root, const TownLook& l, int rows) {
    const float halfDepth = TownLayout::IslandHalfDepth(rows);
    const float halfWidth = TownLayout::IslandHalfWidth;
    // The island: grass over a band of earth over a rock cone, floating like a level's platform.
    TownModels::Part(scene, root, "Grass", l.cylinder, l.grass, {0, -0.35f, 0},
                     {2 * halfWidth, 0.35f, 2 * halfDepth});
    // Each layer is narrower than the one above, 21 m of grass, 20.4 of earth and 19.6 of rock, so
    // the island steps inward below its rim.
    TownModels::Part(scene, root, "Earth", l.cylinder, l.dirt, {0, -1.2f, 0},
                     {2 * halfWidth - 0.6f, 0.6f, 2 * halfDepth - 0.6f});
    // The half turn about X points the cone downward, with its wide base up under the earth.
    TownModels::Part(scene, root, "Rock", l.cone, l.rock, {0, -1.6f, 0},
                     {2 * halfWidth - 1.4f, 9.0f, 2 * halfDepth - 1.6f}, {180, 0, 0});
    TownModels::Part(scene, root, "RockLow", l.cone, l.rockDark, {1.5f, -6.0f, 2.0f}, {9.0f, 7.0f, 11.0f},
                     {180, 20, 0});
    int n = 0;
    for (Vec3 p :
         {Vec3{-halfWidth + 1.2f, -2.4f, -halfDepth + 5}, Vec3{halfWidth - 1.5f, -2.0f, -2},
          Vec3{-halfWidth + 2.0f, -2.8f, halfDepth - 6}, Vec3{halfWidth - 2.5f, -3.2f, halfDepth - 4}}) {
        TownModels::Part(scene, root, "Boulder" + std::to_string(n), l.sphere, l.rockDark, p,
                         {2.6f, 2.0f, 2.4f}, {0, 30.0f * float(n), 12});
        ++n;
    }

    // The street from the gate at the front to the fountain square at the back.
    const float streetEnd = TownLayout::RowZ(rows - 1, rows) + TownModels::LotSize / 2;
    // The start lies 1 m before the front edge of the first lots, leaving room for the gate. With
    // 4 rows the first row is at -9.1, so -9.1 - 2.4 - 1 = -12.5.
    const float streetStart = TownLayout::RowZ(0, rows) - TownModels::LotSize / 2 - 1.0f;
    TownModels::Part(scene, root, "Street", l.box, l.path, {0, 0.03f, (streetStart + streetEnd) / 2},
                     {TownLayout::StreetWidth, 0.06f, streetEnd - streetStart});
    for (int i = 0; i < rows; ++i) {
        const float z = TownLayout::RowZ(i, rows);
        // A crossing's top is at y = 0.09 and the street's at 0.06, so the stone strip shows 3 cm
        // above the paving.
        TownModels::Part(scene, root, "Crossing" + std::to_string(i), l.box, l.stone, {0, 0.07f, z},
                         {TownLayout::StreetWidth, 0.04f, 0.5f});
    }
    const float squareZ = streetEnd + 2.6f;
    TownModels::Part(scene, root, "Square", l.cylinder, l.path, {0, 0.03f, squareZ}, {6.4f, 0.03f, 4.6f});
    TownModels::Part(scene, root, "Basin", l.cylinder, l.stone, {0, 0.3f, squareZ}, {3.0f, 0.3f, 3.0f});
    // The water is 0.5 m narrower than the basin, leaving a stone rim of 0.25 m all round.
    TownModels::Part(scene, root, "Water", l.cylinder, l.water, {0, 0.56f, squareZ}, {2.5f, 0.05f, 2.5f});
    TownModels::Part(scene, root, "Pillar", l.cylinder, l.stone, {0, 1.0f, squareZ}, {0.4f, 0.7f, 0.4f});
    GameObject& spout =
        TownModels::Part(scene, root, "Spout", l.sphere, l.water, {0, 1.9f, squareZ}, {0.7f, 0.7f, 0.7f});
    spout.AddComponent<TownIdle>().pulse = 0.12f;
    // The gate at the front of the street.
    const float gateZ = streetStart + 0.3f;
    // The posts' inner faces are at 1.4 m, clear of the street's half width of 1.1.
    for (float x : {-1.6f, 1.6f})
        TownModels::Part(scene, root, "GatePost", l.box, l.stone, {x, 1.1f, gateZ}, {0.4f, 2.2f, 0.4f});
    TownModels::Part(scene, root, "GateBeam", l.box, l.roofRed, {0, 2.35f, gateZ}, {3.8f, 0.4f, 0.5f});
    TownModels::Part(scene, root, "GateCoin", l.cylinder, l.gold, {0, 2.35f, gateZ - 0.28f},
                     {0.6f, 0.04f, 0.6f}, {90, 0, 0});

    // Trees and lamps along the island's sides, bushes around the square.
    n = 0;
    // The tree line stands 1.5 m beyond the lots' outer edge: 3.7 + 2.4 + 1.5 = 7.6, inside the
    // island's half width of 10.5.
    const float treeX = TownLayout::LotX + TownModels::LotSize / 2 + 1.5f;
    // Running to rows inclusive gives one tree more per side than there are rows, each half a row
    // from a lot's centre. With 4 rows the left trees stand at z = -11.8, -6.4, -1.0, 4.4 and 9.8.
    for (int i = 0; i <= rows; ++i) {
        const float z = TownLayout::RowZ(0, rows) + TownLayout::RowSpacing * (float(i) - 0.5f);
        // Parity alternates pine and round trees, always opposite kinds in a pair, and pushes
        // every other tree 0.6 m outward. The remainder by 3 cycles the sizes, here 0.9, 1.05 and
        // 1.2, so the rows do not look copied.
        Tree(scene, root, l, {-treeX - (i % 2) * 0.6f, 0, z}, 0.9f + 0.15f * float(i % 3), i % 2 == 0, n++);
        Tree(scene, root, l, {treeX + ((i + 1) % 2) * 0.6f, 0, z + 0.8f}, 0.85f + 0.12f * float((i + 1) % 3),
             i % 2 == 1, n++);
    }
    Tree(scene, root, l, {-3.8f, 0, squareZ + 1.2f}, 1.1f, true, n++);
    Tree(scene, root, l, {3.9f, 0, squareZ + 1.0f}, 1.2f, false, n++);
    for (int i = 0; i < rows; ++i) {
        // Half a row before the row's centre is the middle of the 0.6 m gap between neighbouring
        // lots. The lamps need it: at x = 1.35 they would otherwise stand on the lots, which begin
        // at 1.3.
        const float z = TownLayout::RowZ(i, rows) - TownLayout::RowSpacing / 2;
        // Left lamps take the even numbers and right lamps the odd ones, which keeps the names
        // distinct.
        Lamp(scene, root, l, {-TownLayout::StreetWidth / 2 - 0.25f, 0, z}, 2 * i);
        Lamp(scene, root, l, {TownLayout::StreetWidth / 2 + 0.25f, 0, z}, 2 * i + 1);
    }
    n = 0;
    for (Vec3 p : {Vec3{-2.6f, 0.3f, squareZ - 1.6f}, Vec3{2.7f, 0.3f, squareZ - 1.5f},
                   Vec3{-5.2f, 0.3f, streetStart + 0.8f}, Vec3{5.3f, 0.3f, streetStart + 1.2f}})
        TownModels::Part(scene, root, "Bush" + std::to_string(n++), l.sphere, l.leaves, p,
                         {1.1f, 0.8f, 1.1f});

    // Clouds drifting below the island.
    n = 0;
    for (Vec3 p : {Vec3{-halfWidth - 1, -6, -halfDepth + 3}, Vec3{halfWidth + 2, -8, 0},
                   Vec3{-halfWidth + 1, -10, halfDepth - 2}, Vec3{halfWidth - 3, -5, -halfDepth - 1},
                   Vec3{3, -12, halfDepth + 2}}) {
        GameObject& cloud =
            TownModels::Part(scene, root, "Cloud" + std::to_string(n), l.sphere, l.cloud, p, {6, 2.2f, 4});
        // The puff is a child of the stretched cloud, so its numbers are fractions of it: 0.35
        // becomes 2.1 m sideways and 0.6 a width of 3.6 m. It also bobs with the cloud.
        TownModels::Part(scene, cloud.transform(), "Puff", l.sphere, l.cloud, {0.35f, 0.3f, 0.1f},
                         {0.6f, 1.2f, 0.8f});
        auto& idle = cloud.AddComponent<TownIdle>();
        idle.bobHeight = 0.4f;
        // Each cloud gets its own rate, from 0.10 to 0.22 cycles per second, so they drift out of
        // step. The increment has to stay here, after the name has used n.
        idle.cyclesPerSecond = 0.1f + 0.03f * float(n++);
    }
}

}  // namespace zb
