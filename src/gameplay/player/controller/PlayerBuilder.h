#pragma once
#include <memory>
#include <string>

#include "engine/anim/LoadResult.h"
#include "engine/math/Vec3.h"
#include "engine/physics/JointDrive.h"
#include "src/gameplay/player/CharacterDefinition.h"
#include "src/save/UpgradeTables.h"

namespace zb {

class AnimationClipSet;
class GameObject;
class PlayerController;
class PlayerSkinController;
class Scene;
class SkinModels;
class Transform;

/// How the hero is tuned on top of the humanoid body data.
struct PlayerBuildSettings {
    /// Physics layer of the hero's limbs and weapon (enemies take damage from it).
    int layer = 8;
    /// Layers the weapon sparks on (the enemies').
    uint32_t sparkLayers = 1u << 9;
    /// Hip to world: strong enough to turn the whole body to its target yaw within a few steps
    /// and to hold it upright while it hangs from the lifted hip.
    JointDrive hipDrive{.spring = 9000.0f, .damper = 600.0f};
    /// Pushes the hip down so a released hero settles on the ground instead of floating.
    Vec3 hipForce{0.0f, -150.0f, 0.0f};
};

/// Everything the hero is built from, loaded once at start-up: the humanoid body, its clips, the
/// upgrade tables and the skin models. Bind it in the world's services (or a scene scope) for
/// BuildPlayer.
class PlayerBuilder {
public:
    PlayerBuilder(CharacterDefinition character, std::shared_ptr<const AnimationClipSet> clips,
                  UpgradeTables upgrades, std::shared_ptr<const SkinModels> skins,
                  PlayerBuildSettings settings = {});
    ~PlayerBuilder();

    /// Reads data/characters/Humanoid.json, data/animations/, data/catalogues/upgrades.json and
    /// data/skins/ below `assetsDir`. The error names the file and the field.
    static LoadResult<std::shared_ptr<PlayerBuilder>> Load(const std::string& assetsDir,
                                                           PlayerBuildSettings settings = {});

    /// The playable hero with its feet at `position` (local to `parent` when given), facing
    /// `yaw` degrees about +Y: the ragdoll with its weapon and skins, the animated body, the
    /// controller, facade, skin controller, look-at point and spark. Built as one instantiation
    /// injected from the scene's scope, so its creation step sees the ground already built.
    GameObject& Build(Scene& scene, const Vec3& position, Transform* parent = nullptr,
                      float yaw = 0.0f) const;

    const CharacterDefinition& character() const { return _character; }
    const PlayerBuildSettings& settings() const { return _settings; }
    const std::shared_ptr<const SkinModels>& skins() const { return _skins; }

private:
    CharacterDefinition _character;
    std::shared_ptr<const AnimationClipSet> _clips;
    UpgradeTables _upgrades;
    std::shared_ptr<const SkinModels> _skins;
    PlayerBuildSettings _settings;
};

/// Builds the hero through the PlayerBuilder bound in the scene's scope or, failing that, the
/// world's services (a missing binding is a programmer error). See PlayerBuilder::Build.
GameObject& BuildPlayer(Scene& scene, const Vec3& position, Transform* parent, float yaw = 0.0f);

}  // namespace zb
