/*
 * Reads the current GL viewport back as top-down RGBA pixels and saves it as a PNG. An empty image
 * is how the capture tells the writer it failed.
 */
#include "engine/render/Screenshot.h"

#include <GLES3/gl3.h>

#include "engine/log/Log.h"

namespace zb {

PixelImage CaptureFramebuffer() {
    if (!glGetString(GL_VERSION)) return {};
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[2] <= 0 || vp[3] <= 0) return {};
    PixelImage img(vp[2], vp[3]);
    // Rows are written without padding; the setting stays on the context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp[0], vp[1], vp[2], vp[3], GL_RGBA, GL_UNSIGNED_BYTE, img.rgba().data());
    // GL's first row is the bottom one.
    img.FlipVertically();
    return img;
}

bool WriteScreenshot(const std::string& path) {
    PixelImage img = CaptureFramebuffer();
    if (img.empty()) {
        Log::Error("screenshot: no GL framebuffer to read for " + path);
        return false;
    }
    return img.WritePng(path);
}

}  // namespace zb
