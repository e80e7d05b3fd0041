// Renders the demo scene (and, with the UI layer, its demo panel) offscreen and writes a PNG:
//   zb_screenshot_tool OUT.png [FRAMES]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/DemoScene.h"
#include "engine/platform/RenderApp.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#ifdef ZB_SCREENSHOT_WITH_TEXT
#include "engine/text/FontLibrary.h"
#include "engine/text/FontWorldTextSource.h"
#endif
#ifdef ZB_SCREENSHOT_WITH_UI
#include "app/DemoUi.h"
#include "engine/ui/UiSystem.h"
#endif

// Returns 0 when the capture succeeded, 1 when there is no GL context or the capture failed, and 2
// when the output path is missing.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [FRAMES]\n", argv[0]);
        return 2;
    }
    int frames = argc > 2 ? std::atoi(argv[2]) : 30;
    // Has to run before RenderApp::Create, which needs the video driver. The final 0 keeps a
    // driver the caller has already chosen in the environment.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    zb::World world(7);
    zb::FrameLoop loop(world);
    std::string error;
    auto app = zb::RenderApp::Create(world, loop, {}, &error);
    if (!app) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
#ifdef ZB_SCREENSHOT_WITH_TEXT
    zb::FontLibrary fonts;
    zb::FontWorldTextSource text(fonts);
    world.services().Bind<zb::IWorldTextSource>(text);
#endif
    zb::Scene& scene = world.CreateScene("Demo");
    zb::BuildDemoScene(scene);
#ifdef ZB_SCREENSHOT_WITH_UI
    // Uses the fonts object declared in the text block above, so building with the UI also needs
    // ZB_SCREENSHOT_WITH_TEXT.
    world.services().Bind<zb::FontLibrary>(fonts);
    zb::UiSystem ui(world);
    // The UI gets the window's size before any frame runs, so the first layout already matches the
    // captured image.
    ui.SetScreenSize({static_cast<float>(app->window().width()), static_cast<float>(app->window().height())});
    ui.Install(loop);
    world.services().Bind<zb::UiDrawList>(ui.drawList());
    zb::BuildDemoUi(scene);
#endif
    bool ok = app->RunAndCapture(frames, argv[1]);
    std::printf("%s: %d draw calls\n", argv[1], app->renderer().lastDrawCallCount());
    return ok ? 0 : 1;
}
