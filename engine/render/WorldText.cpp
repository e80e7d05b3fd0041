/*
 * Keeps one glyph layout per label and rebuilds it when the source or an input differs.
 */
#include "engine/render/WorldText.h"

#include "engine/render/IWorldTextSource.h"

namespace zb {

const WorldTextLayout* WorldText::EnsureLayout(IWorldTextSource& source) {
    if (_source != &source || _laidOutText != text || _laidOutSize != fontPixelSize ||
        _generation != source.layoutGeneration()) {
        _layout.glyphs.Clear();
        _layout.width = _layout.height = 0;
        // Failure is remembered too: later calls return nullptr without retrying until something
        // compared above changes.
        _valid = source.LayoutWorldText(text, fontPixelSize, _layout);
        _source = &source;
        _laidOutText = text;
        _laidOutSize = fontPixelSize;
        _generation = source.layoutGeneration();
    }
    return _valid ? &_layout : nullptr;
}

}  // namespace zb
