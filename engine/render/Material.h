#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

namespace zb {

/// Surface description shared by renderers (hold it by shared_ptr). Lit materials take the sun
/// and ambient light; unlit ones show colour × texture as is. Emission is added after lighting.
/// Named float properties carry environment values that have no fixed field. Each material has a
/// unique id (the batching key); a copy is a new material.
class Material {
public:
    explicit Material(std::string name = "Material");
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    std::string name;
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;  ///< nullptr: plain colour
    Vec2 mainTextureOffset{0, 0};          ///< in texture widths
    Vec2 mainTextureScale{1, 1};
    Color emission = Color::Black();
    bool unlit = false;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false;

    uint32_t id() const { return _id; }
    bool transparent() const { return blend != BlendMode::Opaque; }

    void SetFloat(const std::string& property, float value) { _floats[property] = value; }
    /// The named float, or `fallback` when it was never set.
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    bool HasFloat(const std::string& property) const { return _floats.count(property) > 0; }

    /// Convenience: a lit opaque material of one colour.
    static std::shared_ptr<Material> Lit(Color color, std::string name = "Lit");
    /// Convenience: an unlit material, optionally blended.
    static std::shared_ptr<Material> Unlit(Color color, BlendMode blend = BlendMode::Opaque,
                                           std::string name = "Unlit");

private:
    std::map<std::string, float> _floats;
    uint32_t _id;
};

}  // namespace zb
