/*
 * Sets up one stage in Awake, then switches its walls and med kit on request. Awake sends each
 * enemy kind through EnemyInit, which creates the enemies, places them with
 * RandomPositionWithSafeZone and collects them in AllEnemy. The multiplier, player and content
 * parent are read from the stages controller at that moment, so it must hold them before Awake
 * runs. Nothing here wakes the enemies.
 */
#include "src/gameplay/world/LevelStage.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/gameplay/enemies/Enemy.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/PlayerTargetSeam.h"
#include "src/gameplay/world/EnemyStage.h"
#include "src/gameplay/world/StagesController.h"
#include "src/gameplay/world/Zipline.h"

namespace zb {
namespace {

constexpr const char* kKeyPool = "KeyPrefabs";

/// A uniform integer in [a, b); a reversed range [a, b) with a > b draws from b + 1 … a.
int Draw(Random& random, int a, int b) {
    if (a <= b) return random.Range(a, b);
    // Both bounds shift by one so that the first argument stays in: Draw(-6, -9) becomes Range(-8,
    // -5) and gives -8 to -6, the mirror of 6 to 8.
    return random.Range(b + 1, a + 1);
}

}  // namespace

void LevelStage::Awake() {
    if (_isCreateKey) {
        auto* pool = world().services().TryResolve<ObjectPool>();
        // A missing pool, pool entry or key point costs only the key; the rest of the stage is
        // still set up.
        if (pool && pool->Has(kKeyPool) && _keyPoint) {
            pool->Spawn(kKeyPool, _keyPoint->transform().position());
        } else {
            Log::Info("LevelStage '" + gameObject().name +
                      "': no \"KeyPrefabs\" pool yet; the key spot stays empty");
        }
    }
    if (EnemyGold) EnemyGold->SetActive(false);
    if (_medKit) _medKit->SetActive(true);
    EnemyInit(EnemyRedCount, EnemyRed);
    EnemyInit(EnemyPurpleCount, EnemyPurple);
    EnemyInit(EnemyPinkCount, EnemyPink);
    EnemyInit(EnemyGreenCount, EnemyGreen);
    DisableWallColliders();
}

void LevelStage::StageEnable() {
    if (_medKit) _medKit->SetActive(true);
    EnableWallColliders();
}

// Leaves the med kit as it is; only the walls change.
void LevelStage::StageDisable() {
    DisableWallColliders();
}

void LevelStage::ZiplineActivated() {
    if (Zipline) Zipline->DisableZipline();
}

void LevelStage::EnableWallColliders() {
    SetWallColliders(true);
}

void LevelStage::DisableWallColliders() {
    SetWallColliders(false);
}

void LevelStage::SetWallColliders(bool enabled) {
    for (const Ref<Collider>& c : _wallColliders)
        if (c) c->SetEnabled(enabled);
}

void LevelStage::EnemyInit(int32_t count, const EnemyTemplate& enemyTemplate) {
    if (count <= 0) return;
    if (enemyTemplate.empty()) {
        Log::Error("LevelStage '" + gameObject().name + "': " + std::to_string(count) +
                   " enemies but no template");
        return;
    }
    // The zb:: is needed because the member of the same name hides the type. Without a controller
    // the multiplier is 1 and the facades get null references.
    zb::StagesController* controller = StagesController.get();
    const int32_t multiplier = controller ? controller->EnemyMultiplier : 1;
    Transform* parent = EnemyStage ? &EnemyStage->transform() : &transform();
    Component* player = controller ? controller->PlayerController() : nullptr;
    for (int32_t i = 0; i < count * multiplier; ++i) {
        Enemy* enemy = enemyTemplate.Instantiate(scene(), parent);
        if (!enemy) continue;
        AllEnemy.push_back(enemy);
        GameObject& go = enemy->gameObject();
        go.SetActive(false);
        Transform& t = go.transform();
        // The offset is added to the position the new enemy already has under its parent.
        t.SetPosition(RandomPositionWithSafeZone(t.position(), -_spawnRadius, _spawnRadius, _spawnSafeZone));
        if (EnemyFacade* facade = enemy->EnemyFacade.get()) {
            facade->PlayerController(dynamic_cast<PlayerTargetSeam*>(player));
            facade->PlayerSkinController(controller ? controller->PlayerSkinController() : nullptr);
            facade->ContentParent(controller ? controller->ContentParent() : nullptr);
        }
    }
}

// Picks one of four sides, keeps one axis outside the safe zone and draws the other from the full
// range. With radius 9 and safe zone 6, side 0 gives dx 6 to 8 and dz -9 to 8.
Vec3 LevelStage::RandomPositionWithSafeZone(const Vec3& startPos, int32_t min, int32_t max,
                                            int32_t saveZone) {
    Random& r = random();
    const int side = r.Range(0, 4);
    int dx = 0, dz = 0;
    switch (side) {
        case 0:
            dx = Draw(r, saveZone, max);
            dz = Draw(r, min, max);
            break;
        case 1:
            dx = Draw(r, -saveZone, min);
            dz = Draw(r, min, max);
            break;
        case 2:
            dx = Draw(r, min, max);
            dz = Draw(r, -saveZone, min);
            break;
        default:
            dx = Draw(r, min, max);
            dz = Draw(r, saveZone, max);
            break;
    }
    return {startPos.x + static_cast<float>(dx), startPos.y + 15.0f, startPos.z + static_cast<float>(dz)};
}

}  // namespace zb
