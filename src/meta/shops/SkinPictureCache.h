#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "src/save/SkinType.h"

namespace zb {

struct SkinModels;

/// Pictures of the skins made from their own models (data/skins), each painted the first time a
/// screen asks for it and kept in an atlas of its own for the rest of the run. One per interface.
class SkinPictureCache : public Component {
public:
    static constexpr int PictureSize = 96;

    SkinPictureCache();
    ~SkinPictureCache() override;

    /// The skin's picture; an empty sprite when its model is unknown or the models did not load.
    Sprite Get(SkinType type, int id);
    /// The cache of `world`'s interface, or nullptr.
    static SkinPictureCache* Of(World& world);
    /// Pictures painted so far.
    int painted() const { return static_cast<int>(_made.size()); }

private:
    bool LoadModels();

    SpriteAtlas _atlas{1024, 1024};
    std::unique_ptr<SkinModels> _models;
    std::map<std::string, Vec3> _limbs;  // limb name -> position on the standing body
    std::map<std::pair<int, int>, Sprite> _made;
    bool _loaded = false, _failed = false;
};

}  // namespace zb
