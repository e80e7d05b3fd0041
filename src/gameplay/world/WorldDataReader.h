#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace zb {

/// Reads one node of a level, environment or palette file and names the field of every fault
/// ("stages[1].enemies.Blue: unknown enemy kind"). Faults are thrown as WorldDataReader::Error and
/// turned into a load result by the parser; only the parsers' sources include this header.
class WorldDataReader {
public:
    using Json = nlohmann::ordered_json;

    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    WorldDataReader(const Json& node, std::string path) : _node(&node), _path(std::move(path)) {}

    const std::string& path() const { return _path; }
    bool Has(const char* key) const;
    /// The path of a member, for messages ("stages[0]" + "size").
    std::string PathOf(const std::string& key) const;

    WorldDataReader Child(const char* key) const;
    std::optional<WorldDataReader> OptionalChild(const char* key) const;
    /// The elements of an array member; `minCount`/`maxCount` bound its length.
    std::vector<WorldDataReader> Items(const char* key, size_t minCount = 0,
                                       size_t maxCount = 1u << 20) const;
    /// The members of this object node, in file order.
    std::vector<std::pair<std::string, WorldDataReader>> Members() const;

    std::string Text(const char* key) const;
    std::string Text(const char* key, const std::string& fallback) const;
    float Float(const char* key) const;
    float Float(const char* key, float fallback) const;
    int Int(const char* key) const;
    int Int(const char* key, int fallback) const;
    bool Bool(const char* key, bool fallback) const;
    /// A list of exactly `count` numbers.
    std::vector<float> Floats(const char* key, size_t count) const;
    Vec2 Vector2(const char* key) const;
    Vec3 Vector3(const char* key) const;
    Color Rgb(const char* key) const;
    Color Rgb(const char* key, const Color& fallback) const;

    /// This node as a whole number / float (for members read through Members()).
    int AsInt() const;

    [[noreturn]] void Fail(const std::string& key, const std::string& message) const;
    [[noreturn]] void Fail(const std::string& message) const;

private:
    const Json& At(const char* key) const;
    static std::vector<float> Numbers(const Json& v, size_t count, const std::string& where);

    const Json* _node;
    std::string _path;
};

}  // namespace zb
