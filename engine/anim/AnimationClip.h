#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/LoadResult.h"
#include "engine/math/Quat.h"

namespace zb {

/// Per-bone local-rotation keys over time, looping or holding its last pose.
///
/// File form (data/animations/*.json):
///   { "name": "Walking1", "length": 1.0, "loop": true, "smooth": true,
///     "tracks": { "LeftUpLeg": [[0, -30, 0, 0], [0.5, 30, 0, 0]], ... } }
/// Each key is [time s, x, y, z] with Euler degrees (Y·X·Z, as Quat::Euler). A looping clip
/// blends its last key back into its first at `length`. `smooth` eases between keys.
class AnimationClip {
public:
    struct Key {
        float time = 0;
        Quat rotation{};
    };
    struct Track {
        std::string bone;
        std::vector<Key> keys;  ///< ascending time, at least one
    };

    AnimationClip() = default;
    AnimationClip(std::string name, float length, bool loop, std::vector<Track> tracks, bool smooth = true);

    const std::string& name() const { return _name; }
    float length() const { return _length; }
    bool loop() const { return _loop; }
    bool smooth() const { return _smooth; }
    const std::vector<Track>& tracks() const { return _tracks; }
    const Track* FindTrack(std::string_view bone) const;

    /// Clip-local time for `seconds` since the state started (wrapped or held).
    float LocalTime(float seconds) const;
    /// Rotation of one track at clip-local time `t`.
    Quat Sample(const Track& track, float t) const;

    /// `source` names the file in error messages.
    static LoadResult<AnimationClip> Parse(const nlohmann::json& doc, const std::string& source);
    static LoadResult<AnimationClip> LoadFile(const std::string& path);

private:
    std::string _name;
    float _length = 1.0f;
    bool _loop = true;
    bool _smooth = true;
    std::vector<Track> _tracks;
};

}  // namespace zb
