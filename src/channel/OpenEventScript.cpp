/*
 * Moves the topmost parent of its object out of scene unloading, so everything beneath it survives
 * too.
 */
#include "src/channel/OpenEventScript.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zb {

void OpenEventScript::Start() {
    GameObject* root = &gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    world().DontDestroyOnLoad(*root);
}

}  // namespace zb
