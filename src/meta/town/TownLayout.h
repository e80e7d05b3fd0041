#pragma once
#include "engine/math/Vec3.h"

namespace zb {

/// Where the town stands and how its lots line the street (metres, town-local: the street runs
/// along +Z away from the camera, lot 0 at the front left).
struct TownLayout {
    /// Far behind the levels, past their fog, so neither ever sees the other.
    static constexpr Vec3 Centre{0.0f, 0.0f, -700.0f};
    static constexpr float LotX = 3.7f;  ///< lot centres either side of the street
    static constexpr float RowSpacing = 5.4f;
    static constexpr float StreetWidth = 2.2f;
    static constexpr float IslandHalfWidth = 10.5f;
    /// The rows sit a little toward the camera, leaving the back of the island to the square.
    static constexpr float RowsMiddleZ = -1.0f;

    static int Rows(int lots) { return (lots + 1) / 2; }
    static float RowZ(int row, int rows) {
        return (float(row) - float(rows - 1) / 2.0f) * RowSpacing + RowsMiddleZ;
    }
    static Vec3 LotPosition(int id, int lots) {
        return {id % 2 == 0 ? -LotX : LotX, 0.0f, RowZ(id / 2, Rows(lots))};
    }
    static float IslandHalfDepth(int rows) { return float(rows) * RowSpacing / 2.0f + 5.5f; }
};

}  // namespace zb
