#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class AudioSourceManager;
class BoxCollider;
class GameSaveManager;
class Highlight;
class Material;
class MeshRenderer;
class PointsText;
class Zipline;

/// The zipline's end pole: a physical limb of the hero reaching its trigger ends the ride; the
/// hero smashing into it breaks it once, for 25 coins and a points label.
class PoleEnd : public Component {
public:
    static constexpr double CoinsForDestruction = 25;
    static constexpr float DamageEffectSeconds = 0.5f;

    GameSaveManager* _gameSaveManager = nullptr;
    AudioSourceManager* _audioSourceManager = nullptr;
    Ref<GameObject> _poleFull;
    Ref<GameObject> _poleDestroy;
    std::shared_ptr<Material> _destroyMaterial;
    std::vector<Ref<MeshRenderer>> _meshRenderer;
    Ref<PointsText> _pointsText;
    /// The number shown over the broken pole (the coins paid are a separate amount).
    int32_t pointsForDestruction = 100;
    Ref<zb::Zipline> _zipline;
    Ref<Highlight> _highlight;
    /// The hero's physics layer; -1 while there is no hero, so nothing smashes the pole.
    int32_t _playerLayer = -1;
    bool isDestroy = false;
    /// The landing volume, switched off once the hero has landed (level data).
    Ref<BoxCollider> _landingTrigger;

    void Construct(GameSaveManager* gameSaveManager, AudioSourceManager* audioSourceManager);
    void Inject(const Container& container) override;
    /// Finds the zipline, the highlight and the hero's layer.
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

    /// Outline on for half a second, then the broken pole takes its material.
    Routine DamageEffect();
};

}  // namespace zb
