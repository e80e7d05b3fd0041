#pragma once
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "src/ui/kit/UiTheme.h"

namespace zb {

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
class Transform;
class UiSystem;

/// Small builders for the widgets the game's screens are made of, in the reference space of
/// 1080×1920 (anchors are fractions of the parent, positions and sizes canvas units). The root
/// canvas is that space grown along the screen's longer side, so a screen built inside 1080×1920
/// and anchored to the edge, corner or centre it belongs to fits every phone and tablet.
class UiFactory {
public:
    static constexpr Vec2 kCentre{0.5f, 0.5f};
    static constexpr Vec2 kTop{0.5f, 1.0f};
    static constexpr Vec2 kBottom{0.5f, 0.0f};
    static constexpr Vec2 kTopLeft{0.0f, 1.0f};
    static constexpr Vec2 kTopRight{1.0f, 1.0f};
    static constexpr Vec2 kLeft{0.0f, 0.5f};
    static constexpr Vec2 kRight{1.0f, 0.5f};
    static constexpr Vec2 kBottomLeft{0.0f, 0.0f};
    static constexpr Vec2 kBottomRight{1.0f, 0.0f};

    UiFactory(Scene& scene, const UiTheme& theme);

    Scene& scene() const { return _scene; }
    const UiTheme& theme() const { return _theme; }
    /// Run on every button made here (the screens add press and click feedback).
    std::function<void(Button&)> decorateButton;

    /// An object whose rectangle fills its parent.
    RectTransform& Fill(const std::string& name, Transform& parent);
    RectTransform& Node(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size);
    /// An icon of the game's atlas (empty name: plain colour); not a touch target.
    Image& Picture(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const char* icon, Color color = Color::White());
    /// A rounded panel; it takes the touches that land on it.
    Image& Panel(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size, Color color);
    Text& Label(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& text, float fontSize, Color color);
    /// A label showing a localisation term.
    Text& Term(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
               const std::string& term, float fontSize, Color color);
    /// A rounded button with a caption (a term, or literal text when `literal`).
    Button& TextButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       Color color, const std::string& caption, float fontSize, bool literal = false);
    /// A round button holding an icon (none: an empty face to put other widgets on).
    Button& IconButton(const std::string& name, Transform& parent, Vec2 anchor, Vec2 pos, float diameter,
                       Color color, const char* icon, Color iconColor = Color::White());

private:
    Button& MakeButton(Image& face);

    Scene& _scene;
    UiTheme _theme;
    UiSystem* _ui;
};

}  // namespace zb
