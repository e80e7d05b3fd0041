#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/scene/Component.h"

namespace zb {

/// The named bones under its object (the object itself excluded), found depth-first in child
/// order, with the local rotation each had when indexed (the bind pose). Bone names must be
/// unique; a repeated name keeps the first bone and logs a warning.
class Skeleton : public Component {
public:
    struct Bone {
        std::string name;
        Transform* transform = nullptr;
        Quat bindRotation{};
    };

    void Awake() override;
    /// Re-indexes the bones (after the hierarchy changed) and takes the current pose as bind.
    void Rebuild();

    /// nullptr when there is no such bone.
    Transform* Find(std::string_view name) const;
    int IndexOf(std::string_view name) const;
    const std::vector<Bone>& bones() const { return _bones; }

private:
    std::vector<Bone> _bones;
    bool _built = false;
};

}  // namespace zb
