#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace zb {

class Image;
class Transform;
class UiFactory;

/// A row of three keys showing how many chest keys are left to spend: used keys turn grey, from
/// the third to the first.
class KeyIcons : public Component {
public:
    int numberOfKeys = 0;  ///< keys still shown as available
    /// The pictures of an available and a used key. A picture is a sprite drawn in a colour: the
    /// atlas has one key, and a used key is that key darkened.
    Sprite _keyGold, _keyGray;
    Color _keyGoldColor = Color::White();
    Color _keyGrayColor{0.32f, 0.34f, 0.42f, 0.9f};
    Ref<Image> _keyFirst, _keySecond, _keyThird;

    /// Builds the row (three keys of `keySize`, `spacing` apart, centred on `pos` from `anchor` of
    /// `parent`) with this component on its object.
    static KeyIcons& Build(UiFactory& ui, Transform& parent, Vec2 anchor, Vec2 pos, float keySize = 110,
                           float spacing = 130);

    /// Greys key `numberOfKeys` when it is 1, 2 or 3, then counts one down (also outside 1..3).
    void UseTheKey();
    /// Three available keys.
    void RestoreKeys();

private:
    void Show(const Ref<Image>& key, bool available) const;
};

}  // namespace zb
