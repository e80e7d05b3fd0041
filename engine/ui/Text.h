#pragma once
#include <string>

#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace zb {

class Font;

/// A UTF-8 string laid out in the rectangle: alignment, wrapping at the rectangle's width and
/// best-fit sizing. Glyphs are rasterised at the canvas's pixel density so text stays sharp on any
/// screen. Without a font (missing file) it draws nothing. Text is not a touch target by default.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    UiContentProperty<std::string> text{this, {}};
    UiContentProperty<float> fontSize{this, 40};  ///< canvas units
    UiContentProperty<TextAlignment> alignment{this, TextAlignment::MiddleCenter};
    UiContentProperty<bool> wrap{this, true};
    UiContentProperty<bool> autoSize{this, false};  ///< best fit between fontSizeMin and fontSizeMax
    UiContentProperty<float> fontSizeMin{this, 10};
    UiContentProperty<float> fontSizeMax{this, 72};
    UiContentProperty<float> lineSpacing{this, 1.0f};
    UiContentProperty<Font*> font{this, nullptr};  ///< nullptr: the UI's default font

    void PopulateMesh(UiMeshBuilder& builder, const UiRect& rect, const Context& context) override;

    /// The size the text is drawn at: fontSize, or the best-fit result when autoSize is on
    /// (laid out against the current rectangle on demand).
    float resolvedFontSize();
    /// Width and height of the text on unwrapped lines at fontSize (canvas units).
    Vec2 preferredSize();
    /// The latest layout (glyph quads in rectangle coordinates, origin bottom-left).
    const TextLayoutResult& layout() const { return _layout; }

private:
    Font* ResolveFont(const Context* context);
    const TextLayoutResult& EnsureLayout(Font& font, const UiRect& rect, float scaleFactor);

    TextLayoutResult _layout;
    std::string _laidText;
    TextLayoutSettings _laidSettings;
    const Font* _laidFont = nullptr;
    bool _valid = false;
    Font* _lastFont = nullptr;
    float _lastScale = 1;
};

}  // namespace zb
