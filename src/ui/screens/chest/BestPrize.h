#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "src/save/CurrencyType.h"
#include "src/save/SkinType.h"

namespace zb {

class Image;
class LocalizedText;
class Text;
class Transform;
class UiFactory;

/// The card on top of the chest room showing the visit's best prize: a locked skin (its picture
/// and "NEW WEAPON:" and the like, translated again on every language change) or a big currency
/// award when every candidate skin is owned.
class BestPrize : public Component {
public:
    Ref<Image> _prizeIcon;
    Ref<Text> _title;
    int32_t _id = 0;  ///< skin prize
    zb::SkinType _skinType = zb::SkinType::Weapon;
    double _value = 0;  ///< currency prize
    zb::CurrencyType _currencyType = zb::CurrencyType::Soft;
    bool _awardIsSkin = false;

    /// The title term of a skin kind ("NEW WEAPON:" ...).
    static const char* TitleTerm(zb::SkinType skinType);

    /// Builds the card (ribbon, glow, picture, title) centred on `pos` from `anchor` of `parent`,
    /// with this component on its object.
    static BestPrize& Build(UiFactory& ui, Transform& parent, Vec2 anchor, Vec2 pos);

    /// A skin prize; `name` (the catalogue title) follows the kind's title.
    void SetBestPrize(int id, zb::SkinType skinType, const Sprite& prizeIcon, const std::string& name = {});
    /// A currency prize with its own title.
    void SetBestPrize(double value, zb::CurrencyType currencyType, const Sprite& prizeIcon,
                      const std::string& title);
    std::pair<int, zb::SkinType> GetBestSkinPrize() const { return {_id, _skinType}; }

    double Value() const { return _value; }
    zb::CurrencyType CurrencyType() const { return _currencyType; }
    bool AwardIsSkin() const { return _awardIsSkin; }

    /// The picture shown, for a chest that pays this prize.
    Sprite icon() const;
    /// The title as shown now.
    std::string titleText() const;
    /// What a chest paying this prize shows under it: the skin's name or the currency title.
    const std::string& shortTitle() const { return _shortTitle; }

private:
    void ShowTitle(const std::string& term, const std::string& suffix);

    std::string _shortTitle;
};

}  // namespace zb
