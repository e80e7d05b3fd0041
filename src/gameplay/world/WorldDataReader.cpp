/*
 * Reads typed values out of a JSON node and carries the path to that node, so a bad value throws
 * an Error saying where it stands, such as "stages[2].name: missing". Required reads by key go
 * through At, which refuses an absent or null entry before the caller checks its type. The
 * overloads with a fallback ask Has first, so absent and null give the fallback while a present
 * value of the wrong type still throws.
 */
#include "src/gameplay/world/WorldDataReader.h"

#include <cmath>
#include <limits>

namespace zb {

// The top node has an empty path, so its keys appear without a leading dot.
std::string WorldDataReader::PathOf(const std::string& key) const {
    return _path.empty() ? key : _path + "." + key;
}

// Both overloads always throw; callers rely on that and use the checked value straight after the
// test.
void WorldDataReader::Fail(const std::string& key, const std::string& message) const {
    throw Error(PathOf(key) + ": " + message);
}

void WorldDataReader::Fail(const std::string& message) const {
    throw Error((_path.empty() ? std::string("(top)") : _path) + ": " + message);
}

// A null entry counts as absent, and a node that is not an object has no keys. The contains test
// must come before the lookup, which needs an existing key on a const node.
bool WorldDataReader::Has(const char* key) const {
    return _node->is_object() && _node->contains(key) && !(*_node)[key].is_null();
}

const WorldDataReader::Json& WorldDataReader::At(const char* key) const {
    if (!_node->is_object()) Fail("expected an object");
    auto it = _node->find(key);
    if (it == _node->end() || it->is_null()) Fail(key, "missing");
    return *it;
}

WorldDataReader WorldDataReader::Child(const char* key) const {
    const Json& v = At(key);
    if (!v.is_object()) Fail(key, "expected an object");
    return {v, PathOf(key)};
}

std::optional<WorldDataReader> WorldDataReader::OptionalChild(const char* key) const {
    // Only absence is optional: an entry that is present but not an object still throws in Child.
    if (!Has(key)) return std::nullopt;
    return Child(key);
}

std::vector<WorldDataReader> WorldDataReader::Items(const char* key, size_t minCount, size_t maxCount) const {
    const Json& v = At(key);
    if (!v.is_array()) Fail(key, "expected a list");
    // Both bounds are inclusive, so equal values demand an exact length.
    if (v.size() < minCount || v.size() > maxCount)
        Fail(key, "expected " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                      " entries, found " + std::to_string(v.size()));
    std::vector<WorldDataReader> out;
    // The position goes into the path, so an error inside the third entry of "stages" starts with
    // "stages[2]".
    for (size_t i = 0; i < v.size(); ++i) out.emplace_back(v[i], PathOf(key) + "[" + std::to_string(i) + "]");
    return out;
}

// Serves objects whose keys the caller does not know beforehand; each value comes with a reader
// that already carries its path.
std::vector<std::pair<std::string, WorldDataReader>> WorldDataReader::Members() const {
    if (!_node->is_object()) Fail("expected an object");
    std::vector<std::pair<std::string, WorldDataReader>> out;
    for (auto it = _node->begin(); it != _node->end(); ++it)
        out.emplace_back(it.key(), WorldDataReader(*it, PathOf(it.key())));
    return out;
}

std::string WorldDataReader::Text(const char* key) const {
    const Json& v = At(key);
    if (!v.is_string()) Fail(key, "expected a text");
    return v.get<std::string>();
}

std::string WorldDataReader::Text(const char* key, const std::string& fallback) const {
    return Has(key) ? Text(key) : fallback;
}

float WorldDataReader::Float(const char* key) const {
    const Json& v = At(key);
    if (!v.is_number()) Fail(key, "expected a number");
    const double d = v.get<double>();
    // Checked as a double, before narrowing, so the message depends on the value as written.
    // Exactly one million either way is accepted.
    if (!std::isfinite(d) || std::fabs(d) > 1e6) Fail(key, "out of range");
    return static_cast<float>(d);
}

float WorldDataReader::Float(const char* key, float fallback) const {
    return Has(key) ? Float(key) : fallback;
}

int WorldDataReader::Int(const char* key) const {
    const Json& v = At(key);
    // The JSON library treats 3.0 as a floating-point number, so it is refused here although its
    // value is whole.
    if (!v.is_number_integer()) Fail(key, "expected a whole number");
    const int64_t i = v.get<int64_t>();
    // Tested in 64 bits, so a large value is reported instead of being cut down by the cast to
    // int.
    if (i < -1000000 || i > 1000000) Fail(key, "out of range");
    return static_cast<int>(i);
}

int WorldDataReader::Int(const char* key, int fallback) const {
    return Has(key) ? Int(key) : fallback;
}

// For a node that is itself the number, such as a list entry from Items; errors name the node's
// own path as there is no key.
int WorldDataReader::AsInt() const {
    if (!_node->is_number_integer()) Fail("expected a whole number");
    const int64_t i = _node->get<int64_t>();
    if (i < -1000000 || i > 1000000) Fail("out of range");
    return static_cast<int>(i);
}

bool WorldDataReader::Bool(const char* key, bool fallback) const {
    if (!Has(key)) return fallback;
    const Json& v = At(key);
    if (!v.is_boolean()) Fail(key, "expected true or false");
    return v.get<bool>();
}

// Static, so it has no path of its own: the caller passes the place to name in errors. The length
// must match exactly, which lets the vector and colour readers index the result unchecked.
std::vector<float> WorldDataReader::Numbers(const Json& v, size_t count, const std::string& where) {
    if (!v.is_array() || v.size() != count)
        throw Error(where + ": expected a list of " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const Json& e : v) {
        if (!e.is_number()) throw Error(where + ": expected a list of " + std::to_string(count) + " numbers");
        const double d = e.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e6) throw Error(where + ": out of range");
        out.push_back(static_cast<float>(d));
    }
    return out;
}

std::vector<float> WorldDataReader::Floats(const char* key, size_t count) const {
    return Numbers(At(key), count, PathOf(key));
}

Vec2 WorldDataReader::Vector2(const char* key) const {
    auto n = Numbers(At(key), 2, PathOf(key));
    return {n[0], n[1]};
}

Vec3 WorldDataReader::Vector3(const char* key) const {
    auto n = Numbers(At(key), 3, PathOf(key));
    return {n[0], n[1], n[2]};
}

Color WorldDataReader::Rgb(const char* key) const {
    const Json& v = At(key);
    // Only a list of exactly four is read with alpha. Anything else is held to three, so a list of
    // five is reported as needing 3 numbers.
    const size_t count = v.is_array() && v.size() == 4 ? 4 : 3;
    auto n = Numbers(v, count, PathOf(key));
    // The limit covers alpha too when it is given; otherwise alpha becomes 1 below.
    for (float c : n)
        if (c < 0 || c > 1) Fail(key, "colour components are 0 to 1");
    return {n[0], n[1], n[2], count == 4 ? n[3] : 1.0f};
}

Color WorldDataReader::Rgb(const char* key, const Color& fallback) const {
    return Has(key) ? Rgb(key) : fallback;
}

}  // namespace zb
