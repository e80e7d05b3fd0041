/*
 * Finds the builder for a template name and turns asset ids into data files and names. Builders
 * must be registered under the name NameOf gives, without folders, or the content loader's lookup
 * misses them.
 */
#include "src/core/loading/LevelTemplateRegistry.h"

namespace zb {

// Registering a name again replaces its builder.
void LevelTemplateRegistry::Register(const std::string& templateName, Builder builder) {
    _builders[templateName] = std::move(builder);
}

const LevelTemplateRegistry::Builder* LevelTemplateRegistry::Find(const std::string& templateName) const {
    // An entry holding an empty function counts as absent and goes to the fallback.
    if (auto it = _builders.find(templateName); it != _builders.end() && it->second) return &it->second;
    return _fallback ? &_fallback : nullptr;
}

AssetRef LevelTemplateRegistry::AssetFor(const LevelTemplateRef& ref) {
    if (ref.assetId.find('/') != std::string::npos) return {ref.assetId + ".json"};
    return {"levels/" + ref.assetId + ".json"};
}

std::string LevelTemplateRegistry::NameOf(const LevelTemplateRef& ref) {
    auto slash = ref.assetId.rfind('/');
    return slash == std::string::npos ? ref.assetId : ref.assetId.substr(slash + 1);
}

}  // namespace zb
