/*
 * Builds bone animation clips from JSON and works out a bone's rotation at a given moment. Parsing
 * checks the fields before a clip is made and stops at the first fault, naming the source and
 * field in the message. Playback takes two steps: LocalTime maps elapsed seconds to clip time, and
 * Sample then blends the two keys around that time. Sample relies on what parsing enforces: at
 * least one key per track, with times that do not decrease.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/JsonFile.h"
namespace zb {

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<Track> tracks,
                             bool smooth)
    : _name(std::move(name)), _length(length), _loop(loop), _smooth(smooth), _tracks(std::move(tracks)) {}

const AnimationClip::Track* AnimationClip::FindTrack(std::string_view bone) const {
    for (const Track& t : _tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

// With length 1, 2.25 s gives 0.25 in a looping clip and 1 in one that holds. At exactly one
// length a looping clip is back at 0.
float AnimationClip::LocalTime(float seconds) const {
    if (seconds <= 0) return 0;
    if (!_loop) return std::min(seconds, _length);
    float t = std::fmod(seconds, _length);
    return t < 0 ? t + _length : t;
}

Quat AnimationClip::Sample(const Track& track, float t) const {
    const auto& k = track.keys;
    const size_t n = k.size();
    if (n == 1) return k.front().rotation;
    const Key* a;
    const Key* b;
    float span, into;
    if (_loop && (t >= k.back().time || t < k.front().time)) {
        // The wrap segment: last key back into the first one, one length later.
        a = &k.back();
        b = &k.front();
        // With keys at 0.2 and 0.8 and length 1, the span is 0.4; time 0.9 is 0.1 into it and time
        // 0.1 is 0.3 into it.
        span = (_length - a->time) + b->time;
        into = t >= a->time ? t - a->time : t + _length - a->time;
    } else {
        if (t <= k.front().time) return k.front().rotation;
        if (t >= k.back().time) return k.back().rotation;
        // Stops at the last key not after t, so of two keys sharing a time the later one wins and
        // the pose jumps there. The bound keeps i + 1 a valid index.
        size_t i = 0;
        while (i + 2 < n && k[i + 1].time <= t) ++i;
        a = &k[i];
        b = &k[i + 1];
        span = b->time - a->time;
        into = t - a->time;
    }
    // A segment of no length, such as a last key at the clip's end wrapping to a first key at 0,
    // would divide by zero, so it goes straight to the second key.
    float u = span > 1e-6f ? std::clamp(into / span, 0.0f, 1.0f) : 1.0f;
    // Eases in and out: 0.25 becomes about 0.156, while 0, 0.5 and 1 stay put.
    if (_smooth) u = u * u * (3.0f - 2.0f * u);
    return Quat::Slerp(a->rotation, b->rotation, u).Normalized();
}

namespace {

std::string Where(const std::string& source, const std::string& field) {
    return source + ": " + field + ": ";
}

}  // namespace

LoadResult<AnimationClip> AnimationClip::Parse(const nlohmann::json& doc, const std::string& source) {
    using R = LoadResult<AnimationClip>;
    if (!doc.is_object()) return R::Fail(source + ": not a JSON object");
    // Gives null only for an absent field; a JSON null counts as present and fails the type check
    // that follows.
    auto need = [&](const char* field) -> const nlohmann::json* {
        auto it = doc.find(field);
        return it == doc.end() ? nullptr : &*it;
    };
    const nlohmann::json* name = need("name");
    if (!name) return R::Fail(Where(source, "name") + "missing");
    if (!name->is_string() || name->get<std::string>().empty())
        return R::Fail(Where(source, "name") + "must be a non-empty text");
    const nlohmann::json* length = need("length");
    if (!length) return R::Fail(Where(source, "length") + "missing");
    if (!length->is_number() || length->get<double>() <= 0)
        return R::Fail(Where(source, "length") + "must be a positive number");
    const nlohmann::json* loop = need("loop");
    if (!loop) return R::Fail(Where(source, "loop") + "missing");
    if (!loop->is_boolean()) return R::Fail(Where(source, "loop") + "must be true or false");
    bool smooth = true;
    if (const nlohmann::json* s = need("smooth")) {
        if (!s->is_boolean()) return R::Fail(Where(source, "smooth") + "must be true or false");
        smooth = s->get<bool>();
    }
    const nlohmann::json* tracks = need("tracks");
    if (!tracks) return R::Fail(Where(source, "tracks") + "missing");
    if (!tracks->is_object() || tracks->empty())
        return R::Fail(Where(source, "tracks") + "must be an object of bone tracks");

    const float len = length->get<float>();
    std::vector<Track> out;
    for (auto it = tracks->begin(); it != tracks->end(); ++it) {
        const std::string field = "tracks." + it.key();
        if (!it->is_array() || it->empty())
            return R::Fail(Where(source, field) + "must be a non-empty list of keys");
        Track track{it.key(), {}};
        // Below any accepted time, so a first key at 0 passes the order check.
        float prev = -1;
        for (size_t i = 0; i < it->size(); ++i) {
            const auto& key = (*it)[i];
            const std::string kf = field + "[" + std::to_string(i) + "]";
            if (!key.is_array() || key.size() != 4)
                return R::Fail(Where(source, kf) + "must be [time, x, y, z]");
            for (const auto& v : key)
                if (!v.is_number()) return R::Fail(Where(source, kf) + "must hold numbers only");
            float t = key[0].get<float>();
            // The small slack accepts a key meant for the clip's end when rounding puts it just
            // past the length.
            if (t < 0 || t > len + 1e-4f)
                return R::Fail(Where(source, kf) + "time must lie within 0.." + std::to_string(len));
            if (t < prev) return R::Fail(Where(source, kf) + "time must not decrease");
            prev = t;
            track.keys.push_back(
                Key{t, Quat::Euler(key[1].get<float>(), key[2].get<float>(), key[3].get<float>())});
        }
        out.push_back(std::move(track));
    }
    return R::Ok(AnimationClip(name->get<std::string>(), len, loop->get<bool>(), std::move(out), smooth));
}

LoadResult<AnimationClip> AnimationClip::LoadFile(const std::string& path) {
    return LoadJsonFile<AnimationClip>(path);
}

}  // namespace zb
