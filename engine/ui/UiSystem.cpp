/*
 * Runs the interface once per frame: touches first, against the tree the player last saw, then
 * camera followers, layout and the draw list. PrepareCanvases refreshes screen sizes, roots and
 * safe areas, RefreshCanvases adds the tree walk, and BuildDrawList refills the batches only when
 * the tree version, a content flag, the font or the glyph atlas calls for it. _treeFromLastDraw
 * links the two phases: the layout hook sets it, and the next input pass or a new walk clears it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/text/FontLibrary.h"
#include "engine/time/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICameraFollower.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/SafeArea.h"

namespace zb {

UiSystem::UiSystem(World& world, UiSystemSettings settings)
    : _world(world), _settings(std::move(settings)), _builder(_drawList) {
    _fonts = world.services().TryResolve<FontLibrary>();
    if (!_fonts) {
        _ownFonts = std::make_unique<FontLibrary>(_settings.fontPath);
        _fonts = _ownFonts.get();
    }
    _input.dragThreshold = _settings.dragThresholdPixels;
    if (_settings.buildIcons) IconSprites::Build(_sprites);
}

// Defined here because the header only forward-declares FontLibrary, and unique_ptr needs the full
// type to delete it.
UiSystem::~UiSystem() = default;

void UiSystem::Install(FrameLoop& loop) {
    _world.services().Bind<UiSystem>(*this);
    if (_ownFonts) _world.services().Bind<FontLibrary>(*_ownFonts);
    for (Canvas* c : _world.FindObjectsOfType<Canvas>(true)) RegisterCanvas(*c);
    // Both hooks capture this, so the system has to outlive the loop's use of them.
    loop.AddHook(FrameLoop::Phase::Input, [this] { ProcessInput(); });
    loop.AddHook(FrameLoop::Phase::Layout, [this] {
        FollowCamera();
        if (!_buildsDrawList) {
            PrepareCanvases();  // screen sizes and safe areas stay current for the game's own reads
            return;
        }
        BuildDrawList();
        // Set last, since RefreshCanvases inside BuildDrawList clears it.
        _treeFromLastDraw = true;
    });
}

Vec2 UiSystem::screenSize() const {
    if (_screenOverride) return *_screenOverride;
    if (const Input* in = _world.services().TryResolve<Input>()) return in->screenSize();
    return {1080, 1920};
}

Insets UiSystem::safeArea() const {
    if (_safeAreaOverride) return *_safeAreaOverride;
    if (const Input* in = _world.services().TryResolve<Input>()) return in->safeArea();
    return {};
}

void UiSystem::RegisterSafeArea(SafeArea& area) {
    for (auto& r : _safeAreas)
        if (r.get() == &area) return;
    _safeAreas.emplace_back(area);
}

void UiSystem::RegisterCameraFollower(Component& owner, ICameraFollower& follower) {
    for (auto& [r, f] : _followers)
        if (f == &follower) return;
    _followers.emplace_back(Ref<Component>(owner), &follower);
}

void UiSystem::FollowCamera() {
    // The ICameraFollower pointer is raw and belongs to its owner, so entries whose owner is gone
    // are dropped before a call could use a dead pointer.
    _followers.erase(std::remove_if(_followers.begin(), _followers.end(), [](auto& e) { return !e.first; }),
                     _followers.end());
    // By index: a follower may register another while it runs.
    for (size_t i = 0; i < _followers.size(); ++i)
        if (Component* owner = _followers[i].first.get(); owner && owner->isActiveAndEnabled())
            _followers[i].second->FollowCamera();
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    // Install may find a canvas that already registered itself; a second entry would put it in
    // _roots twice and draw it twice.
    for (auto& r : _canvases)
        if (r.get() == &canvas) return;
    _canvases.emplace_back(canvas);
}

void UiSystem::RefreshCanvases() {
    _treeFromLastDraw = false;
    PrepareCanvases();
    _tree.Build(_roots);
    // A counter rather than a flag, because a touch may walk the tree between two draws;
    // BuildDrawList still sees afterwards that it changed.
    if (_tree.changed()) ++_treeVersion;
}

void UiSystem::PrepareCanvases() {
    _canvases.erase(std::remove_if(_canvases.begin(), _canvases.end(), [](auto& r) { return !r; }),
                    _canvases.end());
    Vec2 screen = screenSize();
    _roots.clear();
    for (auto& r : _canvases) {
        Canvas* c = r.get();
        c->SetScreenSize(screen);
        if (c->isRootCanvas()) _roots.push_back(c);
    }
    _safeAreas.erase(std::remove_if(_safeAreas.begin(), _safeAreas.end(), [](auto& r) { return !r; }),
                     _safeAreas.end());
    const Insets insets = safeArea();
    for (auto& r : _safeAreas) {
        const Canvas* canvas = r->gameObject().GetComponentInParent<Canvas>();
        r->Apply(insets, canvas ? canvas->scaleFactor() : 1.0f, screen);
    }
}

void UiSystem::ProcessInput() {
    const Input* in = _world.services().TryResolve<Input>();
    // The tree the last frame drew is what the player saw and touched: hit-test that one.
    const bool reuse = std::exchange(_treeFromLastDraw, false);
    if (!in) return;
    RouteTouch(in->touchDown(), in->touchHeld(), in->touchUp(), in->touchPosition(), reuse);
}

void UiSystem::ProcessTouch(bool down, bool held, bool up, Vec2 position) {
    RouteTouch(down, held, up, position, false);
}

void UiSystem::RouteTouch(bool down, bool held, bool up, Vec2 position, bool reuseDrawnTree) {
    // Otherwise lay out afresh: objects may have moved, appeared or gone since the last walk.
    if (!reuseDrawnTree && (down || held || up || _input.pressActive())) RefreshCanvases();
    _input.Process(down, held, up, position, [this](Vec2 p) -> GameObject* {
        Graphic* g = _tree.Raycast(p);
        return g ? &g->gameObject() : nullptr;
    });
}

// Walks first, so the answer fits the scene as it is now. This also gives up the drawn tree, and
// the next ProcessInput lays out again if a touch needs it.
GameObject* UiSystem::Raycast(Vec2 screen) {
    RefreshCanvases();
    Graphic* g = _tree.Raycast(screen);
    return g ? &g->gameObject() : nullptr;
}

void UiSystem::BuildDrawList() {
    RefreshCanvases();
    bool contentChanged = false;
    // No early exit: the flag of each root has to be cleared, or a leftover one would force
    // another fill next frame.
    for (Canvas* c : _roots) {
        contentChanged = contentChanged || c->contentDirty();
        c->ClearContentDirty();
    }
    Font& font = _fonts->defaultFont();
    // Stays null until the font is loaded, so the pointer changes at that moment and forces a fill
    // even if no widget changed.
    Font* defaultFont = font.loaded() ? &font : nullptr;
    // The glyph atlas clears itself when full, and the glyphs drawn before it did move.
    const uint32_t atlas = font.atlas().generation();
    // Nothing moved, appeared or changed its look since the last build: the list stands.
    if (!contentChanged && _drawnTreeVersion == _treeVersion && _drawnFont == defaultFont &&
        _drawnAtlas == atlas)
        return;
    // Recorded before filling: should the atlas clear itself during FillDrawList, its generation
    // moves past _drawnAtlas and the next build fills again.
    _drawnTreeVersion = _treeVersion;
    _drawnFont = defaultFont;
    _drawnAtlas = atlas;
    ++_drawListBuilds;
    FillDrawList();
}

void UiSystem::FillDrawList() {
    _builder.Begin();
    Graphic::Context ctx;
    ctx.defaultFont = _drawnFont;
    // Graphics are used here without checking their handles, so the tree must come from a walk
    // with no destroy flush since.
    for (const UiNode& n : _tree.nodes()) {
        if (n.alpha <= 0) continue;
        ctx.scaleFactor = n.scaleFactor;
        _builder.SetTransform(n.localToScreen);
        _builder.SetClip(n.clipped ? &n.clip : nullptr);
        _builder.SetAlpha(n.alpha);
        n.graphic->PopulateMesh(_builder, n.rect, ctx);
    }
    _builder.End();
}

std::string UiSystem::CheckAgainstFreshWalk() {
    PrepareCanvases();
    UiTree fresh(true);
    fresh.Build(_roots);
    const std::vector<UiNode>&a = _tree.nodes(), &b = fresh.nodes();
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < a.size() && i < b.size() && a[i] == b[i]) continue;
        // When the cached tree is longer, the extra node exists only there and its graphic may be
        // gone, hence the handle test. With 5 cached nodes, 4 fresh ones and the first four equal,
        // i is 4 and the text starts "node 4 of 4 (cached 5) differs".
        const UiNode& n = i < b.size() ? b[i] : a[i];
        const bool alive = Object::Resolve(n.handle) != nullptr;
        return "node " + std::to_string(i) + " of " + std::to_string(b.size()) + " (cached " +
               std::to_string(a.size()) +
               ") differs: " + (alive ? n.graphic->gameObject().name : std::string("destroyed"));
    }
    if (_drawnTreeVersion != _treeVersion) return {};  // not drawn since the last layout
    // Copied because FillDrawList overwrites _drawList in place.
    const std::vector<UiBatch> drawn = _drawList.batches;
    FillDrawList();
    const std::vector<UiBatch>& now = _drawList.batches;
    if (drawn.size() != now.size())
        return "draw list: " + std::to_string(now.size()) + " batches, drawn " + std::to_string(drawn.size());
    for (size_t i = 0; i < now.size(); ++i)
        if (!(drawn[i] == now[i])) return "draw list: batch " + std::to_string(i) + " differs";
    return {};
}

}  // namespace zb
