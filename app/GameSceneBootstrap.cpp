/*
 * Reads the game scene's settings from JSON and builds the scene from them: world objects,
 * interface layers, object pools and the scope they are injected from. Parsing fills a settings
 * struct that already holds defaults, so bad data costs only the fields it touches. A build first
 * tears down the previous scene and scope, then creates the installer, which calls back to
 * populate the scene. Pools, the collaborators' connection and the installed callback follow in
 * that order, each needing the finished scope.
 */
#include "app/GameSceneBootstrap.h"

#include "src/gameplay/enemies/EnemyPointer.h"
#include "src/gameplay/player/camera/CameraRig.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/log/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "src/core/GameStateManager.h"
#include "src/core/loading/ContentLoader.h"
#include "src/feedback/AudioSourceSetup.h"
#include "src/gameplay/collectibles/CollectiblePools.h"
#include "src/gameplay/enemies/attacks/ProjectilePools.h"
#include "src/gameplay/player/health/HealVignette.h"
#include "src/install/GameSceneInstaller.h"
#include "src/meta/MetaFeatures.h"
#include "src/ui/CameraModeSeam.h"
#include "src/ui/ForwardingGameStateCollaborators.h"
#include "src/ui/GameInterface.h"
#include "src/ui/MainMenuScreen.h"
#include "src/ui/UIFacade.h"
#include "src/ui/hud/ConstantScreen.h"
#include "src/ui/hud/CurrencyAnimator.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/kit/UiTheme.h"
#include "src/ui/praise/ComboText.h"
#include "src/ui/praise/SlowMoText.h"
#include "src/ui/screens/chest/ChestMiniGameScreen.h"
#include "src/ui/screens/levelend/LevelCompleteScreen.h"
#include "src/ui/screens/levelend/LevelFailedScreen.h"
#include "src/ui/screens/tap/TapMiniGameScreen.h"

namespace zb {
namespace {

using Json = nlohmann::json;

/// The placeholder world's settings; a bad field keeps its default and is reported.
struct SceneData {
    Vec3 cameraPosition{0, 8.5f, -13.5f};
    Vec3 cameraLookAt{0, 1, 0.5f};
    float fieldOfView = 50;
    Vec3 sunEuler{50, 30, 0};
    float sunIntensity = 0.95f;
    Color ambient{0.45f, 0.47f, 0.53f, 1};
    SkyMaterial sky{};
};

// Reads optional fields by one rule: a missing key is silent, a malformed value is reported, and
// in both cases the output keeps what it held. The key does the lookup, while the dotted path
// serves only the messages. The error list is held by reference and must outlive the reader.
class SceneDataReader {
public:
    SceneDataReader(const std::string& file, std::vector<std::string>& errors)
        : _file(file), _errors(errors) {}

    void Vector(const Json& obj, const char* path, const char* key, Vec3& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // The array and size tests come first, so the indexing after them stays in range.
        if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
            !(*it)[2].is_number())
            return Fail(path, "must be an array of three numbers");
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    }
    // Both limits are inclusive. With 5 to 150 for the field of view, 150 is taken, while 151 is
    // reported and leaves the default 50.
    void Number(const Json& obj, const char* path, const char* key, float& out, float lo, float hi) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi)
            return Fail(
                path, "must be a number from " + std::to_string(int(lo)) + " to " + std::to_string(int(hi)));
        out = it->get<float>();
    }
    void Colour(const Json& obj, const char* path, const char* key, Color& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return;
        // The theme's reader knows the colour format; parse through it.
        std::vector<std::string> errs;
        // Wraps the value as the text colour of a minimal theme: "#FF0000" becomes {"colors":
        // {"text": "#FF0000"}}. The theme's own messages are dropped for one that names the
        // scene's field.
        Json probe = {{"colors", {{"text", *it}}}};
        UiTheme t = UiTheme::Parse(probe.dump(), _file, errs);
        if (!errs.empty()) return Fail(path, "must be \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = t.text;
    }
    // Null means there is no section to read, whether it is absent (silent) or of the wrong type
    // (reported). The pointer leads into the document, so it is valid only while that lives.
    const Json* Object(const Json& doc, const char* key) {
        auto it = doc.find(key);
        if (it == doc.end()) return nullptr;
        if (!it->is_object()) {
            Fail(key, "must be an object");
            return nullptr;
        }
        return &*it;
    }

private:
    void Fail(const std::string& path, const std::string& what) {
        _errors.push_back(_file + ": field \"" + path + "\" " + what);
    }
    std::string _file;
    std::vector<std::string>& _errors;
};

// Gives usable settings for whatever text it gets; problems reach the log, not the caller.
SceneData ParseSceneData(const AssetText& text) {
    SceneData d;
    std::vector<std::string> errors;
    // The false turns off exceptions: malformed text comes back as a discarded value, which the
    // next test catches.
    Json doc = Json::parse(text.text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(text.ref.path + ": not a JSON object; the default placeholder world is used");
        return d;
    }
    SceneDataReader r(text.ref.path, errors);
    if (const Json* cam = r.Object(doc, "camera")) {
        r.Vector(*cam, "camera.position", "position", d.cameraPosition);
        r.Vector(*cam, "camera.lookAt", "lookAt", d.cameraLookAt);
        r.Number(*cam, "camera.fieldOfView", "fieldOfView", d.fieldOfView, 5, 150);
    }
    if (const Json* sun = r.Object(doc, "sun")) {
        r.Vector(*sun, "sun.eulerAngles", "eulerAngles", d.sunEuler);
        r.Number(*sun, "sun.intensity", "intensity", d.sunIntensity, 0, 10);
    }
    r.Colour(doc, "ambient", "ambient", d.ambient);
    if (const Json* sky = r.Object(doc, "sky")) {
        r.Colour(*sky, "sky.top", "top", d.sky.top);
        r.Colour(*sky, "sky.horizon", "horizon", d.sky.horizon);
        r.Colour(*sky, "sky.bottom", "bottom", d.sky.bottom);
        // The lower limit keeps a zero or negative exponent out of the sky material.
        r.Number(*sky, "sky.exponent", "exponent", d.sky.exponent, 0.1f, 20);
    }
    for (const std::string& e : errors) Log::Error(e);
    return d;
}

// Camera, sun and sky of the game scene; the levels bring their own ground and scenery.
void BuildPlaceholderWorld(Scene& scene, GameObject& root, const SceneData& d) {
    World& world = scene.world();
    // Without a renderer the sky and ambient light are skipped, but the objects below are still
    // made.
    if (Renderer* renderer = world.services().TryResolve<Renderer>()) {
        renderer->renderSettings().sky = std::make_shared<SkyMaterial>(d.sky);
        renderer->renderSettings().ambientLight = d.ambient;
    }
    GameObject& cam = scene.CreateGameObject("Main Camera", &root.transform());
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().lens.fieldOfView = d.fieldOfView;
    cam.transform().localPosition = d.cameraPosition;

    GameObject& sun = scene.CreateGameObject("Sun", &root.transform());
    sun.transform().SetLocalEulerAngles(d.sunEuler);
    sun.AddComponent<Light>().intensity = d.sunIntensity;

    GameObject& content = scene.CreateGameObject("ContentParent", &root.transform());
    // Uses the content loader's own constant, so the tag cannot drift from the one the loader
    // knows.
    content.tag = ContentLoader::_contentParentTag;
}

}  // namespace

GameSceneBootstrap::GameSceneBootstrap(World& world) : _world(world) {}

GameSceneBootstrap::~GameSceneBootstrap() = default;

Scene* GameSceneBootstrap::Build(const AssetText& sceneData) {
    // Checked before anything is touched, because the installer below dereferences the project
    // scope.
    if (!_project) {
        Log::Error("the game scene was asked for before the project scope exists");
        return nullptr;
    }
    const SceneData data = ParseSceneData(sceneData);
    // A reload replaces the scene: its objects go before the scope they were injected from.
    _uiFacade = nullptr;
    if (Scene* old = _world.FindScene("Game")) _world.UnloadScene(*old);
    // The old installer was given the collaborators and the camera seam by reference and pointer,
    // so it must be gone before the next lines replace them. The member order in the header gives
    // the same sequence on destruction.
    _installer.reset();
    Scene& game = _world.CreateScene("Game");
    _collaborators = std::make_unique<ForwardingGameStateCollaborators>();
    _camera = std::make_unique<NullCameraModeSeam>();
    _installer = std::make_unique<GameSceneInstaller>(game, *_project, *_collaborators, _camera.get());

    UiTheme theme;
    // Without an asset loader the interface gets the default theme. Theme errors are logged and do
    // not stop the build.
    if (auto* assets = _world.services().TryResolve<AssetLoader>()) {
        std::vector<std::string> errors;
        theme = UiTheme::Load(assets->dataDir() / "ui" / "theme.json", errors);
        for (const std::string& e : errors) Log::Error(e);
    }
    // The callback captures this function's locals by reference, so it may run only during this
    // call. Everything it makes directly hangs under the root it is handed, except what the
    // interface and currency builders place through the scene.
    _installer->InstallBindings([&](GameObject& root) {
        BuildPlaceholderWorld(game, root, data);
        BuildCameraRig(game, &root.transform());
        if (auto* audio = _world.services().TryResolve<AudioEngine>())
            AudioSourceSetup::Create(game.CreateGameObject("AudioSourceManager", &root.transform()),
                                     audio->clips());
        UiFactory ui(game, theme);
        // The HUD and the screens around play under the menus, the currency bar over them, then
        // any extra screens.
        GameInterface::Layers layers;
        // Captures only this object, so the extra layers are read when the interface calls it. The
        // HUD is built first because the pointer, vignette and texts attach to it, and the enemy
        // pointer is left out when the HUD has no world layer.
        layers.belowMenus = [this](UiFactory& f, Transform& r) {
            GameplayScreen& hud = GameplayScreen::Build(f, r);
            if (hud.worldLayer) EnemyPointer::Build(hud.worldLayer->transform());
            HealVignette::Build(f, hud);
            ComboText::Build(f, hud);
            SlowMoText::Build(f, hud);
            TapMiniGameScreen::Build(f, r);
            ChestMiniGameScreen::Build(f, r);
            LevelCompleteScreen::Build(f, r);
            LevelFailedScreen::Build(f, r);
            if (_layers.belowMenus) _layers.belowMenus(f, r);
        };
        // The meta screens need the main menu to exist under this transform already; when none is
        // found they are skipped and the currency bar is still built.
        layers.aboveMenus = [this](UiFactory& f, Transform& r) {
            // The meta game's screens pop up over the menu, under the currency bar.
            if (auto* menu = r.gameObject().GetComponentInChildren<MainMenuScreen>(true))
                MetaFeatures::Install(f, r, *menu);
            ConstantScreen::Build(f, r);
            if (_layers.aboveMenus) _layers.aboveMenus(f, r);
        };
        // A plain pointer to an object of this scene, which is why a rebuild clears it before
        // unloading.
        _uiFacade = &GameInterface::Build(ui, layers);
        CurrencyAnimator::Create(game);
    });
    // Projectiles and items outlive a level, so they live in the game scene (built once a run),
    // made after the bindings so each is injected from its scope.
    if (auto* pool = _world.services().TryResolve<ObjectPool>();
        pool && !pool->Has(ProjectilePools::Bullets)) {
        // The bullet pool's presence stands for both sets: when it is already there, neither
        // install runs again.
        InstallProjectilePools(*pool, game);
        InstallCollectiblePools(*pool, game);
    }
    // The installer received the collaborators before the interface existed; only now can they be
    // given the filled container.
    _collaborators->Connect(_installer->container());
    // Comes last, so the listener gets a state machine whose collaborators are connected. It runs
    // again for each rebuild, with the new machine.
    if (_onInstalled) _onInstalled(_installer->gameStateManager());
    return &game;
}

// Null until a build has got as far as making the installer. The machine belongs to the current
// scope, so ask again after a rebuild instead of keeping the pointer.
GameStateManager* GameSceneBootstrap::gameStateManager() const {
    return _installer ? &_installer->gameStateManager() : nullptr;
}

}  // namespace zb
