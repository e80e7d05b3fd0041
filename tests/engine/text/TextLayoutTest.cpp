/*
 * Follows text from a font file to drawable triangles: loading by Font and FontLibrary, line
 * breaking and placement by TextLayout, label batches from FontWorldTextSource, and page handling
 * in GlyphAtlas. The layout tests share one static font and are skipped when it cannot be loaded;
 * the later tests make their own objects. In layout results y grows upwards, so y1 is a glyph's
 * top edge and y0 its bottom. Expected sizes are mostly bounds with a small tolerance, because
 * exact glyph outlines depend on the font.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/text/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/FontWorldTextSource.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace zb::test {
namespace {

/// One font for the whole suite: loading the large CJK collection is slow.
class TextLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        font = new Font();
        // Load returns an empty string on success. After a failure the pointer goes back to null,
        // which is what SetUp tests before each case.
        std::string err = font->Load(Font::kDefaultPath);
        if (!err.empty()) {
            delete font;
            font = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete font;
        font = nullptr;
    }
    void SetUp() override {
        if (!font) GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
    }

    // Dereferences font without a check; SetUp has already skipped the test if it is null.
    static TextLayoutResult Lay(const std::string& text, TextLayoutSettings s) {
        return TextLayout::Layout(*font, text, s);
    }
    static float MaxX(const TextLayoutResult& r) {
        float m = 0;
        for (const GlyphQuad& q : r.quads) m = std::max(m, q.x1);
        return m;
    }
    // Starts from a huge value so that the first quad replaces it; a result without quads returns
    // 1e9 and not 0.
    static float MinX(const TextLayoutResult& r) {
        float m = 1e9f;
        for (const GlyphQuad& q : r.quads) m = std::min(m, q.x0);
        return m;
    }
    static inline Font* font = nullptr;
};

TEST_F(TextLayoutTest, ChineseAndLatinMakeOneQuadPerVisibleGlyph) {
    TextLayoutSettings s;
    s.fontSize = 40;
    TextLayoutResult r = Lay("关卡 12 你好", s);
    // Two ideographs, two digits and two more ideographs; the two spaces move the pen but make no
    // quad.
    EXPECT_EQ(r.quads.size(), 6u);  // spaces draw nothing
    EXPECT_EQ(r.lineCount, 1);
    for (const GlyphQuad& q : r.quads) {
        ASSERT_NE(q.texture, nullptr);
        EXPECT_GT(q.x1, q.x0);
        EXPECT_GT(q.y1, q.y0);
        // The atlas holds the glyph's coverage where the quad points.
        int x = static_cast<int>((q.u0 + q.u1) * 0.5f * q.texture->width);
        // Converts texture coordinates to pixels and walks down the glyph's middle column. The
        // index picks the alpha byte of each four-byte pixel, where coverage is stored.
        int y0 = static_cast<int>(q.v0 * q.texture->height), y1 = static_cast<int>(q.v1 * q.texture->height);
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            ink += q.texture->rgba[(static_cast<size_t>(y) * q.texture->width + x) * 4 + 3] > 0;
        EXPECT_GT(ink, 0);
    }
    // A CJK ideograph is about one em wide.
    EXPECT_NEAR(font->Advance(U'关', 40), 40, 4);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheBoxWidth) {
    TextLayoutSettings s;
    s.fontSize = 40;
    // Wide enough for "hello world" plus 5 units, so "again" no longer fits and has to go to a
    // second line.
    s.box = {TextLayout::Measure(*font, "hello world", 40).x + 5, 400};
    TextLayoutResult r = Lay("hello world again", s);
    EXPECT_EQ(r.lineCount, 2);
    EXPECT_LE(MaxX(r), s.box.x + 0.5f);
    s.wrap = false;
    EXPECT_EQ(Lay("hello world again", s).lineCount, 1);
}

TEST_F(TextLayoutTest, ChineseWrapsBetweenCharactersButNotBeforeClosingMarks) {
    TextLayoutSettings s;
    s.fontSize = 40;
    // 180 units hold four 40-unit ideographs but not a fifth. Eleven characters therefore need at
    // least three lines.
    s.box = {40 * 4.5f, 1000};  // room for four ideographs
    std::string text = "一二三四，五六七八九十";
    TextLayoutResult r = Lay(text, s);
    EXPECT_GE(r.lineCount, 3);
    EXPECT_LE(MaxX(r), s.box.x + 0.5f);
    // Quads follow the characters (no spaces here); a line starts where x jumps back left.
    ASSERT_EQ(r.quads.size(), Utf8::Decode(text).size());
    std::vector<size_t> lineStarts{0};
    // Within a line x grows from quad to quad, so a step back of more than one unit marks a new
    // line.
    for (size_t i = 1; i < r.quads.size(); ++i)
        if (r.quads[i].x0 < r.quads[i - 1].x0 - 1) lineStarts.push_back(i);
    // The comma is the character at index 4, just where a plain break after four ideographs would
    // fall, so the wrapper must break somewhere else.
    EXPECT_EQ(std::count(lineStarts.begin(), lineStarts.end(), 4u), 0)
        << "a line must not start with the comma";
    EXPECT_EQ(r.quads.size(), Utf8::Decode(text).size());
}

TEST_F(TextLayoutTest, ExplicitBreaksStartNewLines) {
    TextLayoutSettings s;
    s.fontSize = 30;
    TextLayoutResult one = Lay("AB", s);
    TextLayoutResult two = Lay("A\nB", s);
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_GT(two.size.y, one.size.y * 1.5f);
    // The top of B compared with the bottom of A, with one unit of slack.
    EXPECT_LT(two.quads[1].y1, two.quads[0].y0 + 1);  // B sits below A
}

// The column and row pick which gap to measure: MiddleRight is column 2, row 1, so it checks 600 -
// right and the distance of the ink's centre from 150.
struct AlignCase {
    TextAlignment alignment;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 top, 1 middle, 2 bottom
};

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInItsBox) {
    const AlignCase cases[] = {
        {TextAlignment::UpperLeft, 0, 0},    {TextAlignment::UpperCenter, 1, 0},
        {TextAlignment::UpperRight, 2, 0},   {TextAlignment::MiddleLeft, 0, 1},
        {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
        {TextAlignment::LowerLeft, 0, 2},    {TextAlignment::LowerCenter, 1, 2},
        {TextAlignment::LowerRight, 2, 2},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        TextLayoutSettings s;
        s.fontSize = 40;
        s.box = {600, 300};
        s.alignment = c.alignment;
        TextLayoutResult r = Lay("Mid", s);
        float left = MinX(r), right = MaxX(r);
        // The top edge is sought as a maximum and the bottom as a minimum, hence the opposite
        // starting values.
        float top = 0, bottom = 1e9f;
        for (const GlyphQuad& q : r.quads) top = std::max(top, q.y1), bottom = std::min(bottom, q.y0);
        float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
        // Distance of the ink from the edge (or centre) the alignment names.
        const float xGap[3] = {left, std::fabs(cx - 300), 600 - right};
        const float yGap[3] = {300 - top, std::fabs(cy - 150), bottom};
        EXPECT_LT(xGap[c.column], 10);
        // Looser than the horizontal limit because lines are placed by their full height, while
        // "Mid" has no descender and its ink fills only part of that.
        EXPECT_LT(yGap[c.row], 40);
        EXPECT_GE(left, -1);
        EXPECT_LE(right, 601);
    }
}

TEST_F(TextLayoutTest, BestFitShrinksLongTextAndKeepsShortTextAtTheMaximum) {
    TextLayoutSettings s;
    s.box = {300, 100};
    s.autoSize = true;
    s.fontSizeMin = 10;
    s.fontSizeMax = 60;
    TextLayoutResult longer = Lay("PERFECT COMBO AND MORE WORDS", s);
    EXPECT_LT(longer.fontSize, 60);
    EXPECT_GE(longer.fontSize, 10);
    EXPECT_LE(MaxX(longer), 300.5f);
    EXPECT_LE(longer.size.y, 100.5f);
    // One size bigger no longer fits.
    TextLayoutSettings bigger = s;
    bigger.autoSize = false;
    bigger.fontSize = longer.fontSize + 1;
    // The chosen size must be the largest that fits, not merely one that fits, so a size one unit
    // larger has to overflow in width or height.
    TextLayoutResult over = Lay("PERFECT COMBO AND MORE WORDS", bigger);
    EXPECT_TRUE(MaxX(over) > 300 || over.size.y > 100);
    // Short text would fit at larger sizes too, but growth stops at fontSizeMax.
    EXPECT_FLOAT_EQ(Lay("OK", s).fontSize, 60);
}

TEST_F(TextLayoutTest, RasterDensityDoesNotChangeTheLayoutSize) {
    TextLayoutSettings s;
    s.fontSize = 20;
    TextLayoutResult lo = Lay("Scale", s);
    s.pixelsPerUnit = 4;  // sharp glyphs for a canvas drawn four times bigger
    TextLayoutResult hi = Lay("Scale", s);
    ASSERT_EQ(lo.quads.size(), hi.quads.size());
    EXPECT_NEAR(MaxX(lo), MaxX(hi), 1.0f);
    // ...but the glyphs are rasterised four times as large.
    float loPixels = (lo.quads[0].u1 - lo.quads[0].u0) * static_cast<float>(lo.quads[0].texture->width);
    float hiPixels = (hi.quads[0].u1 - hi.quads[0].u0) * static_cast<float>(hi.quads[0].texture->width);
    // Bitmaps have whole-pixel widths, so the ratio is only roughly 4.
    EXPECT_NEAR(hiPixels / loPixels, 4.0f, 0.6f);
}

TEST(FontTest, MissingFontIsAClearErrorAndDrawsNothing) {
    Font f;
    std::string err = f.Load("/nonexistent/zipbrawl-font.ttc");
    EXPECT_NE(err.find("/nonexistent/zipbrawl-font.ttc"), std::string::npos);
    EXPECT_NE(err.find("not found"), std::string::npos);
    EXPECT_FALSE(f.loaded());
    TextLayoutSettings s;
    // Layout and Measure accept a font that never loaded and give an empty result and zero width,
    // so callers need no check of their own.
    TextLayoutResult r = TextLayout::Layout(f, "关卡", s);
    EXPECT_TRUE(r.quads.empty());
    EXPECT_EQ(TextLayout::Measure(f, "abc", 30).x, 0);
}

TEST(FontTest, AFileThatIsNotAFontIsRefused) {
    auto path = std::filesystem::temp_directory_path() / "zb_not_a_font.ttf";
    std::ofstream(path) << "this is not a font file at all, just words";
    Font f;
    std::string err = f.Load(path);
    // The message names the file, so that a wrong path can be found from the log.
    EXPECT_NE(err.find(path.string()), std::string::npos);
    EXPECT_FALSE(f.loaded());
    std::filesystem::remove(path);
}

TEST(FontTest, LibraryReportsTheMissingDefaultOnce) {
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    FontLibrary lib("/nonexistent/font.ttf");
    EXPECT_FALSE(lib.defaultFont().loaded());
    // Asks a second time on purpose: the failed load must be remembered, or the log would gain a
    // line with each request.
    EXPECT_FALSE(lib.defaultFont().loaded());
    // The sink writes into the local vector, so it is removed before the checks, where an assert
    // could leave the function early.
    Log::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_NE(lib.error().find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(FontWorldTextSourceTest, LabelsComeAsGlyphTrianglesInFontPixels) {
    if (!std::filesystem::exists(Font::kDefaultPath)) GTEST_SKIP() << "font not installed";
    FontLibrary fonts;
    FontWorldTextSource source(fonts);
    // Generation 0 is reported while the font is still unloaded, which keeps a game without labels
    // from paying for the load.
    EXPECT_EQ(source.layoutGeneration(), 0u);  // asking does not load the font
    WorldTextLayout out;
    ASSERT_TRUE(source.LayoutWorldText("勇士 Hero", 48, out));
    size_t vertices = 0;
    for (const UiBatch& b : out.glyphs.batches) {
        EXPECT_NE(out.glyphs.FindTexture(b.textureId), nullptr);
        vertices += b.vertices.size();
        for (const UiVertex& v : b.vertices) {
            // Label coordinates run from 0 to the reported width and height; one unit of slack
            // allows for glyph edges that stick out.
            EXPECT_GE(v.x, -1);
            EXPECT_LE(v.x, out.width + 1);
            EXPECT_GE(v.y, -1);
            EXPECT_LE(v.y, out.height + 1);
        }
    }
    EXPECT_EQ(vertices, 6u * 6u);  // six visible glyphs, two triangles each
    EXPECT_GT(out.width, 48 * 4);
    EXPECT_GT(out.height, 40);
    EXPECT_EQ(source.layoutGeneration(), fonts.defaultFont().atlas().generation());

    FontLibrary none("/nonexistent/font.ttf");
    FontWorldTextSource silent(none);
    WorldTextLayout empty;
    // Without a font the source reports failure through its return value and does not pass off an
    // empty layout as a success.
    EXPECT_FALSE(silent.LayoutWorldText("x", 48, empty));
}

TEST(GlyphAtlasTest, OpensPagesAsNeededAndResetsWhenAllAreFull) {
    // Pages of 64 × 64 pixels, at most two of them.
    GlyphAtlas atlas(64, 2);
    std::vector<uint8_t> glyph(30 * 30, 255);
    uint32_t gen = atlas.generation();
    auto a = atlas.Insert(glyph.data(), 30, 30, 30);
    auto b = atlas.Insert(glyph.data(), 30, 30, 30);
    auto c = atlas.Insert(glyph.data(), 30, 30, 30);
    auto d = atlas.Insert(glyph.data(), 30, 30, 30);
    ASSERT_NE(a.page, nullptr);
    EXPECT_EQ(a.page, d.page);  // four 31-pixel cells fill one 64-pixel page
    EXPECT_FALSE(a.x == b.x && a.y == b.y);
    EXPECT_EQ(atlas.pages().size(), 1u);
    // The fifth glyph finds the first page full and opens the second.
    auto e = atlas.Insert(glyph.data(), 30, 30, 30);
    EXPECT_EQ(atlas.pages().size(), 2u);
    EXPECT_NE(e.page, a.page);
    // Glyphs six to eight fill the second page. The generation must not change yet, since
    // positions handed out earlier are still valid.
    for (int i = 0; i < 3; ++i) atlas.Insert(glyph.data(), 30, 30, 30);
    EXPECT_EQ(atlas.generation(), gen);
    auto overflow = atlas.Insert(glyph.data(), 30, 30, 30);  // both pages full: start again
    // The ninth glyph makes the atlas start over. Earlier positions may now be overwritten, and
    // the new generation is how holders of old layouts learn to redo them.
    EXPECT_EQ(atlas.generation(), gen + 1);
    EXPECT_EQ(overflow.page, a.page);
    EXPECT_EQ(overflow.x, 0);
    // A glyph that can never fit yields a null page, so callers have to check the page before they
    // use the position.
    EXPECT_EQ(atlas.Insert(glyph.data(), 100, 10, 100).page, nullptr);  // wider than a page
    (void)c;
}

}  // namespace
}  // namespace zb::test
