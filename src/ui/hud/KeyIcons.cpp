/*
 * Builds a row of three key pictures and recolours them as keys are spent. The row starts with
 * grey keys and a count of zero, so RestoreKeys has to run before UseTheKey has a key to grey.
 */
#include "src/ui/hud/KeyIcons.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {

KeyIcons& KeyIcons::Build(UiFactory& ui, Transform& parent, Vec2 anchor, Vec2 pos, float keySize,
                          float spacing) {
    RectTransform& row = ui.Node("KeyIcons", parent, anchor, pos, {spacing * 2 + keySize, keySize});
    auto& keys = row.gameObject().AddComponent<KeyIcons>();
    Ref<Image>* slots[] = {&keys._keyFirst, &keys._keySecond, &keys._keyThird};
    // Offsets are -spacing, 0 and +spacing, which centres the second key in the row.
    for (int i = 0; i < 3; ++i)
        *slots[i] = &ui.Picture("Key_" + std::to_string(i + 1), row.transform(), UiFactory::kCentre,
                                {spacing * static_cast<float>(i - 1), 0}, {keySize, keySize},
                                IconSprites::kKey, keys._keyGrayColor);
    keys._keyGold = keys._keyGray = keys._keyFirst->sprite;
    return keys;
}

void KeyIcons::Show(const Ref<Image>& key, bool available) const {
    Image* image = key.get();
    if (!image) return;
    image->sprite = available ? _keyGold : _keyGray;
    image->color = available ? _keyGoldColor : _keyGrayColor;
}

void KeyIcons::UseTheKey() {
    switch (numberOfKeys) {
        case 1:
            Show(_keyFirst, false);
            break;
        case 2:
            Show(_keySecond, false);
            break;
        case 3:
            Show(_keyThird, false);
            break;
        default:
            break;
    }
    // From 3, three calls grey the third, second and first key and reach 0. A fourth changes no
    // picture but leaves -1; RestoreKeys sets the count back to 3 whatever it was.
    --numberOfKeys;
}

void KeyIcons::RestoreKeys() {
    numberOfKeys = 3;
    for (const Ref<Image>* key : {&_keyFirst, &_keySecond, &_keyThird}) Show(*key, true);
}

}  // namespace zb
