// Cost on the main thread of currency changes: each marks the record, and the end of the frame
// serialises it once and hands it to the writer. Run the release build.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "src/save/GameSaveManager.h"
#include "src/save/SaveRecordJson.h"
#include "src/save/ShopService.h"

namespace zb {
namespace {

/// A catalogue the size of the shipped one (15 weapons, 6 body forms, 6 hats, 16 materials).
SkinCatalogue FullSizeCatalogue() {
    SkinCatalogue c;
    auto make = [](SkinType t, int n) {
        std::vector<SkinData> v;
        for (int i = 0; i < n; ++i) v.push_back({i, 100.0 * i, t, "icon", "title"});
        return v;
    };
    c.WeaponData = make(SkinType::Weapon, 15);
    c.BodyFormData = make(SkinType::BodyForm, 6);
    c.HatData = make(SkinType::Hat, 6);
    c.MaterialData = make(SkinType::Material, 16);
    return c;
}

struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        // Beside the build, on the same disk a player's data folder would be on.
        std::string tmpl = (std::filesystem::current_path() / "zb-savebench-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~BenchDir() { std::filesystem::remove_all(path); }
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

using Clock = std::chrono::steady_clock;
double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

void AddCurrencyCalls(benchmark::State& state, bool background, int calls) {
    Log::SetMinLevel(LogLevel::Error);
    BenchDir dir;
    ShopService shop(FullSizeCatalogue());
    GameSaveManager save(SaveSettings{dir.path, nullptr, background});
    save.Construct(nullptr, &shop);
    save.Awake();
    std::vector<double> us;
    us.reserve(size_t(calls));
    for (auto _ : state) {
        for (int i = 0; i < calls; ++i) {
            auto t0 = Clock::now();
            save.AddCurrency(CurrencyType::Soft, 1.0);
            save.LateUpdate();  // one change in a frame: its whole cost
            us.push_back(Micros(Clock::now() - t0));
        }
    }
    save.Flush();
    state.counters["median_us"] = Percentile(us, 0.5);
    state.counters["p99_us"] = Percentile(us, 0.99);
}

/// The game's path: the bytes go to the background writer.
void BM_AddCurrency(benchmark::State& state) {
    AddCurrencyCalls(state, true, 10000);
}
BENCHMARK(BM_AddCurrency)->Iterations(1)->Unit(benchmark::kMillisecond);

/// For comparison: the same change with temp file, fsync, rename and folder fsync on the caller.
void BM_AddCurrencyDirectFsync(benchmark::State& state) {
    AddCurrencyCalls(state, false, 500);
}
BENCHMARK(BM_AddCurrencyDirectFsync)->Iterations(1)->Unit(benchmark::kMillisecond);

/// A burst of 50 coin pick-ups in one frame and the frame's end; the figures are per frame.
void BM_AddCurrencyBurstOf50(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Error);
    BenchDir dir;
    ShopService shop(FullSizeCatalogue());
    GameSaveManager save(SaveSettings{dir.path, nullptr, true});
    save.Construct(nullptr, &shop);
    save.Awake();
    std::vector<double> frames;
    for (auto _ : state) {
        for (int frame = 0; frame < 200; ++frame) {
            auto t0 = Clock::now();
            for (int i = 0; i < 50; ++i) save.AddCurrency(CurrencyType::Soft, 1.0);
            save.LateUpdate();
            frames.push_back(Micros(Clock::now() - t0));
            // The rest of a 60 Hz frame, during which the writer catches up.
            std::this_thread::sleep_for(std::chrono::microseconds(16667) - (Clock::now() - t0));
        }
    }
    save.Flush();
    state.counters["frame_median_us"] = Percentile(frames, 0.5);
    state.counters["frame_p99_us"] = Percentile(frames, 0.99);
}
BENCHMARK(BM_AddCurrencyBurstOf50)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Serialising the record alone.
void BM_SerialiseSaveRecord(benchmark::State& state) {
    ShopService shop(FullSizeCatalogue());
    GameSaveManager save(SaveSettings{});
    save.Construct(nullptr, &shop);
    save.Awake();
    save.AddCurrency(CurrencyType::Soft, 123);
    for (auto _ : state) benchmark::DoNotOptimize(SaveRecordJson::Write(save.GameSaveData));
}
BENCHMARK(BM_SerialiseSaveRecord)->Unit(benchmark::kMicrosecond);

/// Reading a save padded with 60,000 keys the record does not know (an edited or foreign file).
void BM_ReadSaveWithManyUnknownKeys(benchmark::State& state) {
    std::string text = "{\"OverallLevel\":3,\"Currencies\":[]";
    for (int i = 0; i < 60000; ++i) text += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    for (auto _ : state) {
        std::string error;
        std::vector<std::string> notes;
        benchmark::DoNotOptimize(SaveRecordJson::ReadGameSaveData(text, error, notes));
    }
}
BENCHMARK(BM_ReadSaveWithManyUnknownKeys)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zb
