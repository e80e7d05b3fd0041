// Renders the gold-enemy finale to a PNG for a look by eye (not a test):
//   SDL_VIDEODRIVER=offscreen zb_finale_screenshot OUT.png [tap|badges|coins|gold]
// tap: the tap mini-game mid-game with the needle up at x4; badges: the gameplay screen with the
// combo and a praise popping; coins: the gold enemy bursting into coins; gold: the gold enemy
// waiting with its marker.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/platform/RenderApp.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkyMaterial.h"
#include "engine/ui/UiDrawList.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/enemies/gold/EnemyGold.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/praise/ComboText.h"
#include "src/ui/praise/SlowMoText.h"
#include "src/ui/screens/tap/TapMiniGameScreen.h"
#include "tests/gameplay/gold/FinaleStage.h"

namespace zb::test {
namespace {

// A test fixture used outside the test runner: main creates it directly, which gives the picture
// the same stage, hero, gold enemy and screens as the tap tests.
class FinaleShot : public FinaleStage {
public:
    FinaleShot() : FinaleStage(true) {}
    // Test leaves TestBody pure virtual, so an empty one is needed to create the object. The
    // runner is not involved, so SetUp and TearDown are not called for it.
    void TestBody() override {}

    // Stages one mode, lets its animations run and captures the result. Returns 0 when the picture
    // was captured and 1 when there is no GL context or the capture fails. A mode that matches no
    // name, even a misspelt one, gives the gold picture.
    int Run(const std::string& mode, const std::string& out) {
        std::string error;
        auto app = RenderApp::Create(world, stage.loop(), {}, &error);
        if (!app) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            return 1;
        }
        const Vec2 screen{static_cast<float>(app->window().width()),
                          static_cast<float>(app->window().height())};
        // The UI and the input both get the window's real size, so layout and touch positions
        // share one coordinate space.
        ui.SetScreenSize(screen);
        input.SetScreenSize(screen);
        world.services().Bind<UiDrawList>(ui.drawList());
        Dress(*app);

        if (mode == "tap") {
            StartFinale();
            Seconds(0.6);
            // Stops the needle sinking, so the taps add up and it stays put for the capture.
            tap->decreaseSpeed = 0;
            // Seven taps 0.13 s apart take 0.91 s. With the 0.6 s before them that is about 1.5 s,
            // half of the three-second countdown, so the game is still open when captured.
            for (int i = 0; i < 7; ++i) {
                tap->Tap();
                Seconds(0.13);
            }
        } else if (mode == "badges") {
            StartFinale();
            gold->gameObject().SetActive(false);
            facade->OpenGameplayScreen();
            // Starting the finale takes control away from the hero, so it is given back here to
            // match normal play.
            hero->SetEnabled(true);
            Seconds(0.5);
            for (int i = 0; i < 3; ++i) hud->ComboText->MakeCombo();
            hud->slowMoText->ShowPraise();
            Seconds(0.45);
        } else if (mode == "coins") {
            BuildHero({0, 0, -2.5f});
            ShowGold({0, 0, 0});
            Seconds(0.3);
            // 50 is what the x10 label pays, so the picture shows the largest burst.
            gold->DropCoins(50);
            Seconds(0.55);
        } else {
            BuildHero({0, 0, -3.5f});
            ShowGold({0, 0, 0});
            Seconds(0.8);
        }
        const bool ok = app->RunAndCapture(1, out);
        std::printf("%s: %d draw calls\n", out.c_str(), app->renderer().lastDrawCallCount());
        return ok ? 0 : 1;
    }

private:
    // Adds sky, light, camera and ground. It runs before any mode is staged, so every mode is seen
    // from the same camera under the same light.
    void Dress(RenderApp& app) {
        auto sky = std::make_shared<SkyMaterial>();
        sky->top = {0.22f, 0.46f, 0.88f};
        sky->horizon = {0.93f, 0.86f, 0.74f};
        app.renderer().renderSettings().sky = sky;
        app.renderer().renderSettings().ambientLight = {0.5f, 0.5f, 0.58f};
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().lens.fieldOfView = 50;
        cam.transform().localPosition = {2.2f, 4.2f, -9.5f};
        cam.transform().LookAt({0, 1.4f, 0.5f});
        GameObject& sun = scene.CreateGameObject("Sun");
        sun.transform().SetLocalEulerAngles({50, 30, 0});
        sun.AddComponent<Light>().intensity = 0.95f;
        GameObject& ground = scene.CreateGameObject("PlatformLook");
        // A unit box centred at y = -0.5 has its top at y = 0, the height at which the hero and
        // the gold enemy are placed.
        ground.transform().localPosition = {0, -0.5f, 0};
        ground.transform().localScale = {30, 1, 30};
        ground.AddComponent<MeshRenderer>(PrimitiveType::Box,
                                          Material::Lit({0.45f, 0.62f, 0.5f}, "Platform"));
    }
};

}  // namespace
}  // namespace zb::test

// Exits with 2 when no output path is given, otherwise with the result of Run.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png [tap|badges|coins|gold]\n", argv[0]);
        return 2;
    }
    // With neither display variable set, SDL is told to draw offscreen. The final 0 keeps a driver
    // the caller already chose. This must come before the window is created, because SDL reads the
    // variable when its video starts.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    zb::test::FinaleShot shot;
    return shot.Run(argc > 2 ? argv[2] : "tap", argv[1]);
}
