#pragma once
#include "engine/scene/Component.h"

namespace zb {

/// Keeps its object (an outside service's event listener) alive across scene loads.
class OpenEventScript : public Component {
public:
    void Start() override;
};

}  // namespace zb
