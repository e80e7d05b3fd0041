/*
 * Builds materials and gives each its identity: both constructors draw from one counter, so a copy
 * equal in every value still has an id of its own.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace zb {
namespace {
// Atomic, so materials made on different threads still get distinct ids.
std::atomic<uint32_t> g_nextMaterialId{1};
}

Material::Material(std::string n) : name(std::move(n)), _id(g_nextMaterialId++) {}

// A new field must be added to this list too, or copies will silently take its default.
Material::Material(const Material& o)
    : name(o.name),
      color(o.color),
      mainTexture(o.mainTexture),
      mainTextureOffset(o.mainTextureOffset),
      mainTextureScale(o.mainTextureScale),
      emission(o.emission),
      unlit(o.unlit),
      blend(o.blend),
      doubleSided(o.doubleSided),
      _floats(o._floats),
      _id(g_nextMaterialId++) {}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? fallback : it->second;
}

std::shared_ptr<Material> Material::Lit(Color color, std::string name) {
    auto m = std::make_shared<Material>(std::move(name));
    m->color = color;
    return m;
}

std::shared_ptr<Material> Material::Unlit(Color color, BlendMode blend, std::string name) {
    auto m = std::make_shared<Material>(std::move(name));
    m->color = color;
    m->unlit = true;
    m->blend = blend;
    return m;
}

}  // namespace zb
