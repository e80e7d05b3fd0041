#pragma once
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Vec3.h"

namespace zb::json_fields {

/// The checked reads the data-file parsers share. A bad value throws FieldError with the field's
/// path; the parser adds the file name once where it catches it. Include from .cpp files only.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// `obj[key]`; `path` is the object's path with its trailing separator ("limbs[2].").
inline const nlohmann::json& Need(const nlohmann::json& obj, const char* key, const std::string& path) {
    auto it = obj.find(key);
    if (it == obj.end()) throw FieldError(path + key + ": missing");
    return *it;
}

inline float Number(const nlohmann::json& v, const std::string& field) {
    if (!v.is_number()) throw FieldError(field + ": must be a number");
    const float f = v.get<float>();
    if (!std::isfinite(f)) throw FieldError(field + ": must be finite");
    return f;
}

inline int32_t Integer(const nlohmann::json& v, const std::string& field) {
    if (!v.is_number_integer()) throw FieldError(field + ": must be a whole number");
    return v.get<int32_t>();
}

inline std::string Text(const nlohmann::json& v, const std::string& field) {
    if (!v.is_string()) throw FieldError(field + ": must be a text");
    return v.get<std::string>();
}

inline Vec3 Vector(const nlohmann::json& v, const std::string& field) {
    if (!v.is_array() || v.size() != 3) throw FieldError(field + ": must be [x, y, z]");
    return {Number(v[0], field + "[0]"), Number(v[1], field + "[1]"), Number(v[2], field + "[2]")};
}

}  // namespace zb::json_fields
