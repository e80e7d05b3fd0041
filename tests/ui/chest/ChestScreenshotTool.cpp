// Renders the chest room offscreen and writes a PNG, for a look by eye (not a test):
//   zb_chest_screenshot OUT.png [en|zh] [closed|opened|continue|owned]
// closed: the room just opened; opened: three chests opened and the free-keys offer up;
// continue: every tier spent; owned: every candidate skin owned (a currency best prize).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/RenderApp.h"
#include "engine/ui/UiDrawList.h"
#include "tests/ui/chest/ChestRoom.h"

namespace {

using zb::test::ChestRoom;

void OpenThree(ChestRoom& room) {
    for (int i : {0, 4, 8}) {
        room.chestButton(i).Press();
        room.Seconds(0.4);
    }
}

// Brings the room to the named state and lets its animations run. An unknown name is noticed only
// after the room has opened, and false tells main to stop without a picture.
bool Stage(ChestRoom& room, const std::string& state) {
    if (state == "owned") room.OwnEveryCandidateSkin();
    room.OpenWithKeys();
    if (state == "closed" || state == "owned") {
        room.Seconds(1.2);
    } else if (state == "opened") {
        OpenThree(room);
        // Past the two-second delay, so the reject button shows beside the video offer.
        room.Seconds(2.4);
    } else if (state == "continue") {
        // The inner loop checks the keys after each tap, so the tap that uses the last key ends
        // the tier. The video then pays for the next one.
        for (int tier = 1; tier <= 3; ++tier) {
            while (room.TapClosedChest() && room.keys() > 0) room.Seconds(0.1);
            room.Seconds(0.5);
            if (tier < 3) {
                room.screen->rewardButton()->Press();
                room.channel.CompleteLastVideo();
            }
        }
        room.Seconds(1.5);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Returns 2 for a bad command line and 1 when there is no GL context or the capture fails.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [en|zh] [closed|opened|continue|owned]\n", argv[0]);
        return 2;
    }
    const std::string language = argc > 2 ? argv[2] : "en";
    const std::string state = argc > 3 ? argv[3] : "closed";
    // Must run before RenderApp is created. The final 0 keeps a driver the caller has already set.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);

    ChestRoom room(ChestRoom::Options{.seed = 3, .pictures = true});
    zb::RenderAppSettings settings;
    // The same size as the screen ChestRoom gives its UiSystem.
    settings.window.width = 1080;
    settings.window.height = 1920;
    settings.window.vsync = false;
    std::string error;
    auto app = zb::RenderApp::Create(room.world, room.loop, settings, &error);
    if (!app) {
        std::fprintf(stderr, "no GL context: %s\n", error.c_str());
        return 1;
    }
    room.world.services().Bind<zb::UiDrawList>(room.ui.drawList());
    if (!room.localization.SetLanguage(language)) {
        std::fprintf(stderr, "unknown language \"%s\"\n", language.c_str());
        return 2;
    }
    if (!Stage(room, state)) {
        std::fprintf(stderr, "unknown state \"%s\" (closed, opened, continue, owned)\n", state.c_str());
        return 2;
    }
    const bool ok = app->RunAndCapture(1, argv[1]);
    std::printf("%s: %d draw calls\n", argv[1], app->renderer().lastDrawCallCount());
    return ok ? 0 : 1;
}
