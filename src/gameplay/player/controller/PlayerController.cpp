/*
 * Drives the hero's ragdoll by its hip: a touch raises and holds the hip, the stick pushes and
 * turns it, and releasing lets it go. Update handles touch edges and falls, FixedUpdate applies
 * the forces, and LateUpdate moves the look-at point and the animated body after the hip. Level
 * events switch the hero between fighting, posed and limp states, which are combinations of three
 * shared things: whether the hip is kinematic, its constraints, and which look objects are active.
 * Zip line rides borrow the same hip, with fighting switched off between StartSlidingOnZipLine and
 * EndSlidingOnZipLine.
 */
#include "src/gameplay/player/controller/PlayerController.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/inject/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/WaitFor.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/RemoteConfigs.h"
#include "src/core/RoutineRunner.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/VibrationService.h"
#include "src/gameplay/player/PlayerAnimController.h"
#include "src/gameplay/player/controller/PlayerHealthSeam.h"
#include "src/save/PrefKeys.h"
#include "src/ui/BaseMenuScreen.h"
#include "src/ui/FloatingJoystick.h"
#include "src/ui/UIFacade.h"

namespace zb {
namespace {

constexpr float kRadToDeg = 57.29578f;

// Gives the fewest digits that read back as the same float: 0.1f becomes "0.1", where
// std::to_string would give "0.100000".
std::string ShortestFloat(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

}  // namespace

// Any of these may be null, and each use tests for it. Without a game state manager CanFight is
// false, so the hero takes no touch input.
void PlayerController::Construct(GameStateManager* gameStateManager, UIFacade* uIFacade,
                                 AudioSourceManager* audioSourceManager) {
    _gameStateManager = gameStateManager;
    _uIFacade = uIFacade;
    _audioSourceManager = audioSourceManager;
}

void PlayerController::Inject(const Container& container) {
    Construct(container.TryResolve<GameStateManager>(), container.TryResolve<UIFacade>(),
              container.TryResolve<AudioSourceManager>());
}

PlayerHealthSeam* PlayerController::PlayerHealthController() const {
    return gameObject().GetComponent<PlayerHealthSeam>();
}

Joystick* PlayerController::joystick() const {
    return static_cast<Joystick*>(_joystick.get());
}

Prefs* PlayerController::prefs() const {
    return world().services().TryResolve<Prefs>();
}
PhysicsWorld* PlayerController::physics() const {
    return PhysicsWorld::Of(world());
}

// The level getters fall back to the key's default when no Prefs service is bound, and the setters
// then do nothing, so a value set that way is not remembered.
int PlayerController::hpLevel() const {
    return prefs() ? PrefKeys::HpLevel.Get(*prefs()) : PrefKeys::HpLevel.defaultValue;
}
void PlayerController::SetHpLevel(int value) {
    if (Prefs* p = prefs()) PrefKeys::HpLevel.Set(*p, value);
}
int PlayerController::attackLevel() const {
    return prefs() ? PrefKeys::AttackLevel.Get(*prefs()) : PrefKeys::AttackLevel.defaultValue;
}
void PlayerController::SetAttackLevel(int value) {
    if (Prefs* p = prefs()) PrefKeys::AttackLevel.Set(*p, value);
}
int PlayerController::speedLevel() const {
    return prefs() ? PrefKeys::SpeedLevel.Get(*prefs()) : PrefKeys::SpeedLevel.defaultValue;
}
void PlayerController::SetSpeedLevel(int value) {
    if (Prefs* p = prefs()) PrefKeys::SpeedLevel.Set(*p, value);
}
int PlayerController::speedRate() const {
    return prefs() ? PrefKeys::SpeedRate.Get(*prefs()) : PrefKeys::SpeedRate.defaultValue;
}
void PlayerController::SetSpeedRate(int value) {
    if (Prefs* p = prefs()) PrefKeys::SpeedRate.Set(*p, value);
}

// Collects the first and last surface-tagged hits below the hip, relying on hits arriving nearest
// first. With an untagged hit at 1 and tagged ones at 2 and 5, nearest is 2 and farthest is 5.
// RaiseHip lifts from the nearest; standing height is measured from the farthest.
PlayerController::SurfaceHits PlayerController::SurfaceHitsBelowHip() {
    SurfaceHits surfaces;
    PhysicsWorld* world = physics();
    Transform* hip = HipTransform();
    if (!world || !hip) return surfaces;
    // The level may have been built this frame: bring new colliders in before casting.
    world->SyncTransforms();
    for (const RaycastHit& h : world->RaycastAllView(hip->position(), Vec3::Down(), SurfaceRayLength)) {
        if (!h.collider || !h.collider->gameObject().CompareTag(SurfaceTag)) continue;
        if (!surfaces.found) surfaces.nearest = h;
        surfaces.farthest = h;
        surfaces.found = true;
    }
    return surfaces;
}

void PlayerController::Awake() {
    // Saved before ApplyUpgrades overwrites _moveSpeed, as every later scaling starts from this
    // value.
    _configuredMoveSpeed = _moveSpeed;
    if (Transform* hip = HipTransform()) {
        // Standing height of the hip. With the surface at y 0 and the hip at y 0.9 it is 0.9,
        // which DisablePhysicBodyParts later adds to the surface to put the hero back on its feet.
        if (const SurfaceHits s = SurfaceHitsBelowHip(); s.found)
            _baseHipHigh = Vec3::Distance(s.farthest.point, hip->position());
        if (Transform* look = LookAtPoint()) look->SetPosition(hip->position());
    }
    if (_spark) _spark->Stop();
    if (_uIFacade)
        if (FloatingJoystick* stick = _uIFacade->Joystick()) _joystick = static_cast<Component*>(stick);
}

void PlayerController::Start() {
    // The two LevelComplete handlers need this order: StopBody makes the hip dynamic and
    // DisablePhysicBodyParts then makes it kinematic. Swapped, the finished hero would be left to
    // the physics.
    EventManager::Subscribe(EventName::LevelComplete, this, &PlayerController::StopBody);
    EventManager::Subscribe(EventName::LevelComplete, this, &PlayerController::DisablePhysicBodyParts);
    EventManager::Subscribe(EventName::LevelStart, this, &PlayerController::EnablePhysicBodyParts);
    EventManager::Subscribe(EventName::LevelFail, this, &PlayerController::GoLimp);
    EventManager::Subscribe(EventName::StartMiniGame, this, &PlayerController::StartMove);
    EventManager::Subscribe(EventName::LevelStart, this, &PlayerController::ApplyUpgrades);
}

bool PlayerController::CanFight() const {
    return _isEnableFight && _gameStateManager &&
           _gameStateManager->CurrentGameState() == GameState::Gameplay;
}

// Takes the Input query as a member pointer, so press, hold and release share one rule: a touch
// taken by the interface does not count for the hero.
bool PlayerController::GameTouch(bool (Input::*edge)() const) const {
    const Input* input = world().services().TryResolve<Input>();
    if (!input || !(input->*edge)()) return false;
    const UiSystem* ui = world().services().TryResolve<UiSystem>();
    return !(ui && ui->touchTakenByUi());
}

void PlayerController::Update() {
    if (!CanFight()) return;
    // A switchboard without a gameplay screen (tools, tests) does not hold the hero back.
    if (_uIFacade)
        if (BaseMenuScreen* screen = _uIFacade->GameplayScreen<BaseMenuScreen>(); screen && !screen->Opened())
            return;

    if (PhysicsWorld* world = physics(); world && HipTransform()) {
        RaycastHit hit;
        // This cast has no length limit. With RemoteConfigs::Suicide at 1, being above a death
        // trigger is enough at any height; otherwise the hip must be closer to it than
        // FallenHeight.
        if (world->Raycast(HipTransform()->position(), Vec3::Down(), &hit) && hit.collider &&
            hit.collider->gameObject().CompareTag(DeathTriggerTag) &&
            (RemoteConfigs::Suicide == 1 || hit.distance < FallenHeight))
            if (PlayerHealthSeam* health = PlayerHealthController()) health->ApplyDamage(FallDamage);
    }
    // Press comes before release, so a tap that begins and ends within one frame still finishes
    // with the hip's constraints cleared.
    if (GameTouch(&Input::touchDown)) StartRoutine(RaiseHip());
    if (GameTouch(&Input::touchUp)) {
        StopAllRoutines();
        ClearHipConstraints();
    }
}

void PlayerController::FixedUpdate() {
    if (!CanFight()) return;
    if (GameTouch(&Input::touchHeld))
        HandleMove();
    else
        ZeroHipVelocity();
}

void PlayerController::LateUpdate() {
    Transform* hip = HipTransform();
    if (Transform* look = LookAtPoint()) {
        // In the shop the look-at point sits at a fixed spot, so views bound to it do not depend
        // on where the hero stands.
        if (_gameStateManager && _gameStateManager->CurrentGameState() == GameState::Shop)
            look->SetPosition(ShopLookAtPoint);
        else if (hip)
            look->SetPosition(hip->position());
    }
    // The animated body hangs under the hip wherever the hip goes (rides, the victory spot).
    if (hip && _playerAnimController && _animatedHip) {
        Transform& body = _playerAnimController->transform();
        // Shifts the body by the gap between the two hips. With the body at y 0, its hip at 1 and
        // the physical hip at 3, the body moves to 2 and its hip lands on 3.
        body.SetPosition(body.position() + hip->position() - _animatedHip->transform().position());
    }
}

// Lifts the hip to HipRaiseHeight above the nearest surface, then locks its height. Stopping the
// routine during the lift skips the lock, which is what a release relies on. With no surface
// below, nothing happens.
Routine PlayerController::RaiseHip() {
    const SurfaceHits surfaces = SurfaceHitsBelowHip();
    Transform* hip = HipTransform();
    if (!surfaces.found || !hip || !_hipRigidbody) co_return;
    const Vec3 from = hip->position();
    const Vec3 to{from.x, surfaces.nearest.point.y + HipRaiseHeight, from.z};
    GameObject& body = _hipRigidbody->gameObject();
    if (auto* tweens = world().services().TryResolve<TweenManager>()) {
        co_await WaitFor(tweens->Move(body, to, HipRaiseSeconds));
    } else {
        body.transform().SetPosition(to);
    }
    // Fetched again because the body may have gone while the routine was waiting.
    if (Rigidbody* rb = _hipRigidbody.get()) {
        rb->SetConstraints(RigidbodyConstraints::FreezePositionY);
        // The physics keeps the speed a body had along an axis frozen later; a hold must hold.
        Vec3 v = rb->velocity();
        v.y = 0.0f;
        rb->SetVelocity(v);
    }
}

void PlayerController::HandleMove() {
    Rigidbody* hip = _hipRigidbody.get();
    if (!hip) return;
    // The switchboard may have been given its stick after this hero woke.
    if (!_joystick && _uIFacade)
        if (FloatingJoystick* found = _uIFacade->Joystick()) _joystick = static_cast<Component*>(found);
    const Joystick* stick = joystick();
    const float h = stick ? stick->Horizontal() : 0.0f;
    const float v = stick ? stick->Vertical() : 0.0f;
    _moveDirection = {h, 0.0f, v};

    // Measured from forward: stick up gives 0, stick right gives 90 degrees, sent to the joint as
    // -90 because its target takes the opposite sign. A centred stick gives atan2(0, 0) = 0, so
    // the hero faces forward.
    const float angle = std::atan2(h, v);
    if (_hipJoint) _hipJoint->SetTargetRotation(Quat::Euler(0.0f, -angle * kRadToDeg, 0.0f));

    const Vec3 d = Vec3::ProjectOnPlane(_moveDirection, Vec3::Up());
    // Only the horizontal drift is braked, so rising and falling are left alone.
    const Vec3 u = Vec3::ProjectOnPlane(hip->velocity(), Vec3::Up());
    // A speed scaled to nothing (a speed rate of 0 in the preferences) only brakes.
    const float k =
        _moveSpeed > 0.0f
            ? std::min(std::fabs(_moveAcceleration * (_moveSpeed - u.Length()) / _moveSpeed), _moveSpeed)
            : 0.0f;
    const Vec3 force = d * k;
    // F + (F - u): the push fades toward top speed and the -u term brakes the current drift.
    hip->AddForce(force + (force - u), ForceMode::Impulse);
}

void PlayerController::ZeroHipVelocity() {
    if (_hipRigidbody) _hipRigidbody->SetVelocity(Vec3::Zero());
}

void PlayerController::SetHipKinematic(bool kinematic) {
    if (_hipRigidbody) _hipRigidbody->SetKinematic(kinematic);
}

void PlayerController::ClearHipConstraints() {
    if (_hipRigidbody) _hipRigidbody->SetConstraints(RigidbodyConstraints::None);
}

// Hands the hero from the physics to the tweens. The physical looks are hidden and the hip made
// kinematic first, so the ride moves the hip without forces fighting it, and the animated body is
// shown in its place. EndSlidingOnZipLine must follow, as it alone sets _isEnableFight back to
// true here.
void PlayerController::StartSlidingOnZipLine(const Vec3& startPoint, const Vec3& endPoint) {
    if (PlayerHealthSeam* health = PlayerHealthController()) health->HideHealthBar();
    DisablePhysicBodyParts();
    auto* tweens = world().services().TryResolve<TweenManager>();
    if (PlayerAnimController* anim = _playerAnimController.get()) {
        anim->EnableAnimBodyParts();
        if (tweens) tweens->LookAt(anim->gameObject(), endPoint, TurnToRopeEndSeconds);
    }
    _isEnableFight = false;
    ClearHipConstraints();
    // Ends a RaiseHip still under way, which would otherwise lock the hip's height in the middle
    // of the ride.
    StopAllRoutines();
    if (PlayerAnimController* anim = _playerAnimController.get()) anim->StartDescent();
    if (_spark) _spark->Play();
    // Runs on the shared runner, so stopping this object's routines does not cut the vibration
    // short.
    if (RoutineRunner* runner = RoutineRunner::instance.get())
        runner->StartRoutine(VibrationService::SlidingOnZipline(_slidingTime - 1.0f));
    if (_hipRigidbody) {
        GameObject& hip = _hipRigidbody->gameObject();
        const Vec3 hang = startPoint + Vec3{0.0f, -RopeDrop, 0.0f};
        if (tweens) {
            // First a short move to a point RopeDrop below the rope's start, then the ride itself.
            // endPoint is used without that drop, so it must already be where the hip should
            // arrive. Without tweens the hip jumps straight there.
            tweens->Sequence(&hip)
                .Append(tweens->Move(hip, hang, RopeCatchSeconds))
                .Append(tweens->Move(hip, endPoint, _slidingTime));
        } else {
            hip.transform().SetPosition(endPoint);
        }
    }
    if (_audioSourceManager) _audioSourceManager->PlayerSlidingOnZipline();
}

void PlayerController::EndSlidingOnZipLine() {
    SetHipKinematic(false);
    EnablePhysicBodyParts();
    if (PlayerAnimController* anim = _playerAnimController.get()) {
        anim->DisableAnimBodyParts();
        anim->SetFightPose();
        // Undoes the turn toward the rope's end made when the ride began.
        anim->transform().SetRotation(Quat::LookRotation(Vec3::Forward()));
    }
    if (_spark) _spark->Stop();
    if (PlayerHealthSeam* health = PlayerHealthController()) health->ShowHealthBar();
    _isEnableFight = true;
}

// Freezes the hero standing: the hip turns kinematic and is set at its standing height above the
// farthest surface, then the physical looks are hidden. With no surface below, the hip stays where
// it is.
void PlayerController::DisablePhysicBodyParts() {
    SetHipKinematic(true);
    if (_hipRigidbody) {
        if (const SurfaceHits s = SurfaceHitsBelowHip(); s.found)
            _hipRigidbody->SetPosition(s.farthest.point + Vec3{0.0f, _baseHipHigh, 0.0f});
    }
    for (const Ref<GameObject>& part : _activatedObjects)
        if (part) part->SetActive(false);
}

void PlayerController::EnablePhysicBodyParts() {
    SetHipKinematic(false);
    for (const Ref<GameObject>& part : _activatedObjects)
        if (part) part->SetActive(true);
}

void PlayerController::StopBody() {
    ZeroHipVelocity();
    StopAllRoutines();
    // A stopped MoveToEnemyGold never reaches its own last line, so the hip has to be released
    // here.
    SetHipKinematic(false);
    ClearHipConstraints();
}

// Removes what holds the hero up. Without the hip joint and the constant force, and with the hip
// dynamic and unconstrained, the ragdoll collapses. Routines are stopped first so a pending
// RaiseHip cannot lock the height again.
void PlayerController::GoLimp() {
    StopAllRoutines();
    if (_hipJoint) scene().Destroy(*_hipJoint);
    if (_constantForce) _constantForce->SetEnabled(false);
    SetHipKinematic(false);
    ClearHipConstraints();
}

void PlayerController::ApplyUpgrades() {
    attackRate = upgradeAttackData.GetData(attackLevel()).num;
    // From the configured speed, so a second start in one level (a bonus level continued after a
    // video) does not compound the scaling.
    _moveSpeed = _configuredMoveSpeed * upgradeSpeedData.GetData(speedLevel()).num *
                 static_cast<float>(speedRate()) * 0.01f;
    Log::Info("_moveSpeed" + ShortestFloat(_moveSpeed));
}

void PlayerController::StartMove() {
    StartRoutine(MoveToEnemyGold());
}

// Places the hero in front of the gold enemy and holds the hip kinematic for GoldApproachSeconds,
// then returns it to the physics. If no such object is found the hero stays put, but the wait
// still runs.
Routine PlayerController::MoveToEnemyGold() {
    if (RoutineRunner* runner = RoutineRunner::instance.get())
        runner->StartRoutine(VibrationService::KillGoldEnemy());
    if (_timelinePlayer) _timelinePlayer->SetActive(true);
    GameObject* gold = scene().Find(EnemyGoldName);
    if (PlayerAnimController* anim = _playerAnimController.get()) {
        anim->SetEnabled(true);
        if (auto* animator = anim->animator()) animator->SetEnabled(true);
    }
    SetHipKinematic(true);
    if (gold) {
        const Vec3 goldPos = gold->transform().position();
        if (_hipRigidbody)
            _hipRigidbody->SetPosition(goldPos + Vec3{0.0f, 1.0f, 0.0f} - Vec3{0.0f, 0.0f, 2.0f});
        if (PlayerAnimController* anim = _playerAnimController.get())
            anim->transform().SetPosition(goldPos - Vec3{0.0f, 0.0f, 2.0f});
    }
    co_await Wait(GoldApproachSeconds);
    SetHipKinematic(false);
}

}  // namespace zb
