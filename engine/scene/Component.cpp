/*
 * Connects a component to its surroundings: everything is reached through the owning game object,
 * then its scene and world, so these calls need an attached component. Routine calls are forwarded
 * to the world's scheduler with this component as owner.
 */
#include "engine/scene/Component.h"

#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace zb {

Transform& Component::transform() const {
    return _gameObject->transform();
}
Scene& Component::scene() const {
    return _gameObject->scene();
}
World& Component::world() const {
    return _gameObject->scene().world();
}
const Time& Component::time() const {
    return world().time();
}
Random& Component::random() const {
    return world().random();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    // On a destroyed component the flag changes but no handler runs.
    if (IsDestroyed()) return;
    _gameObject->scene().OnComponentEnabledChanged(*this);
    if (_kindBits) NotifySubtreeChanged(SubtreeChange::Layout);
}

void Component::NotifySubtreeChanged(SubtreeChange change) const {
    if (_gameObject) _gameObject->NotifySubtreeChanged(change);
}

}  // namespace zb

namespace zb {

RoutineHandle Component::StartRoutine(Routine routine) {
    return world().routines().Start(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle handle) {
    world().routines().Stop(handle);
}
void Component::StopAllRoutines() {
    world().routines().StopAll(*this);
}

}  // namespace zb

namespace zb::detail {

// Counting starts at 1, which leaves 0 free to mean a component whose type is not known.
uint32_t NewComponentType() {
    static uint32_t last = 0;
    return ++last;
}

}  // namespace zb::detail
