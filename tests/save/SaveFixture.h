#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/prefs/FaultInjectingFileSystem.h"
#include "engine/prefs/PosixFileSystem.h"
#include "engine/scene/World.h"
#include "engine/text/Concat.h"
#include "src/core/EventManager.h"
#include "src/core/level/LevelManager.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb::test {

/// A small catalogue: 4 weapons, 3 body forms, 2 hats, 3 shop materials (+5 wheel materials).
inline SkinCatalogue SmallCatalogue() {
    SkinCatalogue c;
    auto make = [](SkinType t, int n) {
        std::vector<SkinData> v;
        for (int i = 0; i < n; ++i) v.push_back({i, 100.0 * i, t, "icon", "skin"});
        return v;
    };
    c.WeaponData = make(SkinType::Weapon, 4);
    c.BodyFormData = make(SkinType::BodyForm, 3);
    c.HatData = make(SkinType::Hat, 2);
    c.MaterialData = make(SkinType::Material, 3);
    return c;
}

/// The project-scope trio (catalogue, level selection, save manager) over a temp folder, with
/// every bus event recorded and every file creation counted.
struct SaveFixture : ::testing::Test {
    TestDir dir;
    LogCapture log;
    FaultInjectingFileSystem fs{PosixFileSystem::Instance()};
    World world;
    Scene& scene = world.CreateScene("Project");
    Container container;
    std::vector<EventName> events;
    GameSaveManager* started = nullptr;

    void SetUp() override {
        EventManager::Reset();
        EventManager::SetRaiseObserver([this](EventName e) { events.push_back(e); });
    }
    void TearDown() override {
        EventManager::SetRaiseObserver({});
        EventManager::Reset();
    }

    /// Tutorial and starting level counts as in the examples: 3 and 5, with 4 random levels.
    LevelLists Lists(int tutorial = 3, int starting = 5, int random = 4) {
        LevelLists l;
        for (int i = 0; i < tutorial; ++i) l.tutorialLevels.push_back({Concat("T", std::to_string(i))});
        for (int i = 0; i < starting; ++i) l.startingLevels.push_back({Concat("S", std::to_string(i))});
        for (int i = 0; i < random; ++i) l.randomLevels.push_back({Concat("R", std::to_string(i))});
        l.environmentDatas = {{"E0", {"env/E0"}, "", "", ""}};
        return l;
    }

    /// Creates the services as the project installer does; direct writes so files can be read at once.
    GameSaveManager& Start(SkinCatalogue catalogue = SmallCatalogue(), bool background = false,
                           std::chrono::milliseconds minWriteInterval = std::chrono::seconds(1)) {
        auto& shop = scene.CreateGameObject("ShopService").AddComponent<ShopService>(std::move(catalogue));
        auto& levels = scene.CreateGameObject("LevelManager").AddComponent<LevelManager>(Lists());
        container.Bind(shop);
        container.Bind(levels);
        SaveSettings settings{dir.path, &fs, background, minWriteInterval};
        GameObject& go = scene.Instantiate(
            "GameSaveManager", [&](GameObject& root) { root.AddComponent<GameSaveManager>(settings); },
            nullptr, &container);
        GameSaveManager& save = *go.GetComponent<GameSaveManager>();
        levels.Construct(&save, nullptr);
        started = &save;
        return save;
    }

    /// Ends the frame as the loop would, so the changes made in it are written.
    void EndFrame() {
        if (started) started->LateUpdate();
    }
    int fileWrites() {
        EndFrame();
        return fs.calls(FaultInjectingFileSystem::Op::Create);
    }
    bool Raised(EventName e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    std::string SavedText() {
        EndFrame();
        return ReadText(dir / "SaveData.json");
    }
};

}  // namespace zb::test
