#pragma once
#include <memory>

namespace zb {

class GameObject;
class Material;
class Scene;
class Transform;

/// The looks of enemy attacks: the pooled projectiles and what enemies carry (the bomb in a
/// thrower's hand, the shooter's gun, the ring of the big enemy's slam). One set of materials
/// serves every copy so they batch.
class AttackModels {
public:
    AttackModels();

    /// Models are centred on their parent; sizes in metres.
    static constexpr float BulletRadius = 0.07f;
    static constexpr float BombRadius = 0.16f;
    static constexpr float PumpkinRadius = 0.19f;

    GameObject& Bullet(Scene& scene, Transform* parent) const;
    /// A black ball with a short fuse on top.
    GameObject& Bomb(Scene& scene, Transform* parent) const;
    /// An orange ribbed ball with a green stalk.
    GameObject& Pumpkin(Scene& scene, Transform* parent) const;
    /// A stubby pistol along its parent's +X, the muzzle end at x = `length`.
    GameObject& Gun(Scene& scene, Transform* parent, float length) const;

    /// A flat see-through disc `diameter` across, lying on its parent's XZ plane.
    GameObject& SlamRing(Scene& scene, Transform* parent, float diameter) const;

    const std::shared_ptr<Material>& sparkMaterial() const { return _spark; }

private:
    std::shared_ptr<Material> _bulletCore, _bulletGlow, _bomb, _fuse, _pumpkin, _stalk, _gun, _spark,
        _slamRing;
};

}  // namespace zb
