#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Zipline;

/// The zipline's start pole: a physical limb of the hero walking into its trigger boards the
/// zipline, once.
class PoleStart : public Component {
public:
    Ref<zb::Zipline> _zipline;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace zb
