// What the skin pictures cost: every catalogue skin painted from its model, the way the shops,
// packs and offers ask for them (the first ask paints, later asks are free). Run from the build
// folder, or set ZB_ASSETS to the game's data.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/assets/AssetLoader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "src/ui/skinpictures/SkinPictureCache.h"

namespace {

using namespace zb;

std::filesystem::path Assets() {
    const char* env = std::getenv("ZB_ASSETS");
    return env && *env ? env : "data";
}

// Every weapon, body form, hat and material of the shipped catalogue (ids 0 to 20 cover them).
void BM_PaintEverySkinPicture(benchmark::State& state) {
    int painted = 0;
    for (auto _ : state) {
        World world(1);
        AssetLoader assets(Assets());
        world.services().Bind<AssetLoader>(assets);
        Scene& scene = world.CreateScene("Pictures");
        for (SkinType type : {SkinType::Weapon, SkinType::BodyForm, SkinType::Hat, SkinType::Material})
            for (int id = 0; id <= 20; ++id)
                benchmark::DoNotOptimize(SkinPictureCache::Picture(scene, type, id));
        painted = SkinPictureCache::Of(world)->painted();
        world.UnloadScene(scene);
    }
    state.counters["skins"] = painted;
}
BENCHMARK(BM_PaintEverySkinPicture)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
