#pragma once

namespace zb {

/// Distances in from each edge of a rectangle (the screen's notch and rounded corners, in pixels).
struct Insets {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    bool operator==(const Insets&) const = default;
};

}  // namespace zb
