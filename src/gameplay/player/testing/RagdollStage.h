#pragma once
#include <memory>
#include <string>

#include "engine/physics/testing/PhysicsScene.h"
#include "src/gameplay/player/CharacterBuilder.h"

namespace zb {

class AnimationClipSet;

/// The ragdoll fixture of tests, benchmarks and scenario tests: a PhysicsScene with the humanoid
/// data and clips loaded. CreatePlatform(), CreateRagdoll(), Simulate(seconds).
class RagdollStage : public PhysicsScene {
public:
    /// Loads from `assetsDir` (default: $ZB_ASSETS, else the repository's data/). A bad file is
    /// a programmer error here: the fixture asserts with the loader's message.
    explicit RagdollStage(std::string assetsDir = {}, PhysicsSettings settings = {});

    static std::string DefaultAssetsDir();

    const CharacterDefinition& definition() const { return _definition; }
    const std::shared_ptr<const AnimationClipSet>& clips() const { return _clips; }

    /// A platform whose top is at y = 0.
    GameObject& CreatePlatform(float size = 30.0f);
    /// A humanoid standing with its feet at `position`, playing `state`. With `holdHip` its hip
    /// is kinematic (held in place); otherwise it stands on its own drives.
    CharacterParts CreateRagdoll(const Vec3& position, const std::string& state = "TPose",
                                 bool holdHip = false, float yaw = 0.0f);

private:
    CharacterDefinition _definition;
    std::shared_ptr<const AnimationClipSet> _clips;
};

}  // namespace zb
