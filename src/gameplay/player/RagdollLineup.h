#pragma once
#include <memory>
#include <string>
#include <vector>

#include "src/gameplay/player/CharacterBuilder.h"

namespace zb {

class AnimationClipSet;
class Scene;

/// A row of ragdolls on a platform, each copying a different clip (T pose, idle, walk, fight,
/// dances, hanging, throw), hips held so they stand: the scene for a screenshot of the bodies.
/// Run a second or so of frames before the picture so the limbs reach their poses.
/// The platform's top is at y = 0, the row runs along X centred on 0, characters face +Z.
std::vector<CharacterParts> BuildRagdollLineup(Scene& scene, const CharacterDefinition& def,
                                               std::shared_ptr<const AnimationClipSet> clips);

/// Same, loading data/characters/Humanoid.json and data/animations/ from `assetsDir`.
/// Returns the load error (naming the file and field), or empty on success.
std::string BuildRagdollLineup(Scene& scene, const std::string& assetsDir,
                               std::vector<CharacterParts>* out = nullptr);

}  // namespace zb
