/*
 * Turns widget triangles into vertex batches that the draw list keeps from frame to frame. Begin
 * resets the count of batches in use, the setters fix transform, clip and alpha for what follows,
 * and AddRect splits into two AddTriangle calls, which ask Batch where to append. End trims the
 * tail, so the list is complete only after it.
 */
#include "engine/ui/UiMeshBuilder.h"

#include <algorithm>

namespace zb {

void UiMeshBuilder::Begin() {
    _used = 0;
    _out.textures.clear();
    _m = {};
    _clipOn = false;
    _alpha = 1;
}

void UiMeshBuilder::End() {
    if (_out.batches.size() > _used) _out.batches.resize(_used);
}

void UiMeshBuilder::SetClip(const UiRect* clip) {
    _clipOn = clip != nullptr;
    if (clip) _clip = *clip;
}

UiBatch& UiMeshBuilder::Batch(const UiTexture* texture) {
    int id = texture ? texture->id : 0;
    float cx = _clipOn ? _clip.x : 0, cy = _clipOn ? _clip.y : 0;
    // Width -1 marks a batch without scissor; AddTriangle turns away clips of zero or negative
    // size first, so no real clip compares equal to it.
    float cw = _clipOn ? _clip.width : -1, ch = _clipOn ? _clip.height : -1;
    if (_used > 0) {
        // Only the last batch is tried, because joining an earlier one would draw this triangle
        // under those added in between.
        UiBatch& last = _out.batches[_used - 1];
        if (last.textureId == id && last.clipX == cx && last.clipY == cy && last.clipW == cw &&
            last.clipH == ch)
            return last;
    }
    if (_used == _out.batches.size()) _out.batches.emplace_back();
    UiBatch& b = _out.batches[_used++];
    b.vertices.clear();  // keeps capacity from earlier frames
    b.textureId = id;
    b.clipX = cx;
    b.clipY = cy;
    b.clipW = cw;
    b.clipH = ch;
    if (texture && std::find(_out.textures.begin(), _out.textures.end(), texture) == _out.textures.end())
        _out.textures.push_back(texture);
    return b;
}

void UiMeshBuilder::AddTriangle(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 uv0, Vec2 uv1, Vec2 uv2, Color color,
                                const UiTexture* texture) {
    if (_clipOn && (_clip.width <= 0 || _clip.height <= 0)) return;
    Color c = color;
    c.a *= _alpha;
    if (c.a <= 0) return;
    UiBatch& b = Batch(texture);
    Vec2 s0 = _m.Apply(p0), s1 = _m.Apply(p1), s2 = _m.Apply(p2);
    b.vertices.push_back({s0.x, s0.y, uv0.x, uv0.y, c});
    b.vertices.push_back({s1.x, s1.y, uv1.x, uv1.y, c});
    b.vertices.push_back({s2.x, s2.y, uv2.x, uv2.y, c});
}

void UiMeshBuilder::AddRect(const UiRect& r, Vec2 tl, Vec2 br, Color color, const UiTexture* texture) {
    if (r.width <= 0 || r.height <= 0) return;
    Vec2 p0{r.x, r.y}, p1{r.x + r.width, r.y}, p2{r.x + r.width, r.y + r.height}, p3{r.x, r.y + r.height};
    // V runs down while y runs up: with tl (0,0) and br (1,1), the bottom-left corner p0 gets
    // (0,1).
    Vec2 uv0{tl.x, br.y}, uv1{br.x, br.y}, uv2{br.x, tl.y}, uv3{tl.x, tl.y};
    AddTriangle(p0, p1, p2, uv0, uv1, uv2, color, texture);
    AddTriangle(p0, p2, p3, uv0, uv2, uv3, color, texture);
}

}  // namespace zb
