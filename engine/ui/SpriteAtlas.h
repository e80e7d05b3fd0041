#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/UiDrawList.h"

namespace zb {

/// One RGBA texture holding many named sprites, packed in rows. Sprites keep pointing at the
/// atlas texture, so the atlas must outlive the images that use them.
class SpriteAtlas {
public:
    explicit SpriteAtlas(int width = 1024, int height = 1024);

    /// Copies a `w`×`h` RGBA image (top row first) in and returns its sprite. Borders are pixels
    /// for sliced drawing. A full atlas logs the name and returns an empty sprite.
    Sprite Add(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba, float borderLeft = 0,
               float borderBottom = 0, float borderRight = 0, float borderTop = 0);
    /// The named sprite; an unknown name logs once and returns an empty sprite (drawn plain white).
    Sprite Get(const std::string& name) const;
    bool Has(const std::string& name) const { return _sprites.count(name) > 0; }
    std::vector<std::string> Names() const;

    /// Writes the texture and every sprite to a start-up cache file (false: the disk refused).
    bool SaveCache(const std::filesystem::path& file) const;
    /// Takes texture and sprites from a file SaveCache wrote for an atlas of this size; false
    /// (the atlas left as it was) when the file is missing, torn or does not fit.
    bool LoadCache(const std::filesystem::path& file);

    const UiTexture& texture() const { return _texture; }

private:
    UiTexture _texture;
    int _x = 0, _y = 0, _rowHeight = 0;
    std::unordered_map<std::string, Sprite> _sprites;
    mutable std::unordered_map<std::string, bool> _reported;
};

}  // namespace zb
