#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/LoadResult.h"

namespace zb {

/// The clips an Animator can play, by state name. Shared (read-only) between characters.
class AnimationClipSet {
public:
    void Add(AnimationClip clip);
    /// nullptr when no clip has that name.
    const AnimationClip* Find(std::string_view name) const;
    const std::vector<AnimationClip>& clips() const { return _clips; }

    /// Every *.json in `directory`, in name order; the first bad file fails the whole set.
    static LoadResult<std::shared_ptr<const AnimationClipSet>> LoadDirectory(const std::string& directory);

private:
    std::vector<AnimationClip> _clips;
};

}  // namespace zb
