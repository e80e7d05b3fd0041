#pragma once
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace zb {

class GameObject;
class Image;
class Text;
class Transform;
class UIScale;
class UiFactory;

/// The building blocks the end-of-level screens share: pop-in holders, the big offer buttons
/// with their raised face, the quiet decline buttons, the stretched backdrop and the header
/// ribbon. Positions and sizes are canvas units of the 1080×1920 reference.
class LevelEndWidgets {
public:
    /// A button in a holder that pops in: the holder carries the animator, so the button's own
    /// press feedback and the pop-in never fight over one scale.
    struct Offer {
        Button& button;
        UIScale& scale;
        Text& caption;
    };

    /// An empty holder at `pos` whose UIScale grows it from `from` (snapped to `from` at wake-up
    /// and on every reset, so anything but zero is only for widgets the screen's fade hides).
    static UIScale& PopIn(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos, Vec2 size,
                          Vec3 from = {0, 0, 0}, float duration = 0.35f);
    /// A raised button; with `video` it shows the rewarded-video badge left of the caption. An
    /// empty `term` leaves the caption for the caller to write.
    static Offer BigButton(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos, Vec2 size,
                           Color color, const std::string& term, bool video);
    /// A low-key text button for declining an offer.
    static Offer QuietButton(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos,
                             const std::string& term);
    /// A full-screen dimming picture (it also takes the touches meant for the game below).
    static Image& Backdrop(UiFactory& ui, Transform& parent, Color color);
    /// A wide ribbon with a big text; returns the text.
    static Text& Ribbon(UiFactory& ui, const std::string& name, Transform& parent, Vec2 pos, Color color,
                        float fontSize);

    static Color Darker(Color c, float factor);

    /// Calls `handler` on `owner` for every click, unless the owner is gone by then.
    template <class T>
    static void OnClick(Button& button, T& owner, void (T::*handler)()) {
        Ref<T> self = &owner;
        button.onClick.AddListener([self, handler] {
            if (self) (self.get()->*handler)();
        });
    }
};

}  // namespace zb
