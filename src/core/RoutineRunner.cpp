/*
 * Keeps the first runner alive across scene loads and destroys the whole game object of a later
 * one.
 */
#include "src/core/RoutineRunner.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace zb {

void RoutineRunner::Awake() {
    if (!instance) {
        world().DontDestroyOnLoad(gameObject());
        instance = this;
    } else if (instance.get() != this) {
        scene().Destroy(gameObject());
    }
}

}  // namespace zb
