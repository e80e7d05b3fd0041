/*
 * Gives attack tests a hero that can be hit and a record of where bombs went off. The constructor
 * installs tweens and pools, CreateTarget must run before the target is moved or read, and
 * SimulateWatchingBombs steps frames while it compares each bomb with the armed list.
 */
#include "tests/gameplay/enemies/AttackArena.h"

#include <algorithm>
#include <numeric>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "src/gameplay/enemies/attacks/BombController.h"
#include "src/gameplay/enemies/attacks/ProjectilePools.h"

namespace zb::test {

int CountingHealth::total() const {
    return std::accumulate(hits.begin(), hits.end(), 0);
}

AttackArena::AttackArena() {
    tweens.Install(world(), stage.loop());
    pool.Install();
    InstallProjectilePools(pool, scene());
}

void AttackArena::CreateTarget(const Vec3& hip) {
    GameObject& go = scene().CreateGameObject("Hero");
    go.layer = HeroLayer;
    go.transform().localPosition = hip;
    go.AddComponent<CapsuleCollider>(0.25f, 1.7f);
    targetBody = &go.AddComponent<Rigidbody>(RigidbodySettings{.isKinematic = true});
    health = &go.AddComponent<CountingHealth>();
    hero = &go.AddComponent<TestHero>();
    hero->hip = go;
    hero->health = health;
}

void AttackArena::MoveTarget(const Vec3& hip) {
    targetBody->SetPosition(hip);
}

Vec3 AttackArena::TargetHip() const {
    return targetBody->position();
}

void AttackArena::SimulateWatchingBombs(float seconds) {
    // Adding a half rounds to the nearest frame, so 0.1 s gives 6 frames even if the product falls
    // just under 6.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
        Frame();
        // A bomb is seen armed while it flies; the frame it has gone off, where it was.
        for (BombController* bomb : scene().FindObjectsOfType<BombController>()) {
            // The list outlives the call, so a bomb armed in one call and gone off in the next is
            // still recorded.
            const bool known = std::find(_armed.begin(), _armed.end(), bomb) != _armed.end();
            if (!bomb->exploded() && !known) _armed.push_back(bomb);
            if (bomb->exploded() && known) {
                blasts.push_back(bomb->transform().position());
                // Removing the bomb keeps one blast from being recorded again on later frames, and
                // lets the same object be armed anew.
                _armed.erase(std::find(_armed.begin(), _armed.end(), bomb));
            }
        }
    }
}

}  // namespace zb::test
