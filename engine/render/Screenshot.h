#pragma once
#include <string>

#include "engine/render/PixelImage.h"

namespace zb {

/// Reads the current GL context's framebuffer (the frame just drawn, before it is presented)
/// into an image with row 0 at the top. Empty when there is no context.
PixelImage CaptureFramebuffer();

/// Captures the framebuffer and writes it as a PNG; false (logged) on failure.
[[nodiscard]] bool WriteScreenshot(const std::string& path);

}  // namespace zb
