#pragma once
#include "engine/scene/Component.h"

namespace zb {

/// Turns an item's model about the vertical axis so it catches the eye (scaled time).
class ItemSpinner : public Component {
public:
    float degreesPerSecond = 180.0f;

    void Update() override;
};

}  // namespace zb
