#pragma once
#include "engine/render/IWorldTextSource.h"

namespace zb {

class FontLibrary;

/// Lays out world-space labels with the default font of a FontLibrary, for the renderer. Bind it
/// in world().services() as IWorldTextSource. Lines are centred on each other; the block's
/// bottom-left is the origin.
class FontWorldTextSource : public IWorldTextSource {
public:
    explicit FontWorldTextSource(FontLibrary& fonts) : _fonts(fonts) {}

    bool LayoutWorldText(std::string_view text, float pixelSize, WorldTextLayout& out) override;
    uint32_t layoutGeneration() const override;

private:
    FontLibrary& _fonts;
};

}  // namespace zb
