/*
 * Picks the point the bot should walk to by running narrow searches in a fixed order and stopping
 * at the first that finds something. Each search walks a list of scene objects, drops the unusable
 * ones and lets Consider keep the nearest on the ground plane. The caller's target is written only
 * when a candidate beats the best distance so far, so a search that finds nothing leaves it
 * untouched.
 */
#include "app/BotTargets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "src/gameplay/collectibles/CollectedObject.h"
#include "src/gameplay/collectibles/DestructibleObject.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/gold/EnemyGold.h"
#include "src/gameplay/player/health/MedKit.h"
#include "src/gameplay/world/LevelStage.h"
#include "src/gameplay/world/PoleStart.h"

namespace zb {
namespace {

float Flat(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Picks the closest candidate; `best` carries the distance to beat.
void Consider(const Vec3& hip, const Vec3& p, float& best, Vec3& target) {
    float d = Flat(hip, p);
    if (d < best) best = d, target = p;
}

// An object without a collider counts as off, the same as one whose collider is disabled.
bool TriggerOn(const GameObject& go) {
    const Collider* c = go.GetComponent<Collider>();
    return c && c->enabled();
}

}  // namespace

bool BotTargets::OnStage(const Vec3& hip, const Vec3& p) {
    for (LevelStage* stage : _stages.Get(_world)) {
        // The box starts inside out, so with no usable wall, or only one, min < max fails below
        // and the next stage is tried.
        float minX = std::numeric_limits<float>::infinity(), maxX = -minX, minZ = minX, maxZ = -minX;
        for (const Ref<Collider>& wall : stage->_wallColliders) {
            if (!wall || !wall->enabled() || !wall->gameObject().activeInHierarchy()) continue;
            const Vec3 w = wall->transform().position();
            minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
            minZ = std::min(minZ, w.z), maxZ = std::max(maxZ, w.z);
        }
        // Height is not compared here, and the edges are excluded: walls at x -6 and 6 and z -5
        // and 5 accept {5, 9, 0} but refuse {6, 0, 0}.
        if (minX < maxX && minZ < maxZ) return p.x > minX && p.x < maxX && p.z > minZ && p.z < maxZ;
    }
    return std::fabs(p.y - hip.y) < StageHeight + 1.5f;
}

bool BotTargets::Nearest(const Vec3& hip, bool medKits, bool boxes, bool items, float reach, Vec3& target) {
    // Starting at the reach makes it a strict limit: with reach 3, an item at exactly 3 m is not
    // taken. The kinds share one best, so a box at 2 m beats an item at 2.5 m.
    float best = reach;
    auto onStage = [&](const Vec3& p) { return OnStage(hip, p); };
    if (medKits)
        for (MedKit* kit : _medKits.Get(_world)) {
            Vec3 p = kit->transform().position();
            if (TriggerOn(kit->gameObject()) && onStage(p)) Consider(hip, p, best, target);
        }
    if (boxes)
        for (DestructibleObject* box : _boxes.Get(_world)) {
            Vec3 p = box->transform().position();
            if (!box->isDestroy && onStage(p)) Consider(hip, p, best, target);
        }
    if (items)
        for (CollectedObject* item : _items.Get(_world)) {
            Vec3 p = item->transform().position();
            if (item->isAvailableToCollect() && onStage(p)) Consider(hip, p, best, target);
        }
    return best < reach;
}

bool BotTargets::NearestEnemy(const Vec3& hip, Vec3& target) {
    float best = std::numeric_limits<float>::infinity();
    // Enemies get neither a reach nor a stage check, so a live one with a hip is a target at any
    // distance.
    for (EnemyFacade* enemy : _enemies.Get(_world)) {
        Transform* enemyHip = enemy->IsAlive() ? enemy->HipTransform() : nullptr;
        if (enemyHip) Consider(hip, enemyHip->position(), best, target);
    }
    return best < std::numeric_limits<float>::infinity();
}

bool BotTargets::GoldOrPole(const Vec3& hip, Vec3& target) {
    float best = std::numeric_limits<float>::infinity();
    for (EnemyGold* gold : _gold.Get(_world))
        if (TriggerOn(gold->gameObject())) Consider(hip, gold->transform().position(), best, target);
    // A gold enemy that is still on wins over a pole, even a nearer one.
    if (best < std::numeric_limits<float>::infinity()) return true;
    for (PoleStart* pole : _poles.Get(_world))
        if (TriggerOn(pole->gameObject()))
            Consider(hip, pole->transform().position(), best, target);  // not yet boarded
    return best < std::numeric_limits<float>::infinity();
}

// At health 0.4 a med kit 10 m away beats a box 1 m away; at exactly 0.5 the kit is not looked
// for. Boxes and items are searched twice: within 3 m before the enemies, within 16 m after them.
bool BotTargets::Choose(const Vec3& hip, float healthShare, Vec3& target) {
    if (healthShare < HurtShare && Nearest(hip, true, false, false, StageReach, target)) return true;
    if (Nearest(hip, false, true, true, Wayside, target)) return true;
    if (NearestEnemy(hip, target)) return true;
    if (Nearest(hip, false, true, true, StageReach, target)) return true;
    return GoldOrPole(hip, target);
}

}  // namespace zb
