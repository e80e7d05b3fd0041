/*
 * Keeps animation clips unique by name and fills a set from a folder of JSON files. Loading is all
 * or nothing: one bad clip or repeated name fails the whole folder, while a folder with no clips
 * gives an empty set.
 */
#include "engine/anim/AnimationClipSet.h"

#include <algorithm>
#include <filesystem>

namespace zb {

void AnimationClipSet::Add(AnimationClip clip) {
    for (AnimationClip& c : _clips)
        if (c.name() == clip.name()) {
            c = std::move(clip);
            return;
        }
    _clips.push_back(std::move(clip));
}

const AnimationClip* AnimationClipSet::Find(std::string_view name) const {
    for (const AnimationClip& c : _clips)
        if (c.name() == name) return &c;
    return nullptr;
}

LoadResult<std::shared_ptr<const AnimationClipSet>> AnimationClipSet::LoadDirectory(
    const std::string& directory) {
    using R = LoadResult<std::shared_ptr<const AnimationClipSet>>;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(directory, ec)) return R::Fail(directory + ": is not a folder of animation clips");
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(directory, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes the clip order and the first reported error
    // the same on each run.
    std::sort(files.begin(), files.end());
    auto set = std::make_shared<AnimationClipSet>();
    for (const fs::path& f : files) {
        auto clip = AnimationClip::LoadFile(f.string());
        if (!clip.ok()) return R::Fail(clip.error);
        // Checked before Add, which would quietly replace the earlier clip of that name.
        if (set->Find(clip.value->name()))
            return R::Fail(f.string() + ": name: '" + clip.value->name() + "' is used by another clip");
        set->Add(std::move(*clip.value));
    }
    return R::Ok(std::move(set));
}

}  // namespace zb
