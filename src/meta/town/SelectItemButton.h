#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Button;
class Graphic;
class Image;
class MetaManager;
class Transform;

/// The tap target of one lot: an invisible button of the town screen that lies over the lot as
/// the camera sees it. A tap selects the lot; a locked lot's target neither reacts nor catches taps.
class SelectItemButton : public Component {
public:
    /// Set by the town controller when it wakes.
    Ref<zb::MetaManager> MetaManager;
    int32_t _buildingId = 0;
    /// Invisible tap areas.
    std::vector<Ref<Graphic>> _nonDrawingGraphics;
    std::vector<Ref<Image>> _mpImages;  ///< decoration only
    Ref<Button> _button;
    /// The lot's centre in the world, and the half width and height (metres) the target covers.
    Ref<GameObject> lot;
    float lotHalfSize = 2.4f;
    float lotHeight = 3.5f;

    int32_t BuildingId() const { return _buildingId; }
    void OnClick();
    void SetActiveButton(bool isActive);

    void Awake() override;
    /// Follows the lot on screen.
    void LateUpdate() override;
};

}  // namespace zb
