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

    std::string text;
    float fontSize = 40;  ///< canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    bool autoSize = false;  ///< best fit between fontSizeMin and fontSizeMax
    float fontSizeMin = 10;
    float fontSizeMax = 72;
    float lineSpacing = 1.0f;
    Font* font = nullptr;  ///< nullptr: the UI's default font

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
