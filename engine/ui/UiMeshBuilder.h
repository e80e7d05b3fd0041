#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/UiAffine.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace zb {

/// Appends widget triangles to a UiDrawList: corners come in a widget's local units and leave in
/// screen pixels; consecutive triangles that share texture and clip go into one batch.
class UiMeshBuilder {
public:
    explicit UiMeshBuilder(UiDrawList& out) : _out(out) {}

    /// Starts a frame: empties the list but keeps its memory.
    void Begin();
    /// Ends a frame: drops batches left over from a busier frame.
    void End();

    void SetTransform(const UiAffine& localToScreen) { _m = localToScreen; }
    /// Scissor in screen pixels; nullptr: none.
    void SetClip(const UiRect* clip);
    /// Multiplies the alpha of everything added next (group opacity).
    void SetAlpha(float alpha) { _alpha = alpha; }

    /// A triangle of local points with texture coordinates.
    void AddTriangle(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 uv0, Vec2 uv1, Vec2 uv2, Color color,
                     const UiTexture* texture);
    /// An axis-aligned local rectangle; `uvTopLeft`/`uvBottomRight` follow the Sprite convention.
    void AddRect(const UiRect& r, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color, const UiTexture* texture);

    const UiDrawList& list() const { return _out; }

private:
    UiBatch& Batch(const UiTexture* texture);

    UiDrawList& _out;
    size_t _used = 0;
    UiAffine _m;
    bool _clipOn = false;
    UiRect _clip;
    float _alpha = 1;
};

}  // namespace zb
