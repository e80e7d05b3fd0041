#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/text/Font.h"

namespace zb {

/// The fonts of a run, bound in world().services(). The default font's path is a setting
/// (WenQuanYi Micro Hei covers Latin and Chinese). A missing font is reported once, naming the
/// file; text then draws nothing and the game runs on.
class FontLibrary {
public:
    explicit FontLibrary(std::filesystem::path defaultFontPath = Font::kDefaultPath);

    /// The default font, loaded on first use; check loaded() before relying on metrics.
    Font& defaultFont();
    /// The default font if it was already asked for, without loading it.
    const Font* defaultFontIfCreated() const { return _font.get(); }
    const std::filesystem::path& defaultFontPath() const { return _path; }
    /// The load error of the default font ("" when it loaded or was not tried yet).
    const std::string& error() const { return _error; }

private:
    std::filesystem::path _path;
    std::unique_ptr<Font> _font;
    std::string _error;
};

}  // namespace zb
