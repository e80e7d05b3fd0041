#pragma once
#include <cstdint>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SubtreeChange.h"

namespace zb {

class GameObject;
class Transform;
class Scene;
class World;
class Container;
struct Time;
class Random;
struct Collision;
class Collider;
class Routine;
struct RoutineHandle;

/// Base of all behaviour. The scene calls, per component and in this order: Inject (before
/// Awake, when the scene has an injector) → Awake (on creation, or on first activation if created
/// inactive) → OnEnable → Start (before its first Update or FixedUpdate) → Update / LateUpdate
/// per frame and FixedUpdate per physics step → OnDisable → OnDestroy.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    Scene& scene() const;
    World& world() const;
    const Time& time() const;
    Random& random() const;

    bool enabled() const { return _enabled; }
    /// Enabling or disabling runs OnEnable/OnDisable when the object is active.
    void SetEnabled(bool value);
    inline bool isActiveAndEnabled() const;  // defined in GameObject.h, included below

    /// Starts a routine owned by this component; it runs to its first suspension at once. It stops
    /// when this component's object is destroyed or deactivated, or on StopRoutine/StopAllRoutines.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    /// Called by the scene's injector before Awake; override to call Construct(...).
    virtual void Inject(const Container& /*container*/) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults tell the scene this component has no such phase, so it drops the
    // component from that phase's dispatch list after the first call.
    virtual void Update() { _lacksPhase |= kLacksUpdate; }
    virtual void LateUpdate() { _lacksPhase |= kLacksLateUpdate; }
    virtual void FixedUpdate() { _lacksPhase |= kLacksFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}

    /// Family bits a component kind sets in its constructor (the UI marks its widget parts), so
    /// per-node walks can tell kinds apart without dynamic_cast. 0 for most components.
    uint32_t kindBits() const { return _kindBits; }
    /// The number of this component's concrete type (ComponentTypeOf), 0 if not known.
    uint32_t concreteType() const { return _concreteType; }

    /// Tells the subtree observers on this object and every object above it that something of
    /// this component changed (nothing before the component is attached).
    void NotifySubtreeChanged(SubtreeChange change) const;
    /// Called on observers (see ObserveSubtree) when something at or below their object changed.
    virtual void OnSubtreeChanged(SubtreeChange /*change*/) {}

protected:
    void AddKindBits(uint32_t bits) { _kindBits |= bits; }
    /// Opts in to OnSubtreeChanged; call in the constructor.
    void ObserveSubtree() { _observesSubtree = true; }

private:
    friend class Scene;
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _injected = false;
    bool _inBatch = false;  // created inside Instantiate; woken when the batch ends
    static constexpr uint8_t kLacksUpdate = 1, kLacksLateUpdate = 2, kLacksFixedUpdate = 4;
    uint8_t _lacksPhase = 0;
    bool _observesSubtree = false;
    uint32_t _kindBits = 0;
    uint32_t _concreteType = 0;
    uint64_t _order = 0;  // registration order in its scene; the phase lists are sorted by it
};

}  // namespace zb

// isActiveAndEnabled reads the object's activity inline.
#include "engine/scene/GameObject.h"
