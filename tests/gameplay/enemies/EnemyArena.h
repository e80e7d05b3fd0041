#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/inject/Container.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "src/core/EventName.h"
#include "src/core/NullGameStateCollaborators.h"
#include "src/gameplay/enemies/CameraEffectsSeam.h"
#include "src/gameplay/enemies/EnemyType.h"
#include "src/gameplay/enemies/KillComboSeam.h"
#include "src/gameplay/enemies/PlayerTargetSeam.h"
#include "src/gameplay/player/testing/RagdollStage.h"

namespace zb {
class AudioSourceManager;
class BodyPart;
class BodyPartController;
class EnemyFacade;
class EnemySpawner;
class GameSaveManager;
class GameStateManager;
}  // namespace zb

namespace zb::test {

/// Length of `v` on the ground plane.
inline float Flat(const Vec3& v) {
    return Vec3{v.x, 0, v.z}.Length();
}

/// The hero as enemies see it: a hip, an attack rate and (when a test gives it one) a health.
class TestHero : public Component, public PlayerTargetSeam {
public:
    Ref<GameObject> hip;
    float attackRate = 1.0f;
    PlayerHealthSeam* health = nullptr;
    Transform* TargetHip() const override { return hip ? &hip->transform() : nullptr; }
    float TargetAttackRate() const override { return attackRate; }
    PlayerHealthSeam* TargetHealth() const override { return health; }
};

struct RecordingCamera : CameraEffectsSeam {
    int shakes = 0;
    int zooms = 0;
    void CameraShake() override { ++shakes; }
    void StartCameraZoom() override { ++zooms; }
};

struct RecordingCombo : KillComboSeam {
    int combos = 0;
    void MakeCombo() override { ++combos; }
};

/// A game scene for enemies: the ragdoll stage with a platform, the input, the sound service,
/// a memory-only save manager, the game state machine, recording camera and combo seams,
/// and the spawner loaded from the shipped data. Every sound, haptic pulse and bus event is
/// recorded.
class EnemyArena {
public:
    static constexpr int HeroLayer = 8;
    static constexpr int EnemyLayer = 9;

    explicit EnemyArena(int overallLevel = 3);
    ~EnemyArena();

    World& world() { return stage.world(); }
    Scene& scene() { return stage.scene(); }

    /// Spawned at `feet` and woken (unless `wake` is false).
    EnemyFacade& Spawn(EnemyType type, const Vec3& feet, bool wake = true);
    /// The hero ragdoll on the hero layer, facing +Z, its hip held kinematic when `holdHip`.
    CharacterParts CreateHero(const Vec3& feet, bool holdHip = true);
    /// A ball on the hero layer (a thrown weapon) flying at `velocity`.
    GameObject& Ball(const Vec3& position, const Vec3& velocity, float mass, float radius = 0.12f);
    /// A ball thrown from 0.6 m in front of `target` (along +Z) straight at it.
    GameObject& ThrowAt(const Transform& target, float speed, float mass);

    void Play();
    void SetState(int gameState);
    void TouchDown();
    void TouchUp();
    void Simulate(float seconds) { stage.Simulate(seconds); }
    void Frame() { stage.Frame(); }

    BodyPart* Limb(EnemyFacade& enemy, int bodyPartType) const;
    Transform* LimbTransform(EnemyFacade& enemy, const std::string& name) const;
    BodyPartController& Damage(EnemyFacade& enemy) const;

    int Count(const std::string& entry) const;
    int Events(EventName name) const;

    Prefs prefs;
    Input input;
    std::unique_ptr<AudioEngine> audio;
    RagdollStage stage;
    Container scope{&stage.world().services()};
    NullGameStateCollaborators collaborators;
    RecordingCamera camera;
    RecordingCombo combo;
    std::shared_ptr<EnemySpawner> spawner;
    GameStateManager* gameState = nullptr;
    GameSaveManager* save = nullptr;
    AudioSourceManager* sound = nullptr;
    TestHero* hero = nullptr;
    /// "sound:PlayerHit", "haptic:EnemyDead", "event:EnemyDeath" ... in order.
    std::vector<std::string> log;
};

}  // namespace zb::test
