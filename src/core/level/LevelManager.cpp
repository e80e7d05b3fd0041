/*
 * Works out the level and its environment anew on each call from the debug overrides, the saved
 * counters and the lists; no choice is cached, so a changed counter counts from the next call. The
 * tutorial pool is used up first, then the starting pool, then the random pool repeats. Both
 * injected sources may be null, and the code then goes on without them.
 */
#include "src/core/level/LevelManager.h"

#include <algorithm>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "src/core/level/LevelFacade.h"
#include "src/core/level/LoadedLevelSource.h"

namespace zb {
namespace {
/// Index into a list of `n` that wraps for negative values too.
size_t Wrap(int64_t i, size_t n) {
    // The remainder keeps the sign of `i`: with n = 3, -1 % 3 is -1, and adding 3 gives 2. `n`
    // must not be zero, so callers test for an empty list first.
    int64_t m = i % int64_t(n);
    return size_t(m < 0 ? m + int64_t(n) : m);
}
}  // namespace

LevelManager::LevelManager(LevelLists lists)
    : debugEnvironment(std::move(lists.debugEnvironment)),
      environmentDatas(std::move(lists.environmentDatas)),
      environmentChangeInterval(lists.environmentChangeInterval),
      debugLevel(std::move(lists.debugLevel)),
      tutorialLevels(std::move(lists.tutorialLevels)),
      startingLevels(std::move(lists.startingLevels)),
      randomLevels(std::move(lists.randomLevels)) {}

void LevelManager::Inject(const Container& container) {
    Construct(container.TryResolve<LevelProgressSource>(), container.TryResolve<LoadedLevelSource>());
}

void LevelManager::Construct(LevelProgressSource* progress, LoadedLevelSource* contentLoader) {
    this->progress = progress;
    this->contentLoader = contentLoader;
}

LevelTemplateRef LevelManager::GetCurrentLevel() const {
    if (!debugLevel.IsEmpty()) return debugLevel;
    // Without a progress source the counters are zero, which selects the first entry.
    const LevelProgress save = progress ? progress->levelProgress() : LevelProgress{};
    // Counters below zero only come from an inconsistent file; they read as the first entry.
    const int32_t tutorial = std::max(save.tutorialLevel, 0);
    const int32_t starting = std::max(save.startingLevel, 0);
    if (tutorial < TutorialLevelCount()) return tutorialLevels[size_t(tutorial)];
    if (starting < StartingLevelCount()) return startingLevels[size_t(starting)];
    if (randomLevels.empty()) {
        Log::Error("LevelManager: randomLevels is empty; no level to load");
        return {};
    }
    // With 2 tutorial and 3 starting levels, overallLevel 5 gives k = 0, the first random level. A
    // smaller counter makes k negative, which Wrap accepts.
    int64_t k = int64_t(save.overallLevel) - (TutorialLevelCount() + StartingLevelCount());
    return randomLevels[Wrap(k, randomLevels.size())];
}

const EnvironmentData* LevelManager::GetEnvironmentData() const {
    if (debugEnvironment) return &*debugEnvironment;
    // A pointer returned from here belongs to the loaded level's facade and is good only while
    // that level lives.
    if (contentLoader)
        if (GameObject* level = contentLoader->loadedLevel())
            if (auto* facade = level->GetComponent<LevelFacade>())
                if (const EnvironmentData* custom = facade->CustomEnvironment()) return custom;
    if (environmentDatas.empty()) {
        Log::Error("LevelManager: environmentDatas is empty; no environment");
        return nullptr;
    }
    const int32_t overall = progress ? progress->levelProgress().overallLevel : 0;
    // Keeps the division below from dividing by zero, since the field is public. With an interval
    // of 3, levels 0 to 2 use entry 0 and levels 3 to 5 use entry 1.
    const int32_t interval = std::max(environmentChangeInterval, 1);
    return &environmentDatas[Wrap(overall / interval, environmentDatas.size())];
}

}  // namespace zb
