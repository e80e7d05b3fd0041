#pragma once

namespace zb {

/// The optical part of a view. Both the field of view and the orthographic size are kept so a
/// view can be blended or switched between projections without losing either.
struct LensSettings {
    float fieldOfView = 60.0f;      ///< vertical, degrees (perspective)
    float orthographicSize = 5.0f;  ///< half the view height, metres (orthographic)
    float nearClip = 0.3f;          ///< metres
    float farClip = 1000.0f;        ///< metres
};

}  // namespace zb
