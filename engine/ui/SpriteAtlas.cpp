/*
 * Packs RGBA images into one CPU-side texture with a row cursor and keeps a table from name to
 * sprite. Add copies pixels at the cursor, turns the spot into texture coordinates and raises the
 * texture version, which tells the renderer to upload again. SaveCache and LoadCache handle the
 * same fields in the same order, cursor included, so packing can carry on after a load. Sprites
 * hold the address of the atlas's own texture member, so the atlas must not move while they are in
 * use.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/CacheBlob.h"
#include "engine/log/Log.h"

namespace zb {

namespace {
constexpr int kPad = 2;  // transparent gap so filtering never picks up a neighbour
}

SpriteAtlas::SpriteAtlas(int width, int height) {
    _texture.id = UiTexture::AllocateId();
    _texture.width = width;
    _texture.height = height;
    _texture.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    _texture.version = 1;
    _x = _y = kPad;
}

Sprite SpriteAtlas::Add(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba, float bl,
                        float bb, float br, float bt) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) {
        Log::Error("sprite atlas: image \"" + name + "\" has no pixels or too few");
        return {};
    }
    // An image that would cross the right edge starts a new row below the tallest image of the
    // current one. In a 64 wide texture with _x = 40, a 30 wide image needs 40 + 30 + 2 = 72, so
    // it wraps to x = 2.
    if (_x + w + kPad > _texture.width) {
        _x = kPad;
        _y += _rowHeight + kPad;
        _rowHeight = 0;
    }
    // The width is tested again after the wrap, because an image wider than the whole texture fits
    // in no row.
    if (_x + w + kPad > _texture.width || _y + h + kPad > _texture.height) {
        Log::Error("sprite atlas full: no room for \"" + name + "\"");
        return {};
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&_texture.rgba[(static_cast<size_t>(_y + row) * _texture.width + _x) * 4],
                    &rgba[static_cast<size_t>(row) * w * 4], static_cast<size_t>(w) * 4);
    Sprite s;
    s.texture = &_texture;
    float iw = 1.0f / static_cast<float>(_texture.width), ih = 1.0f / static_cast<float>(_texture.height);
    s.u0 = static_cast<float>(_x) * iw;
    s.v0 = static_cast<float>(_y) * ih;
    s.u1 = static_cast<float>(_x + w) * iw;
    s.v1 = static_cast<float>(_y + h) * ih;
    s.size = {static_cast<float>(w), static_cast<float>(h)};
    s.borderLeft = bl;
    s.borderBottom = bb;
    s.borderRight = br;
    s.borderTop = bt;
    _x += w + kPad;
    _rowHeight = std::max(_rowHeight, h);
    ++_texture.version;
    // Adding a name again replaces its entry but leaves the earlier pixels in place, so sprites
    // already handed out still draw the old image.
    _sprites[name] = s;
    return s;
}

Sprite SpriteAtlas::Get(const std::string& name) const {
    auto it = _sprites.find(name);
    if (it != _sprites.end()) return it->second;
    // Indexing inserts false for a new name; the map is mutable so this const lookup can remember
    // what it reported.
    if (!_reported[name]) {
        _reported[name] = true;
        Log::Warning("sprite atlas: no sprite named \"" + name + "\"");
    }
    return {};
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    for (auto& [n, s] : _sprites) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

namespace {
constexpr std::string_view kCacheTag = "zb-sprite-atlas-1";
constexpr size_t kMaxCachedSprites = 4096;
}  // namespace

bool SpriteAtlas::SaveCache(const std::filesystem::path& file) const {
    CacheBlob blob;
    blob.Put(_texture.width);
    blob.Put(_texture.height);
    blob.Put(_x);
    blob.Put(_y);
    blob.Put(_rowHeight);
    blob.Put(static_cast<uint64_t>(_sprites.size()));
    for (const auto& [name, s] : _sprites) {
        blob.PutString(name);
        // LoadCache reads these ten floats back in the same sequence, so both lists must change
        // together.
        for (float f : {s.u0, s.v0, s.u1, s.v1, s.size.x, s.size.y, s.borderLeft, s.borderBottom,
                        s.borderRight, s.borderTop})
            blob.Put(f);
    }
    blob.PutVector(_texture.rgba);
    return blob.Save(file, kCacheTag);
}

bool SpriteAtlas::LoadCache(const std::filesystem::path& file) {
    const size_t pixels = _texture.rgba.size();
    CacheBlob blob;
    if (!blob.Load(file, kCacheTag, pixels + kMaxCachedSprites * 256 + 64)) return false;
    int w = 0, h = 0, x = 0, y = 0, row = 0;
    uint64_t count = 0;
    if (!blob.Get(w) || !blob.Get(h) || w != _texture.width || h != _texture.height) return false;
    if (!blob.Get(x) || !blob.Get(y) || !blob.Get(row) || !blob.Get(count) || count > kMaxCachedSprites)
        return false;
    if (x < 0 || y < 0 || row < 0 || x > w || y > h) return false;
    // The rest is read into locals and moved into the members only after the last check, so a
    // failure halfway changes nothing.
    std::unordered_map<std::string, Sprite> sprites;
    for (uint64_t i = 0; i < count; ++i) {
        std::string name;
        Sprite s;
        // The file holds no texture pointer; each loaded sprite is bound to this atlas here.
        s.texture = &_texture;
        if (!blob.GetString(name)) return false;
        for (float* f : {&s.u0, &s.v0, &s.u1, &s.v1, &s.size.x, &s.size.y, &s.borderLeft, &s.borderBottom,
                         &s.borderRight, &s.borderTop})
            if (!blob.Get(*f)) return false;
        sprites[name] = s;
    }
    std::vector<uint8_t> rgba;
    if (!blob.GetVector(rgba, pixels) || rgba.size() != pixels || !blob.atEnd()) return false;
    _texture.rgba = std::move(rgba);
    ++_texture.version;
    _sprites = std::move(sprites);
    _x = x;
    _y = y;
    _rowHeight = row;
    return true;
}

}  // namespace zb
