/*
 * Creates the default font on first request and keeps it even if loading failed, so a missing file
 * is tried and logged once.
 */
#include "engine/text/FontLibrary.h"

#include "engine/log/Log.h"

namespace zb {

FontLibrary::FontLibrary(std::filesystem::path defaultFontPath) : _path(std::move(defaultFontPath)) {}

Font& FontLibrary::defaultFont() {
    if (!_font) {
        _font = std::make_unique<Font>();
        _error = _font->Load(_path);
        if (!_error.empty()) Log::Error(_error + " (text will not be drawn)");
    }
    return *_font;
}

}  // namespace zb
