#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/assets/AssetRef.h"
#include "src/core/level/LevelTemplateRef.h"

namespace zb {

class GameObject;
struct AssetText;

/// How level and environment templates become objects: a builder per template name, run under
/// the template's root with the template file's text. Everything a builder creates is injected
/// from the game scene's scope once it returns. A name with no builder of its own goes to the
/// fallback (the generic level or scenery builder); with none, the root stays empty.
class LevelTemplateRegistry {
public:
    using Builder = std::function<void(GameObject& root, const AssetText& data)>;

    void Register(const std::string& templateName, Builder builder);
    void SetFallback(Builder builder) { _fallback = std::move(builder); }
    /// The builder for `templateName`, the fallback, or nullptr.
    const Builder* Find(const std::string& templateName) const;

    /// The data file of a template: "<id>.json" when the id names a folder, else
    /// "levels/<id>.json".
    static AssetRef AssetFor(const LevelTemplateRef& ref);
    /// The template's name: the id's last path component ("environments/City" → "City").
    static std::string NameOf(const LevelTemplateRef& ref);

private:
    std::map<std::string, Builder> _builders;
    Builder _fallback;
};

}  // namespace zb
