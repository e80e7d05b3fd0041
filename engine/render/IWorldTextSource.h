#pragma once
#include <cstdint>
#include <string_view>

#include "engine/render/WorldTextLayout.h"

namespace zb {

/// The hook through which the renderer gets glyphs for world-space labels. The text layer
/// implements it and binds it in world.services() as IWorldTextSource; without one, labels are
/// not drawn (and counted as skipped).
class IWorldTextSource {
public:
    virtual ~IWorldTextSource() = default;

    /// Lays out UTF-8 `text` at `pixelSize` font pixels per em into `out` (cleared first by the
    /// caller). Returns false when nothing can be laid out (no font). Atlas textures must stay
    /// alive and keep their ids while layouts refer to them.
    virtual bool LayoutWorldText(std::string_view text, float pixelSize, WorldTextLayout& out) = 0;

    /// Changes whenever earlier layouts may no longer match the atlases (an atlas was rebuilt).
    virtual uint32_t layoutGeneration() const { return 0; }
};

}  // namespace zb
