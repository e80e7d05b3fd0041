#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Insets.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Ref.h"
#include "engine/text/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiInputModule.h"
#include "engine/ui/UiMeshBuilder.h"
#include "engine/ui/UiTree.h"

namespace zb {

class Canvas;
class FontLibrary;
class FrameLoop;
class GameObject;
class Component;
class ICameraFollower;
class Input;
class SafeArea;
class World;

struct UiSystemSettings {
    std::filesystem::path fontPath = Font::kDefaultPath;  ///< used when no FontLibrary is bound yet
    float dragThresholdPixels = 10;
    bool buildIcons = true;  ///< draw the icon atlas at start (tests that need no icons skip it)
};

/// The UI's per-frame driver, bound in world().services(). In the input phase it routes the primary
/// touch (from the Input service) to the topmost raycast-enabled widget; touches not taken by a
/// widget are left to the game (see touchTakenByUi). After the camera phase it lays out every
/// canvas and fills the draw list the renderer draws over the scene. It owns the icon atlas and,
/// when none is bound, the font library.
class UiSystem {
public:
    explicit UiSystem(World& world, UiSystemSettings settings = {});
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Binds this system (and its font library when none is bound) in world().services(), adopts
    /// canvases that already exist, and hooks the frame loop: touches in Phase::Input; camera
    /// followers and then the draw list in Phase::Layout, after the camera has moved.
    void Install(FrameLoop& loop);

    /// Routes this frame's touch from the bound Input (nothing when none is bound).
    void ProcessInput();
    /// Routes a touch given directly (tests, input scripts).
    void ProcessTouch(bool down, bool held, bool up, Vec2 position);
    /// Lays out the canvases that changed and rebuilds drawList() when anything in it changed.
    void BuildDrawList();
    /// Whether the camera phase fills the draw list (on by default; headless runs, where nothing
    /// draws it, switch it off and lay the UI out only when a touch needs it).
    void SetBuildsDrawList(bool on) { _buildsDrawList = on; }
    const UiDrawList& drawList() const { return _drawList; }
    /// The widgets as laid out by the last BuildDrawList (or touch), in draw order.
    const UiTree& tree() const { return _tree; }
    /// How often BuildDrawList really rebuilt the list (the dirty flags' test hook).
    uint64_t drawListBuilds() const { return _drawListBuilds; }
    /// Compares the kept tree (and the draw list, when it is current) with a walk that trusts no
    /// memo: "" when they agree, else the first difference. Catches a change nobody reported.
    std::string CheckAgainstFreshWalk();
    UiDrawList& drawList() { return _drawList; }

    /// True while the current touch began on a UI widget (not a game touch area such as the
    /// joystick pad); the game ignores such touches.
    bool touchTakenByUi() const { return _input.touchTakenByUi(); }
    /// The widget (graphic's object) a touch at this pixel would hit, or nullptr.
    GameObject* Raycast(Vec2 screen);

    /// Screen pixels: the override when set, else the Input's screen size, else 1080×1920.
    Vec2 screenSize() const;
    void SetScreenSize(Vec2 pixels) { _screenOverride = pixels; }
    /// Safe-area insets in screen pixels: the override when set, else the Input's, else none.
    Insets safeArea() const;
    void SetSafeArea(Insets pixels) { _safeAreaOverride = pixels; }

    SpriteAtlas& sprites() { return _sprites; }
    FontLibrary& fonts() { return *_fonts; }
    UiInputModule& inputModule() { return _input; }

    /// Canvases register themselves when they wake; destroyed ones drop out on their own.
    void RegisterCanvas(Canvas& canvas);
    /// Safe areas register themselves when they wake and are fitted before every layout.
    void RegisterSafeArea(SafeArea& area);
    /// `follower` (the interface of `owner`) is called each frame in the layout phase while
    /// `owner` is alive, active and enabled.
    void RegisterCameraFollower(Component& owner, ICameraFollower& follower);
    /// Calls every live camera follower (the layout hook does, before BuildDrawList).
    void FollowCamera();

private:
    /// PrepareCanvases, then the tree walk.
    void RefreshCanvases();
    /// Drops destroyed canvases, gives the rest the screen size and applies the safe areas.
    void PrepareCanvases();
    void RouteTouch(bool down, bool held, bool up, Vec2 position, bool reuseDrawnTree);
    /// Fills the draw list from the tree's nodes.
    void FillDrawList();

    World& _world;
    UiSystemSettings _settings;
    std::unique_ptr<FontLibrary> _ownFonts;
    FontLibrary* _fonts = nullptr;
    SpriteAtlas _sprites;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<SafeArea>> _safeAreas;
    std::vector<std::pair<Ref<Component>, ICameraFollower*>> _followers;
    std::vector<Canvas*> _roots;
    UiTree _tree;
    UiInputModule _input;
    UiDrawList _drawList;
    UiMeshBuilder _builder;
    std::optional<Vec2> _screenOverride;
    std::optional<Insets> _safeAreaOverride;
    bool _buildsDrawList = true;
    bool _treeFromLastDraw = false;  // _tree is the one the last frame drew, not walked since
    uint64_t _treeVersion = 0;       // counts builds that changed the tree's nodes
    uint64_t _drawnTreeVersion = ~uint64_t{0};
    Font* _drawnFont = nullptr;
    uint32_t _drawnAtlas = 0;
    uint64_t _drawListBuilds = 0;
};

}  // namespace zb
