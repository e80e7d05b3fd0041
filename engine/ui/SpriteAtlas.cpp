#include "engine/ui/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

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

Sprite SpriteAtlas::Add(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba, float bl, float bb,
                        float br, float bt) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * h * 4) {
        Log::Error("sprite atlas: image \"" + name + "\" has no pixels or too few");
        return {};
    }
    if (_x + w + kPad > _texture.width) {
        _x = kPad;
        _y += _rowHeight + kPad;
        _rowHeight = 0;
    }
    if (_x + w + kPad > _texture.width || _y + h + kPad > _texture.height) {
        Log::Error("sprite atlas full: no room for \"" + name + "\"");
        return {};
    }
    for (int row = 0; row < h; ++row)
        std::memcpy(&_texture.rgba[(static_cast<size_t>(_y + row) * _texture.width + _x) * 4], &rgba[static_cast<size_t>(row) * w * 4],
                    static_cast<size_t>(w) * 4);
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
    _sprites[name] = s;
    return s;
}

Sprite SpriteAtlas::Get(const std::string& name) const {
    auto it = _sprites.find(name);
    if (it != _sprites.end()) return it->second;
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

}  // namespace zb
