#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/core/IGameSceneLoader.h"
#include "src/core/level/LoadedLevelSource.h"
#include "src/core/loading/ITransitionCurtain.h"
#include "src/core/loading/LevelTemplateRegistry.h"

namespace zb {

class AssetLoader;
class LevelFacade;
class LevelManager;
class Scene;
struct SkyMaterial;
struct AssetText;

/// Brings content on screen behind the transition curtains: the game scene once, then each level
/// and its environment, all read through the asynchronous asset loader and instantiated under
/// the game scene's "ContentParent". Raises Reset (every level load but the first) and, once the
/// curtains are open, LevelLoaded. Project scope; the app creates it before the project installs.
///
/// One load at a time: a request while a load runs is refused with a warning.
class ContentLoader : public Component, public IGameSceneLoader, public LoadedLevelSource {
public:
    static constexpr const char* _contentParentTag = "ContentParent";

    /// Builds the game scene from its data (replacing a previous one) and installs its scope;
    /// returns it, or nullptr when it could not be made.
    using GameSceneFactory = std::function<Scene*(const AssetText& sceneData)>;
    /// The sky for an environment's skyBox name (nullptr: leave the sky as it is).
    using SkyLookup = std::function<std::shared_ptr<const SkyMaterial>(const std::string& skyBox)>;

    AssetRef gameScene{"ui/GameScene.json"};
    LevelManager* levelManager = nullptr;
    ITransitionCurtain* transitionScreen = nullptr;
    Ref<GameObject> loadedEnvironment;
    Ref<GameObject> contentParentTransform;

    void Construct(LevelManager* levelManager, ITransitionCurtain* transitionScreen);
    void Inject(const Container& container) override;

    void SetGameSceneFactory(GameSceneFactory factory) { _gameSceneFactory = std::move(factory); }
    void SetSkyLookup(SkyLookup lookup) { _skyLookup = std::move(lookup); }
    /// How level templates and environment templates become objects.
    LevelTemplateRegistry& levelTemplates() { return _levelTemplates; }
    LevelTemplateRegistry& environmentTemplates() { return _environmentTemplates; }

    // --- LoadedLevelSource ---
    GameObject* loadedLevel() const override { return _loadedLevel.get(); }

    /// Starts the game-scene routine (then the first level).
    void LoadGameScene() override;
    /// Starts the level routine for whatever level the saved counters select (next or restart).
    void LoadNextLevel();
    /// Starts the level routine; the debug tools pass initialLoad false.
    void StartLoadLevel(bool initialLoad);
    /// Starts the reset routine: curtains, Reset, curtains open; no level is reloaded.
    void ResetLevel();
    /// A game-scene, level or reset routine is running.
    bool isLoading() const { return _loading; }

    // The routines themselves (run on this object).
    Routine GameSceneRoutine();
    Routine LoadLevel(bool initialLoad);
    Routine LoadEnvironment(LevelFacade* levelFacade);
    Routine ResetRoutine();

private:
    bool Begin(const char* what);
    AssetLoader* assets() const;
    GameObject& Instantiate(const LevelTemplateRegistry& registry, const LevelTemplateRef& ref,
                            const AssetText* data, const std::string& objectName);
    static std::string Seconds(double seconds);

    Ref<GameObject> _loadedLevel;
    GameSceneFactory _gameSceneFactory;
    SkyLookup _skyLookup;
    LevelTemplateRegistry _levelTemplates;
    LevelTemplateRegistry _environmentTemplates;
    bool _loading = false;
};

}  // namespace zb
