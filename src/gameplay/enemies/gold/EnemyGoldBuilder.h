#pragma once
#include <memory>
#include <string>

#include "engine/anim/LoadResult.h"
#include "src/gameplay/enemies/EnemyBodyLayout.h"
#include "src/gameplay/enemies/EnemyDefinition.h"
#include "src/gameplay/player/CharacterDefinition.h"

namespace zb {

class AnimationClipSet;
class EnemyGold;
class GameObject;
class Material;
class Scene;
class Transform;

/// Builds the gold enemy from data: the humanoid's animated skeleton at the gold size, dressed in
/// the gold colours and playing its idle state, with the trigger volume the hero walks into, the
/// marker above it, its glitter and the finale cut-scene. Load it once at start-up and bind it in
/// the world's services (or a scene scope) for BuildEnemyGold.
class EnemyGoldBuilder {
public:
    /// Sides (m) of the trigger volume, centred on the body.
    static constexpr float TriggerWidth = 3.0f;
    static constexpr float TriggerHeight = 3.2f;
    /// Height (m) of the marker above its feet.
    static constexpr float MarkerHeight = 3.9f;

    EnemyGoldBuilder(CharacterDefinition body, EnemyBodyLayout layout,
                     std::shared_ptr<const AnimationClipSet> clips, EnemyLook look);
    ~EnemyGoldBuilder();

    /// Reads data/characters/Humanoid.json, data/enemies/BodyParts.json and Gold.json and
    /// data/animations/ below `assetsDir`; the error names the file and the field, or the missing
    /// idle clip.
    static LoadResult<std::shared_ptr<EnemyGoldBuilder>> Load(const std::string& assetsDir);

    /// A new gold enemy named "EnemyGold" with its feet at the origin of `parent`, injected from the
    /// scene's scope and left inactive: activating it shows it.
    GameObject& Build(Scene& scene, Transform* parent = nullptr) const;

    const EnemyLook& look() const { return _look; }

private:
    struct Paints {
        std::shared_ptr<Material> body, head, accent, death, eyes, marker;
    };
    std::shared_ptr<Material> PaintOf(EnemyBodyLayout::Paint paint) const;
    void BuildBody(Scene& scene, Transform& root, EnemyGold& gold) const;
    void DressHead(Scene& scene, Transform& head, EnemyGold& gold) const;
    GameObject& BuildMarker(Scene& scene, Transform& root) const;

    CharacterDefinition _body;
    EnemyBodyLayout _layout;
    std::shared_ptr<const AnimationClipSet> _clips;
    EnemyLook _look;
    Paints _paints;  // shared by every gold enemy, so they batch
};

/// The level's hook: the gold enemy under `stage`, built by the EnemyGoldBuilder bound in the
/// scene's scope or the world's services. nullptr (logged) when none is bound, so the level
/// keeps its stand-in.
GameObject* BuildEnemyGold(GameObject& stage);

}  // namespace zb
