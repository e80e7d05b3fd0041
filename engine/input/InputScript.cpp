/*
 * Reads a JSON list of timed touches and keys, checks it event by event, and replays it into an
 * Input as the clock advances. Load fetches the text and hands it to Parse, which gives back
 * either a whole script sorted by time or nothing plus an error message. Apply walks that sorted
 * list with the cursor _next, so an event is fed once until Rewind moves the cursor back. Install
 * runs Apply from a hook in the loop's input phase.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/prefs/DurableFile.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"

namespace zb {
namespace {

using Json = nlohmann::json;
using Type = InputScript::Event::Type;

// Pairs a type's spelling in the script with its enum value; the match is exact and
// case-sensitive.
struct TypeName {
    const char* name;
    Type type;
};
// A new type needs a row here, a case in both ParseEvent and Apply, and its name in the
// unknown-value message, which is spelled out by hand.
constexpr TypeName kTypes[] = {{"down", Type::Down}, {"move", Type::Move},       {"up", Type::Up},
                               {"key", Type::Key},   {"keydown", Type::KeyDown}, {"keyup", Type::KeyUp}};

// Builds "<source>: event <i>: field "<name>" <problem>".
std::string FieldError(const std::string& source, size_t index, const char* field,
                       const std::string& problem) {
    return source + ": event " + std::to_string(index) + ": field \"" + field + "\" " + problem;
}

// Writes out only on success; on failure it fills error instead, so callers can return at once.
bool ReadNumber(const Json& e, const char* field, double& out, const std::string& source, size_t index,
                std::string& error) {
    auto it = e.find(field);
    if (it == e.end()) {
        error = FieldError(source, index, field, "is missing");
        return false;
    }
    // The type test must come first, because get<double> throws on a value such as a string.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        error = FieldError(source, index, field, "must be a number");
        return false;
    }
    out = it->get<double>();
    return true;
}

// When this returns false, out may be partly filled; Parse then drops the event and the whole
// script with it.
bool ParseEvent(const Json& e, size_t index, const std::string& source, InputScript::Event& out,
                std::string& error) {
    if (!e.is_object()) {
        error = source + ": event " + std::to_string(index) + ": must be an object";
        return false;
    }
    if (!ReadNumber(e, "t", out.t, source, index, error)) return false;
    if (out.t < 0) {
        error = FieldError(source, index, "t", "must not be negative");
        return false;
    }
    auto type = e.find("type");
    if (type == e.end()) {
        error = FieldError(source, index, "type", "is missing");
        return false;
    }
    if (!type->is_string()) {
        error = FieldError(source, index, "type", "must be a text");
        return false;
    }
    const std::string name = type->get<std::string>();
    auto known =
        std::find_if(std::begin(kTypes), std::end(kTypes), [&](const TypeName& k) { return name == k.name; });
    if (known == std::end(kTypes)) {
        error =
            FieldError(source, index, "type",
                       "has unknown value \"" + name + "\" (expected down, move, up, key, keydown or keyup)");
        return false;
    }
    out.type = known->type;

    switch (out.type) {
        case Type::Down:
        case Type::Move:
        case Type::Up: {
            bool optional = out.type == Type::Up;
            // An up with neither coordinate leaves hasPosition false. With just one of them the
            // reads below fail, so an up with x but no y reports that y is missing.
            if (optional && !e.contains("x") && !e.contains("y")) break;
            double x = 0, y = 0;
            if (!ReadNumber(e, "x", x, source, index, error) || !ReadNumber(e, "y", y, source, index, error))
                return false;
            out.position = {static_cast<float>(x), static_cast<float>(y)};
            out.hasPosition = true;
            break;
        }
        case Type::Key:
        case Type::KeyDown:
        case Type::KeyUp: {
            auto key = e.find("key");
            if (key == e.end()) {
                error = FieldError(source, index, "key", "is missing");
                return false;
            }
            if (!key->is_string() || key->get<std::string>().empty()) {
                error = FieldError(source, index, "key", "must be a non-empty key name");
                return false;
            }
            out.key = key->get<std::string>();
            break;
        }
    }
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file, std::string& error) {
    // A script is a few kilobytes; a cap keeps /dev/zero or a huge file from eating the memory.
    std::optional<std::string> text = DurableFile::ReadText(file, kMaxScriptBytes, error);
    if (!text) return std::nullopt;
    return Parse(*text, file.string(), error);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& source,
                                              std::string& error) {
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {  // out_of_range too, for a number like 1e400
        error = source + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    // An empty array passes and gives a script that is finished from the start.
    if (!root.is_array()) {
        error = source + ": expected an array of events";
        return std::nullopt;
    }
    InputScript script;
    script._events.reserve(root.size());
    for (size_t i = 0; i < root.size(); ++i) {
        Event e;
        if (!ParseEvent(root[i], i, source, e, error)) return std::nullopt;
        script._events.push_back(std::move(e));
    }
    // Apply stops at the first event that is not due, so the list has to be in time order.
    // Stability matters for equal times: a down and an up both at t = 1, written in that order,
    // must stay in that order to make a tap.
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const Event& a, const Event& b) { return a.t < b.t; });
    return script;
}

void InputScript::Apply(Input& input, double unscaledTime) {
    // A tiny tolerance so an event at t = 0.5 lands on the frame whose clock sums to 0.5.
    while (_next < _events.size() && _events[_next].t <= unscaledTime + 1e-9) {
        const Event& e = _events[_next++];
        switch (e.type) {
            case Type::Down:
                input.FeedTouchDown(e.position);
                break;
            case Type::Move:
                input.FeedTouchMove(e.position);
                break;
            case Type::Up:
                // Without coordinates the position field is just its default, so the overload that
                // keeps Input's last position is used.
                if (e.hasPosition)
                    input.FeedTouchUp(e.position);
                else
                    input.FeedTouchUp();
                break;
            case Type::Key:
                // Both edges land in the same frame and the key is not held afterwards. If an
                // earlier keydown still holds the key, the down does nothing and the up releases
                // it.
                input.FeedKeyDown(e.key);
                input.FeedKeyUp(e.key);
                break;
            case Type::KeyDown:
                input.FeedKeyDown(e.key);
                break;
            case Type::KeyUp:
                input.FeedKeyUp(e.key);
                break;
        }
    }
}

// The hook keeps the addresses of this script, world and input, so all three must stay alive and
// in place while the loop can run it. Install the script from its final location, not before
// moving it.
void InputScript::Install(World& world, FrameLoop& loop, Input& input) {
    loop.AddHook(FrameLoop::Phase::Input,
                 [this, &world, &input] { Apply(input, world.time().unscaledTime); });
}

}  // namespace zb
