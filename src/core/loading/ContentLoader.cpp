/*
 * Runs content changes as routines: the public starters ask Begin, and the started routine holds
 * _loading through a BusyScope until it ends. GameSceneRoutine builds the scene, settles the
 * content parent and continues into LoadLevel, which swaps the level behind the curtains and then
 * waits for LoadEnvironment. Between loads, contentParentTransform, _loadedLevel and
 * loadedEnvironment carry what is on screen. A level template that fails to load gives an empty
 * level, while a failed environment leaves none.
 */
#include "src/core/loading/ContentLoader.h"

#include <cstdio>
#include <memory>

#include "engine/assets/AssetLoader.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/core/EventManager.h"
#include "src/core/level/LevelFacade.h"
#include "src/core/level/LevelManager.h"

namespace zb {
namespace {

// Clears the busy flag however the routine ends (finished, stopped or its owner destroyed). The
// routine's frame can outlive the loader (a world torn down mid-load), so the flag is reached
// through a checked reference.
struct BusyScope {
    Ref<ContentLoader> owner;
    bool ContentLoader::*flag;
    BusyScope(ContentLoader& loader, bool ContentLoader::*f) : owner(loader), flag(f) { loader.*flag = true; }
    ~BusyScope() {
        if (ContentLoader* loader = owner.get()) loader->*flag = false;
    }
};

// A load the routine waits for. It counts as finished when its completion is delivered on the
// main loop, not when the worker is done: in lockstep runs that is always the end of the frame
// that asked, so a run replays frame for frame.
struct PendingLoad {
    std::shared_ptr<AssetRequest> request;
    // Shared with the completion callback, which can then still set it after the waiting routine
    // and its frame are gone.
    std::shared_ptr<bool> delivered = std::make_shared<bool>(false);
};

PendingLoad StartLoad(AssetLoader& loader, const AssetRef& ref) {
    PendingLoad load;
    load.request = loader.LoadAsync(ref, [flag = load.delivered](const AssetText&) { *flag = true; });
    return load;
}

detail::WaitAwaiter UntilDelivered(const PendingLoad& load) {
    return WaitUntil(load.delivered, [](const std::shared_ptr<bool>& delivered) { return *delivered; });
}

}  // namespace

void ContentLoader::Construct(LevelManager* manager, ITransitionCurtain* transition) {
    levelManager = manager;
    transitionScreen = transition;
}

// Either may be null: without a level manager an empty level is loaded, and without curtains the
// routines skip showing them and waiting for them.
void ContentLoader::Inject(const Container& container) {
    Construct(container.TryResolve<LevelManager>(), container.TryResolve<ITransitionCurtain>());
}

AssetLoader* ContentLoader::assets() const {
    return world().services().TryResolve<AssetLoader>();
}

std::string ContentLoader::Seconds(double seconds) {
    // Three decimals, so 1.23456 becomes "1.235"; snprintf cuts a longer text to fit the buffer.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", seconds);
    return buf;
}

// Only tests the flag. It is the started routine that sets it, through its BusyScope.
bool ContentLoader::Begin(const char* what) {
    // Two loads at once would instantiate two levels and leave one behind.
    if (_loading) {
        Log::Warning(std::string("ContentLoader: ") + what + " ignored: a load is already running");
        return false;
    }
    return true;
}

void ContentLoader::LoadGameScene() {
    if (Begin("loading the game scene")) StartRoutine(GameSceneRoutine());
}

void ContentLoader::LoadNextLevel() {
    StartLoadLevel(false);
}

void ContentLoader::StartLoadLevel(bool initialLoad) {
    if (Begin("loading a level")) StartRoutine(LoadLevel(initialLoad));
}

void ContentLoader::ResetLevel() {
    if (Begin("resetting the level")) StartRoutine(ResetRoutine());
}

Routine ContentLoader::GameSceneRoutine() {
    BusyScope busy(*this, &ContentLoader::_loading);
    AssetLoader* loader = assets();
    if (!loader || !_gameSceneFactory) {
        Log::Error("ContentLoader: no asset loader or game scene factory; the game scene cannot load");
        co_return;
    }
    // Unscaled time, so a slowed or paused game clock does not distort the logged duration.
    const double started = time().unscaledTime;
    PendingLoad load = StartLoad(*loader, gameScene);
    co_await UntilDelivered(load);
    // The reference stays good because `load` lives in the routine's frame and holds the request.
    const AssetText& result = load.request->result();
    if (!result.ok) {
        Log::Error("ContentLoader: game scene " + gameScene.path + ": " + result.error);
        co_return;
    }
    Scene* scene = _gameSceneFactory(result);
    if (!scene) co_return;
    Log::Info("Game scene loaded in " + Seconds(time().unscaledTime - started) + " sec.");
    GameObject* parent = scene->FindWithTag(_contentParentTag);
    if (!parent) {
        Log::Error(
            "ContentLoader: the game scene has no object tagged \"ContentParent\"; levels go to its root");
        // The new parent gets the tag as well, so a later search by tag finds it.
        parent = &scene->CreateGameObject("ContentParent");
        parent->tag = _contentParentTag;
    }
    contentParentTransform = parent;
    // Both references are from before the new scene. They are dropped without a Destroy, and an
    // empty loadedEnvironment makes LoadEnvironment build a new instance instead of stopping at an
    // equal name.
    _loadedLevel.reset();
    loadedEnvironment.reset();
    // Has to stay the last step: LoadLevel has a BusyScope of its own and clears _loading when it
    // ends, although the scope of this routine is still open.
    co_await LoadLevel(true);
}

// Dereferences contentParentTransform, so it must be set. Null `data` means no builder runs and
// the root stays bare, which is how the empty level is made.
GameObject& ContentLoader::Instantiate(const LevelTemplateRegistry& registry, const LevelTemplateRef& ref,
                                       const AssetText* data, const std::string& objectName) {
    GameObject& parent = *contentParentTransform;
    const LevelTemplateRegistry::Builder* builder =
        data ? registry.Find(LevelTemplateRegistry::NameOf(ref)) : nullptr;
    // Injected from the game scene's scope once the builder is done, before anything wakes.
    return parent.scene().Instantiate(
        objectName,
        [&](GameObject& root) {
            if (builder) (*builder)(root, *data);
        },
        &parent.transform());
}

Routine ContentLoader::LoadLevel(bool initialLoad) {
    BusyScope busy(*this, &ContentLoader::_loading);
    if (!contentParentTransform) {
        Log::Error("ContentLoader: no game scene to load a level into");
        co_return;
    }
    if (transitionScreen) {
        transitionScreen->Show();
        // Waits until the curtains are closed, so the old level is not seen vanishing.
        co_await Wait(transitionScreen->ShowSeconds());
    }
    if (GameObject* old = _loadedLevel.get()) {
        old->scene().Destroy(*old);
        _loadedLevel.reset();
    }

    const double started = time().unscaledTime;
    // The counters are read only now, after the wait, so progress saved while the curtains were
    // closing still counts.
    const LevelTemplateRef level = levelManager ? levelManager->GetCurrentLevel() : LevelTemplateRef{};
    const std::string name = level.IsEmpty() ? "Level" : LevelTemplateRegistry::NameOf(level);
    // Declared outside the block so the result outlives the PendingLoad. It stays null when there
    // is no loader or no level, and the test below relies on that.
    std::shared_ptr<AssetRequest> request;
    if (AssetLoader* loader = assets(); loader && !level.IsEmpty()) {
        PendingLoad load = StartLoad(*loader, LevelTemplateRegistry::AssetFor(level));
        request = load.request;
        // Handed over before the wait, so the curtains can follow the progress while the load
        // runs.
        if (transitionScreen) transitionScreen->SetAsyncOperationHandle(request);
        co_await UntilDelivered(load);
    }
    GameObject* instance = nullptr;
    if (request && request->result().ok) {
        Log::Info("Level [" + name + "] loaded in " + Seconds(time().unscaledTime - started) + " sec.");
        instance = &Instantiate(_levelTemplates, level, &request->result(), name);
    } else {
        // Keep the game running on an empty level rather than on none.
        Log::Warning("ContentLoader: level template " +
                     (request ? request->result().error : std::string("(none selected)")) +
                     "; an empty level stands in");
        instance = &Instantiate(_levelTemplates, level, nullptr, name);
    }
    // The new root is kept only if it still exists after building. A template that brings no
    // facade gets a default one: BaseLevel with no custom environment.
    if (contentParentTransform && instance && !instance->IsDestroyed()) {
        if (!instance->GetComponent<LevelFacade>()) instance->AddComponent<LevelFacade>();
        _loadedLevel = instance;
    }

    // Awaited here, so the curtains stay closed until the environment is in place too.
    co_await LoadEnvironment(_loadedLevel ? _loadedLevel->GetComponent<LevelFacade>() : nullptr);
    // Raised behind closed curtains with the new level already loaded; LevelLoaded follows only
    // after they have opened.
    if (!initialLoad) EventManager::Raise(EventName::Reset);
    if (transitionScreen) {
        transitionScreen->AsyncOperationHandleFinish();
        transitionScreen->Hide();
        co_await Wait(transitionScreen->HideSeconds());
    }
    EventManager::Raise(EventName::LevelLoaded);
}

// Replaces the environment only when the chosen one has another name than the current one. The
// level's custom environment is used if it has one, else the level manager is asked; with no data
// at all, the current environment stays.
Routine ContentLoader::LoadEnvironment(LevelFacade* levelFacade) {
    const EnvironmentData* data = levelFacade ? levelFacade->CustomEnvironment() : nullptr;
    if (!data && levelManager) data = levelManager->GetEnvironmentData();
    if (!data) co_return;
    // Copied: the level that holds a custom environment may go while this waits.
    const EnvironmentData chosen = *data;
    if (GameObject* current = loadedEnvironment.get()) {
        // Only the name is compared, and the sky is left alone as well. Entries that differ in
        // template or sky therefore need different names.
        if (current->name == chosen.name) co_return;
        current->scene().Destroy(*current);
        loadedEnvironment.reset();
    }
    AssetLoader* loader = assets();
    if (!loader || chosen.environmentTemplate.IsEmpty() || !contentParentTransform) co_return;

    const double started = time().unscaledTime;
    PendingLoad load = StartLoad(*loader, LevelTemplateRegistry::AssetFor(chosen.environmentTemplate));
    const std::shared_ptr<AssetRequest>& request = load.request;
    co_await UntilDelivered(load);
    // The previous environment is already gone at this point. loadedEnvironment stays empty, so
    // the next level load tries again even for the same name.
    if (!request->result().ok) {
        Log::Warning("ContentLoader: environment template " + request->result().error);
        co_return;
    }
    Log::Info("Environment [" + LevelTemplateRegistry::NameOf(chosen.environmentTemplate) + "] loaded in " +
              Seconds(time().unscaledTime - started) + " sec.");
    // Set only after the template has loaded. An empty name, no lookup or an unknown sky keeps the
    // sky that is there.
    if (!chosen.skyBox.empty() && _skyLookup)
        if (auto sky = _skyLookup(chosen.skyBox))
            if (auto* renderer = world().services().TryResolve<Renderer>())
                renderer->renderSettings().sky = sky;
    // The parent can disappear during the wait, and Instantiate dereferences it.
    if (!contentParentTransform) co_return;
    // Named after the data, so the next level with the same environment keeps this instance.
    loadedEnvironment =
        &Instantiate(_environmentTemplates, chosen.environmentTemplate, &request->result(), chosen.name);
}

// Leaves the level and environment objects in place and raises no LevelLoaded; listeners of Reset
// do the work.
Routine ContentLoader::ResetRoutine() {
    BusyScope busy(*this, &ContentLoader::_loading);
    if (transitionScreen) {
        transitionScreen->Show();
        co_await Wait(transitionScreen->ShowSeconds());
    }
    // Raised between closing and opening, so the changes made by listeners are hidden.
    EventManager::Raise(EventName::Reset);
    if (transitionScreen) {
        transitionScreen->Hide();
        co_await Wait(transitionScreen->HideSeconds());
    }
}

}  // namespace zb
