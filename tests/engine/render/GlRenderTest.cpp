/*
 * Draws small scenes through Renderer on a real GL ES context and judges the pixels read back. The
 * suite shares one offscreen window, while SetUp gives each test a fresh renderer and camera in
 * its own world. A test adds its objects, renders, and then looks for colours in the captured
 * image. Where no context can be made the tests are skipped, not failed. Colour checks use
 * tolerances, pixel counts and mean positions, which leaves room for small differences between
 * drivers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/camera/Camera.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Highlight.h"
#include "engine/render/IWorldTextSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"

namespace zb {
namespace {

// One offscreen GL ES 3 context for the suite; every test draws a frame and reads it back.
class GlRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Never pop up a window from a test run, display or not.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings s;
        s.width = 180;
        s.height = 320;
        // Multisampling would blend colours along edges; without it, edge pixels keep a colour
        // that FindColour can match.
        s.msaaSamples = 0;
        // Ownership passes to the raw static pointer, which TearDownTestSuite deletes. On failure
        // the pointer is null and the error text is kept for the skip message in SetUp.
        window = Window::Create(s, &error).release();
    }
    static void TearDownTestSuite() {
        delete window;
        window = nullptr;
    }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies can use window and
        // renderer without checking them.
        if (!window) GTEST_SKIP() << "no GL ES 3 context under SDL's offscreen driver: " << error;
        std::string why;
        auto backend = GlRenderBackend::Create(&why);
        ASSERT_NE(backend, nullptr) << why;
        renderer = std::make_unique<Renderer>(std::move(backend));
        // Uses the drawable size, which may differ from the 180 by 320 asked for; tests take their
        // expected sizes from the window or the image as well.
        renderer->SetViewportSize(window->drawableWidth(), window->drawableHeight());
        GameObject& c = scene.CreateGameObject("Main Camera");
        c.tag = "MainCamera";
        camera = &c.AddComponent<Camera>();
        camera->clear = CameraClear::SolidColor;
        // A black background adds nothing to the brightness sums and matches none of the colours
        // searched for.
        camera->backgroundColor = Color::Black();
    }
    GameObject& Box(Vec3 at, std::shared_ptr<Material> m, Vec3 scale = Vec3::One()) {
        GameObject& g = scene.CreateGameObject("Box");
        g.transform().localPosition = at;
        g.transform().localScale = scale;
        g.AddComponent<MeshRenderer>(PrimitiveType::Box, std::move(m));
        return g;
    }
    PixelImage Draw() {
        renderer->Render(world);
        // The frame is read before any buffer swap, since a swap may leave the back buffer's
        // contents undefined.
        return CaptureFramebuffer();
    }
    // Pixels close to `c`, with their mean position (row 0 at the top).
    struct Found {
        int count = 0;
        float meanX = 0, meanY = 0;
    };
    // Each of red, green and blue must lie within the tolerance; alpha is ignored. With the
    // default 0.1, (0.95, 0.02, 0) counts as red and (0.85, 0, 0) does not. When nothing matches,
    // the means stay 0, so check the count before using them.
    static Found FindColour(const PixelImage& img, Color c, float tolerance = 0.1f) {
        Found f;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                Color p = img.At(x, y);
                if (std::fabs(p.r - c.r) < tolerance && std::fabs(p.g - c.g) < tolerance &&
                    std::fabs(p.b - c.b) < tolerance) {
                    ++f.count;
                    f.meanX += static_cast<float>(x);
                    f.meanY += static_cast<float>(y);
                }
            }
        if (f.count) {
            f.meanX /= static_cast<float>(f.count);
            f.meanY /= static_cast<float>(f.count);
        }
        return f;
    }

    static inline Window* window = nullptr;
    static inline std::string error;
    World world;
    // Has to follow world, which its initialiser uses. The renderer comes later and is therefore
    // destroyed before the world, and both go while the suite's window, and with it the GL
    // context, still exists.
    Scene& scene = world.CreateScene("Game");
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;
};

TEST_F(GlRenderTest, LitSceneIsNotBlankAndKeepsScreenSides) {
    Box({2.0f, 0, 10}, Material::Unlit(Color::Red()));    // world right
    Box({0, 3.0f, 10}, Material::Unlit(Color::Green()));  // world up
    Box({-2.0f, -2.0f, 10}, Material::Lit({0.2f, 0.4f, 1.0f}));
    scene.CreateGameObject("Sun").AddComponent<Light>().transform().SetLocalEulerAngles({30, 20, 0});
    PixelImage img = Draw();
    ASSERT_EQ(img.width(), window->drawableWidth());

    int lit = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            lit += img.At(x, y).r + img.At(x, y).g + img.At(x, y).b > 0.05f ? 1 : 0;
    // At 180 by 320 this asks for more than 57600 / 50 = 1152 lit pixels, about 2% of the picture.
    EXPECT_GT(lit, img.width() * img.height() / 50) << "the picture is blank";

    Found red = FindColour(img, Color::Red());
    Found green = FindColour(img, Color::Green());
    ASSERT_GT(red.count, 50);
    ASSERT_GT(green.count, 50);
    EXPECT_GT(red.meanX, img.width() * 0.5f) << "world +X must be screen right";
    // Row 0 is the top, so a smaller mean y is higher up.
    EXPECT_LT(green.meanY, img.height() * 0.5f) << "world +Y must be the top of the picture";
    // A lit face is darker than full blue but clearly blue.
    int blue = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Color p = img.At(x, y);
            // Compares channels with each other because the light's strength is not known here.
            // The material (0.2, 0.4, 1) at half brightness is (0.1, 0.2, 0.5) and still passes,
            // while the red box, the green box and the background do not.
            blue += (p.b > 0.2f && p.b > p.r * 1.5f && p.b > p.g) ? 1 : 0;
        }
    EXPECT_GT(blue, 50);
}

TEST_F(GlRenderTest, SkyGradientRunsFromTopToBottom) {
    camera->clear = CameraClear::Sky;
    auto sky = std::make_shared<SkyMaterial>();
    sky->top = {0, 0, 1};
    sky->horizon = {1, 1, 1};
    sky->bottom = {1, 0, 0};
    renderer->renderSettings().sky = sky;
    PixelImage img = Draw();
    Color top = img.At(img.width() / 2, 0), mid = img.At(img.width() / 2, img.height() / 2),
          bottom = img.At(img.width() / 2, img.height() - 1);
    EXPECT_GT(top.b, top.r + 0.2f);
    EXPECT_GT(bottom.r, bottom.b + 0.2f);
    // White sums to 3, so 2.7 means an average of at least 0.9 per channel in the middle row.
    EXPECT_GT(mid.r + mid.g + mid.b, 2.7f) << "horizon colour at eye level";
}

TEST_F(GlRenderTest, SkySilhouettesStandOnTheHorizonAndLeaveTheZenithClear) {
    camera->clear = CameraClear::Sky;
    auto sky = std::make_shared<SkyMaterial>();
    sky->top = {0, 0, 1};
    sky->horizon = {1, 1, 1};
    sky->bottom = {1, 0, 0};
    sky->silhouette = SkySilhouette::Skyline;
    sky->silhouetteNear = sky->silhouetteFar = {0, 1, 0};
    sky->silhouetteHeight = 0.3f;
    renderer->renderSettings().sky = sky;
    PixelImage img = Draw();
    auto greenIn = [&](int row) {
        int n = 0;
        for (int x = 0; x < img.width(); ++x) {
            const Color p = img.At(x, row);
            // The sky alone cannot pass: mixing blue with white keeps green equal to red, and
            // mixing white with red keeps green equal to blue. A pixel with more green than both
            // must belong to a silhouette.
            if (p.g > p.r + 0.25f && p.g > p.b + 0.25f) ++n;
        }
        return n;
    };
    // Looks four rows above the middle, just over the horizon, where more than half of the columns
    // must be covered.
    EXPECT_GT(greenIn(img.height() / 2 - 4), img.width() / 2) << "blocks stand along the horizon";
    EXPECT_EQ(greenIn(0), 0) << "none reach the top of the view";
}

// Stands in for a font: any text becomes one solid white rectangle, so a test can find the label
// by its colour without glyph shapes or font files.
class SolidGlyphs : public IWorldTextSource {
public:
    bool LayoutWorldText(std::string_view text, float pixelSize, WorldTextLayout& out) override {
        UiBatch b;
        b.textureId = atlas.id;
        // Every character is 0.6 of the pixel size wide: "+100" at size 10 becomes a block 24 wide
        // and 10 high.
        float w = pixelSize * static_cast<float>(text.size()) * 0.6f, h = pixelSize;
        UiVertex p0{0, 0, 0, 0, Color::White()}, p1{w, 0, 1, 0, Color::White()},
            p2{w, h, 1, 1, Color::White()}, p3{0, h, 0, 1, Color::White()};
        b.vertices = {p0, p1, p2, p0, p2, p3};
        out.glyphs.batches.push_back(b);
        // The layout keeps the address of the atlas, so this object must live until the frame has
        // been drawn.
        out.glyphs.textures.push_back(&atlas);
        out.width = w;
        out.height = h;
        return true;
    }
    // Sixteen bytes of 255 are 2 by 2 opaque white pixels of four bytes each, so the texture
    // leaves the label's colour unchanged.
    UiTexture atlas{UiTexture::AllocateId(), 2, 2, std::vector<uint8_t>(16, 255), 1};
};

TEST_F(GlRenderTest, WorldTextAndUiDrawOverTheScene) {
    Box({0, 0, 10}, Material::Unlit({0.2f, 0.2f, 0.2f}), {6, 6, 1});
    SolidGlyphs glyphs;
    world.services().Bind<IWorldTextSource>(glyphs);
    GameObject& label = scene.CreateGameObject("Label");
    label.transform().localPosition = {0, 0, 6};
    auto& text = label.AddComponent<WorldText>("+100");
    text.color = Color::Yellow();
    text.characterSize = 0.6f;

    // A 30 × 30 pixel magenta square in the bottom-left corner of the screen.
    UiDrawList ui;
    UiBatch quad;
    Color m{1, 0, 1, 1};
    quad.vertices = {{0, 0, 0, 0, m}, {30, 0, 1, 0, m},  {30, 30, 1, 1, m},
                     {0, 0, 0, 0, m}, {30, 30, 1, 1, m}, {0, 30, 0, 1, m}};
    ui.batches.push_back(quad);
    world.services().Bind<UiDrawList>(ui);

    PixelImage img = Draw();
    Found yellow = FindColour(img, Color::Yellow());
    EXPECT_GT(yellow.count, 100) << "label pixels missing";
    EXPECT_NEAR(yellow.meanX, img.width() * 0.5f, img.width() * 0.1f) << "label is centred on its object";
    // UI coordinates rise from the bottom edge but image rows count from the top. In a picture 320
    // high this is row 310, well inside the 30 pixel square.
    Color corner = img.At(10, img.height() - 10);
    EXPECT_GT(corner.r, 0.9f);
    EXPECT_LT(corner.g, 0.1f);
    EXPECT_GT(corner.b, 0.9f);
    EXPECT_EQ(renderer->lastFrameStats().textDrawCalls, 1);
    EXPECT_EQ(renderer->lastFrameStats().uiDrawCalls, 1);
}

TEST_F(GlRenderTest, OutlineHighlightDrawsARimOnlyWhileOn) {
    GameObject& box = Box({0, 0, 8}, Material::Unlit({0.1f, 0.1f, 0.1f}));
    box.transform().SetLocalEulerAngles({20, 30, 0});
    auto& hl = box.AddComponent<Highlight>();
    hl.color = {1, 1, 0, 1};
    hl.outlineWidth = 0.1f;
    // The box is a dark grey far from yellow, so a match can only come from the highlight, and
    // there must be none while it is off.
    EXPECT_EQ(FindColour(Draw(), hl.color).count, 0);
    hl.SetHighlighted(true);
    EXPECT_GT(FindColour(Draw(), hl.color).count, 30);
    hl.mode = HighlightMode::Flash;
    hl.flashAmount = 1.0f;
    Found flash = FindColour(Draw(), hl.color);
    EXPECT_GT(flash.count, 300) << "flash tints the whole box";
}

TEST_F(GlRenderTest, ScreenshotWritesAPng) {
    Box({0, 0, 5}, Material::Unlit(Color::White()));
    renderer->Render(world);
    // The process id keeps test runs that happen at the same time from writing to the same file.
    auto path = std::filesystem::temp_directory_path() / ("zb_gl_test_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(WriteScreenshot(path.string()));
    std::ifstream f(path, std::ios::binary);
    char sig[8] = {};
    f.read(sig, 8);
    // A PNG file starts with one non-text byte followed by these three letters, so the comparison
    // begins at the second byte.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace zb
