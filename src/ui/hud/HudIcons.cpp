#include "src/ui/hud/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"

namespace zb {
namespace {

constexpr int kSize = 96;
constexpr int kSub = 4;  // 4×4 samples per pixel: smooth edges at any display size

// A shape is a test in unit coordinates (0..1, y up).
using Shape = std::function<bool(float, float)>;

Shape Disc(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
Shape Ring(float cx, float cy, float r0, float r1) {
    return [=](float x, float y) {
        float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d >= r0 * r0 && d <= r1 * r1;
    };
}
Shape Bar(float x0, float y0, float x1, float y1, float halfWidth) {
    return [=](float x, float y) {
        float dx = x1 - x0, dy = y1 - y0;
        float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        float px = x0 + dx * t - x, py = y0 + dy * t - y;
        return px * px + py * py <= halfWidth * halfWidth;
    };
}
Shape Polygon(std::vector<std::pair<float, float>> pts) {
    return [pts = std::move(pts)](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}

// Premultiplied RGBA, row 0 at the top; shapes are painted over each other.
class Canvas96 {
public:
    Canvas96() : _px(static_cast<size_t>(kSize) * kSize * 4, 0.0f) {}

    Canvas96& Paint(const Shape& inside, Color c) {
        // Pixel centres first; only pixels on an edge (a neighbour differs) are supersampled.
        std::vector<uint8_t> centre(static_cast<size_t>(kSize) * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) centre[Index(x, y)] = inside(U(x, 0.5f), V(y, 0.5f));
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const bool in = centre[Index(x, y)];
                bool edge = false;
                for (int dy = -1; dy <= 1 && !edge; ++dy)
                    for (int dx = -1; dx <= 1 && !edge; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        edge =
                            (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && centre[Index(nx, ny)]) != in;
                    }
                int hits = in ? kSub * kSub : 0;
                if (edge) {
                    hits = 0;
                    for (int sy = 0; sy < kSub; ++sy)
                        for (int sx = 0; sx < kSub; ++sx)
                            hits += inside(U(x, (static_cast<float>(sx) + 0.5f) / kSub),
                                           V(y, (static_cast<float>(sy) + 0.5f) / kSub));
                }
                if (hits == 0) continue;
                float a = c.a * static_cast<float>(hits) / (kSub * kSub);
                float* p = &_px[Index(x, y) * 4];
                p[0] = c.r * a + p[0] * (1 - a);
                p[1] = c.g * a + p[1] * (1 - a);
                p[2] = c.b * a + p[2] * (1 - a);
                p[3] = a + p[3] * (1 - a);
            }
        return *this;
    }

    std::vector<uint8_t> Rgba() const {
        std::vector<uint8_t> out(_px.size());
        for (size_t i = 0; i < _px.size(); i += 4) {
            float a = _px[i + 3];
            for (size_t k = 0; k < 3; ++k) {
                float straight = a > 1e-4f ? _px[i + k] / a : 0.0f;
                out[i + k] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
            }
            out[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
        }
        return out;
    }

private:
    static size_t Index(int x, int y) { return static_cast<size_t>(y) * kSize + static_cast<size_t>(x); }
    static float U(int x, float f) { return (static_cast<float>(x) + f) / kSize; }
    static float V(int y, float f) { return 1.0f - (static_cast<float>(y) + f) / kSize; }

    std::vector<float> _px;
};

const Color kOutline = Color::FromBytes(18, 22, 38);

// A unit of the level strip: a dark rim, a coloured face and a soft highlight on top.
Canvas96 UnitDisc(Color face, Color rim) {
    Canvas96 c;
    c.Paint(Disc(0.5f, 0.5f, 0.47f), kOutline);
    c.Paint(Disc(0.5f, 0.5f, 0.41f), rim);
    c.Paint(Disc(0.5f, 0.5f, 0.34f), face);
    c.Paint(Ring(0.5f, 0.5f, 0.27f, 0.31f), Color{1, 1, 1, 0.18f});
    return c;
}

Canvas96 EnemyHead(Color skin, Color shade) {
    Canvas96 c;
    c.Paint(Disc(0.5f, 0.46f, 0.42f), kOutline);
    c.Paint(Disc(0.5f, 0.46f, 0.36f), shade);
    c.Paint(Disc(0.5f, 0.49f, 0.33f), skin);
    for (float side : {-1.0f, 1.0f}) {
        float ex = 0.5f + side * 0.14f;
        c.Paint(Disc(ex, 0.47f, 0.09f), Color::White());
        c.Paint(Disc(ex - side * 0.025f, 0.455f, 0.045f), kOutline);
        // Brows slant down towards the nose: an angry face.
        c.Paint(Bar(ex - side * 0.1f, 0.66f, ex + side * 0.07f, 0.59f, 0.032f), kOutline);
    }
    c.Paint(Bar(0.41f, 0.28f, 0.59f, 0.28f, 0.03f), kOutline);
    return c;
}

void Add(SpriteAtlas& atlas, const char* name, const Canvas96& c) {
    atlas.Add(name, kSize, kSize, c.Rgba());
}

}  // namespace

void HudIcons::Ensure(SpriteAtlas& atlas) {
    if (atlas.Has(kLevelNotPassed)) return;

    Add(atlas, kLevelNotPassed, UnitDisc(Color::FromBytes(58, 70, 104), Color::FromBytes(120, 134, 170)));

    Canvas96 current = UnitDisc(Color::FromBytes(255, 214, 64), Color::White());
    current.Paint(Disc(0.5f, 0.5f, 0.12f), Color::White());
    Add(atlas, kCurrentLevel, current);

    Add(atlas, kDangerousLevel, UnitDisc(Color::FromBytes(226, 58, 66), Color::FromBytes(150, 24, 40)));

    Canvas96 coins = UnitDisc(Color::FromBytes(255, 178, 36), Color::FromBytes(200, 118, 14));
    coins.Paint(Disc(0.5f, 0.5f, 0.2f), Color::FromBytes(255, 226, 110));
    coins.Paint(Bar(0.5f, 0.41f, 0.5f, 0.59f, 0.045f), Color::FromBytes(214, 140, 18));
    Add(atlas, kBonusLevelWithCoins, coins);

    Canvas96 gems = UnitDisc(Color::FromBytes(52, 170, 250), Color::FromBytes(26, 100, 200));
    gems.Paint(Polygon({{0.5f, 0.3f}, {0.32f, 0.52f}, {0.4f, 0.64f}, {0.6f, 0.64f}, {0.68f, 0.52f}}),
               Color::FromBytes(190, 245, 255));
    Add(atlas, kBonusLevelWithGems, gems);

    Canvas96 done = UnitDisc(Color::FromBytes(72, 196, 92), Color::FromBytes(34, 130, 56));
    done.Paint(Bar(0.33f, 0.51f, 0.45f, 0.39f, 0.055f), Color::White());
    done.Paint(Bar(0.45f, 0.39f, 0.68f, 0.63f, 0.055f), Color::White());
    Add(atlas, kLevelCompleted, done);

    Add(atlas, kPinkEnemy, EnemyHead(Color::FromBytes(255, 122, 196), Color::FromBytes(200, 70, 150)));
    Add(atlas, kGreenEnemy, EnemyHead(Color::FromBytes(126, 222, 88), Color::FromBytes(70, 160, 50)));
    Add(atlas, kPurpleEnemy, EnemyHead(Color::FromBytes(170, 102, 240), Color::FromBytes(110, 56, 180)));
}

void HudIcons::Ensure(World& world) {
    if (auto* ui = world.services().TryResolve<UiSystem>()) Ensure(ui->sprites());
}

Sprite HudIcons::Get(World& world, const std::string& name) {
    auto* ui = world.services().TryResolve<UiSystem>();
    if (!ui) return {};
    Ensure(ui->sprites());
    return ui->sprites().Get(name);
}

}  // namespace zb
