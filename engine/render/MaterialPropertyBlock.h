#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/math/Color.h"

namespace zb {

/// Per-renderer overrides on top of a shared material, without copying it (so the renderer keeps
/// batching with the others). A colour set here multiplies the material's colour.
class MaterialPropertyBlock {
public:
    void SetColor(Color c) { _color = c; }
    std::optional<Color> color() const { return _color; }
    void SetFloat(const std::string& property, float value) { _floats[property] = value; }
    std::optional<float> GetFloat(const std::string& property) const {
        auto it = _floats.find(property);
        if (it == _floats.end()) return std::nullopt;
        return it->second;
    }
    bool isEmpty() const { return !_color && _floats.empty(); }
    void Clear() {
        _color.reset();
        _floats.clear();
    }

private:
    std::optional<Color> _color;
    std::map<std::string, float> _floats;
};

}  // namespace zb
