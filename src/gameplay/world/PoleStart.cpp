#include "src/gameplay/world/PoleStart.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
// CopyLimb.h uses the joint type inline.
#include "engine/physics/ConfigurableJoint.h"
#include "src/gameplay/player/CopyLimb.h"
#include "src/gameplay/world/Zipline.h"

namespace zb {

void PoleStart::Awake() {
    _zipline = gameObject().GetComponentInParent<zb::Zipline>();
}

void PoleStart::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().GetComponent<CopyLimb>()) return;
    Collider* own = gameObject().GetComponent<Collider>();
    // Several limbs can enter in one physics step; the reports of that step still arrive after
    // the first has switched the collider off, and a second boarding would skip a stage.
    if (!own || !own->enabled()) return;
    own->SetEnabled(false);
    if (_zipline) _zipline->StartSliding();
}

}  // namespace zb
