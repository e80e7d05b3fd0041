#pragma once
#include <string>

#include "engine/ui/Sprite.h"
#include "src/save/SkinType.h"

namespace zb {

class SpriteAtlas;
class World;

/// The end-of-level screens' own pictures, painted into the UI's icon atlas the first time one
/// is asked for: the statistics icons, the rewarded-video badge, the burst behind a reward skin,
/// the lost-level mark and a white silhouette per skin type (tinted by the image colour, so one picture
/// serves both the empty and the filled look of the progress).
class LevelEndIcons {
public:
    static constexpr const char* kSkull = "levelend_skull";
    static constexpr const char* kCrate = "levelend_crate";
    static constexpr const char* kVideo = "levelend_video";
    static constexpr const char* kBurst = "levelend_burst";
    static constexpr const char* kFailMark = "levelend_fail_mark";
    static constexpr const char* kWeapon = "levelend_skin_weapon";
    static constexpr const char* kBodyForm = "levelend_skin_bodyform";
    static constexpr const char* kHat = "levelend_skin_hat";
    static constexpr const char* kMaterial = "levelend_skin_material";

    /// The silhouette for a skin of `type`.
    static const char* SkinPicture(SkinType type);

    /// Paints the pictures into `atlas` unless they are there already.
    static void Ensure(SpriteAtlas& atlas);
    /// The named sprite of the world's UI atlas (painted on first use); empty without a UI.
    static Sprite Get(World& world, const std::string& name);
};

}  // namespace zb
