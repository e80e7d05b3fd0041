#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/LoadResult.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/PrimitiveType.h"

namespace zb {

/// The looks of every skin as data (data/skins/*.json): weapons, body forms and hats composed of
/// primitives, and the material of each material skin.
struct SkinModels {
    /// One primitive of a model. `size` is in metres in the primitive's own frame (its length
    /// along its Y axis); `axis` turns that Y onto a model axis, `rotation` turns it further.
    struct Piece {
        PrimitiveType shape = PrimitiveType::Box;
        Vec3 position{};
        Vec3 size{0.1f, 0.1f, 0.1f};
        Vec3 rotation{};  ///< degrees, applied after `axis`
        Vec3 axis{0, 1, 0};
        /// true: painted with the worn material skin; false: `color` (with `emission`).
        bool skin = false;
        Color color = Color::White();
        Color emission = Color::Black();
    };
    /// A model on one mount point (a hand, a head, a limb).
    struct Model {
        std::vector<Piece> pieces;
    };
    struct Weapon {
        int id = 0;
        std::string name;
        Model model;                         ///< grip at the origin, pointing along +Z
        Color effectColor = Color::White();  ///< its kill burst
    };
    struct LimbModel {
        std::string limb;
        Model model;
    };
    struct BodyForm {
        int id = 0;
        std::string name;
        std::vector<LimbModel> limbs;   ///< the body itself
        std::vector<LimbModel> extras;  ///< worn with it (a tail, an antenna)
    };
    struct Hat {
        int id = 0;
        std::string name;
        Model model;  ///< the origin sits on the top of the head
    };
    struct Pattern {
        enum class Kind { None, Checker, Noise };
        Kind kind = Kind::None;
        Color color = Color::Black();
        int cells = 4;
    };
    struct MaterialLook {
        int id = 0;
        std::string name;
        Color color = Color::White();
        Color emission = Color::Black();
        Pattern pattern;
    };

    std::vector<Weapon> weapons;
    std::vector<BodyForm> bodyForms;
    std::vector<Hat> hats;
    std::vector<MaterialLook> materials;

    const Weapon* FindWeapon(int id) const;
    const BodyForm* FindBodyForm(int id) const;
    const Hat* FindHat(int id) const;
    const MaterialLook* FindMaterial(int id) const;

    /// Reads weapons.json, bodyforms.json, hats.json and materials.json in `directory`. The
    /// error names the file and the field; ids must be unique per kind.
    static LoadResult<SkinModels> Load(const std::filesystem::path& directory);
    /// One file's part; `source` names it in errors. `kind` is "weapons", "bodyForms", "hats" or
    /// "materials", the document's list.
    static std::string ParseInto(SkinModels& models, const nlohmann::json& doc, const std::string& kind,
                                 const std::string& source);
};

}  // namespace zb
