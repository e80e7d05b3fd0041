#pragma once
#include "src/gameplay/world/EnvironmentTemplate.h"

namespace zb {

class EnvironmentPalette;
class GameObject;

/// Turns an environment template into scenery under its root and sets the renderer's ambient
/// light and fog. Scenery is for the eye only (no colliders); water scrolls (FakeWoter), ice
/// planes keep their stripes in world space (StylizedIce_Plane_InWorldSpace) and spinners turn
/// (Demo2). Without a palette, textured objects keep their plain colour.
class EnvironmentBuilder {
public:
    static void Build(GameObject& root, const EnvironmentTemplate& environment,
                      const EnvironmentPalette* palette);
};

}  // namespace zb
