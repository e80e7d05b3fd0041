#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "src/save/SaveRecordJson.h"
#include "src/save/SerializationManager.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb {
namespace {

/// A record of realistic size whose every field follows from `id`, so a file can be checked to
/// be exactly one record that was written.
GameSaveData FullRecord(int id) {
    GameSaveData d;
    d.OverallLevel = id;
    d.Currencies = {{CurrencyType::Soft, id * 3.0}, {CurrencyType::Hard, id * 0.5}};
    for (int i = 0; i < 21; ++i) d.MaterialDataSaves.push_back({i, SkinState((id + i) % 3)});
    for (int i = 0; i < 15; ++i) d.WeaponDataSaves.push_back({i, SkinState((id * 7 + i) % 3)});
    for (int i = 0; i < 8; ++i) d.MetaDataSaves.push_back({i, (id + i) % 4});
    d.AccumulatedCoins = id;
    return d;
}

[[noreturn]] void SaveForever(const std::filesystem::path& dir, int firstId) {
    // The same path the game takes: serialise, hand to the background writer, fsync, rename.
    SerializationManager s({dir, nullptr, true});
    const auto stop = std::chrono::steady_clock::now() + std::chrono::seconds(5);  // if the parent is gone
    for (int id = firstId; std::chrono::steady_clock::now() < stop; ++id) s.SaveGameData(FullRecord(id));
    _exit(0);
}

// Until the file holds a record of the child that starts at `firstId` (or 5 s pass).
void WaitForAWriteBy(const std::filesystem::path& file, int firstId) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < giveUp) {
        std::string error;
        std::vector<std::string> notes;
        auto d = SaveRecordJson::ReadGameSaveData(test::ReadText(file), error, notes);
        if (d && d->OverallLevel >= firstId) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

TEST(SaveCrash, AKilledGameAlwaysLeavesOneWholeRecordThatWasWritten) {
    test::TestDir dir;
    {
        SerializationManager s({dir.path, nullptr, false});
        ASSERT_TRUE(s.SaveGameData(FullRecord(0)));
    }
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> delayUs(0, 12000);
    int changed = 0;
    int last = 0;
    constexpr int kKills = 200;
    constexpr int kIdsPerChild = 1000000;
    for (int k = 1; k <= kKills; ++k) {
        const int firstId = k * kIdsPerChild;
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) SaveForever(dir.path, firstId);
        // Every other child is first seen to have written, so a loaded machine that is slow to
        // start the children still puts kills between its writes.
        if (k % 2 == 0) WaitForAWriteBy(dir / "SaveData.json", firstId);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped on its own after kill " << k;

        const std::string text = test::ReadText(dir / "SaveData.json");
        std::string error;
        std::vector<std::string> notes;
        auto d = SaveRecordJson::ReadGameSaveData(text, error, notes);
        ASSERT_TRUE(d) << "kill " << k << ": " << error;
        const int id = d->OverallLevel;
        // Either this child's record or the one that was there before it started.
        ASSERT_TRUE(id == last || (id >= firstId && id < firstId + kIdsPerChild))
            << "kill " << k << ": id " << id;
        ASSERT_EQ(text, SaveRecordJson::Write(FullRecord(id))) << "kill " << k;
        changed += id != last;
        last = id;
    }
    // Most children live long enough to write; otherwise the test would prove little.
    EXPECT_GT(changed, kKills / 4) << changed;
}

}  // namespace
}  // namespace zb
