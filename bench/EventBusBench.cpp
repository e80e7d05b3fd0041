/*
 * Times one event raise that reaches 50 subscribed components, whose handlers do no more than add
 * to a counter, so that the dispatch dominates.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/World.h"
#include "src/core/EventManager.h"

namespace zb {
namespace {

struct Listener : Component {
    int hits = 0;
    void OnLevelLoaded() { ++hits; }
};

void BM_EventManagerRaise50Handlers(benchmark::State& state) {
    EventManager::Reset();
    World world;
    Scene& scene = world.CreateScene("Bench");
    std::vector<Listener*> listeners;
    for (int i = 0; i < 50; ++i) {
        auto& l = scene.CreateGameObject("L").AddComponent<Listener>();
        EventManager::Subscribe(EventName::LevelLoaded, &l, &Listener::OnLevelLoaded);
        listeners.push_back(&l);
    }
    for (auto _ : state) EventManager::Raise(EventName::LevelLoaded);
    // Reads a counter so the handlers' work can't be optimised away.
    benchmark::DoNotOptimize(listeners.front()->hits);
    // Clears the static bus before the world and its listeners go.
    EventManager::Reset();
}
BENCHMARK(BM_EventManagerRaise50Handlers);

}  // namespace
}  // namespace zb
