/*
 * Checks what the save manager keeps in its record, when that record reaches the disk and which
 * bus events a change raises. A test gets a manager from Start over a temporary folder, calls it,
 * then compares the record in memory, the recorded events and the saved text. Both fileWrites and
 * SavedText end the frame before they look, so asking for either also pushes out pending changes,
 * and a baseline count has to be taken before the action under test. A prepared file must be in
 * the folder before Start, and a restart is played by clearing the scene and calling Start again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>

#include "engine/prefs/Prefs.h"
#include "src/save/GameSaveDataSanitizer.h"
#include "src/save/SaveRecordJson.h"
#include "tests/save/SaveFixture.h"

namespace zb {
namespace {

using State = SkinState;
using GameSaveManagerTest = test::SaveFixture;

// Copies the states out of a view into the live record, so a whole list can be compared in one
// expectation and the result no longer follows later changes.
std::vector<State> States(std::span<SkinDataSave> list) {
    std::vector<State> out;
    for (auto& s : list) out.push_back(s.SkinState);
    return out;
}

TEST_F(GameSaveManagerTest, ANewGameWearsTheFirstSkinsAndWritesNothingYet) {
    GameSaveManager& save = Start();
    const GameSaveData& d = save.GameSaveData;
    const auto L = State::Lock;
    EXPECT_EQ(States(*save.GetDataSaveByTypeAll(SkinType::Weapon)),
              (std::vector<State>{State::Use, L, L, L}));
    EXPECT_EQ(States(*save.GetDataSaveByTypeAll(SkinType::BodyForm)), (std::vector<State>{State::Use, L, L}));
    EXPECT_EQ(States(*save.GetDataSaveByTypeAll(SkinType::Hat)), (std::vector<State>{L, L}));
    // Three shop materials followed by the five wheel materials.
    EXPECT_EQ(States(*save.GetDataSaveByTypeAll(SkinType::Material)),
              (std::vector<State>{State::Use, L, L, L, L, L, L, L}));
    // The shop view stops before the wheel materials: 8 entries in the full list less 5 for the
    // wheel leaves 3.
    EXPECT_EQ(save.GetDataSaveByType(SkinType::Material)->size(), 3u);
    for (size_t i = 0; i < d.MaterialDataSaves.size(); ++i) EXPECT_EQ(d.MaterialDataSaves[i].SkinID, int(i));
    ASSERT_EQ(d.MetaDataSaves.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(d.MetaDataSaves[size_t(i)], (MetaDataSave{i, 0}));
    EXPECT_EQ(d.KeysForChests, 0);
    // The hat id is 0 although both hats are locked, so the id alone does not tell that a hat is
    // worn; the entry's state does.
    EXPECT_EQ(d.CurrentHatID, 0);
    // Counting ends the frame first, so zero also means that starting left no change waiting to be
    // written.
    EXPECT_EQ(fileWrites(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(GameSaveManagerTest, KeysStayBetweenZeroAndThreeAndAFullAddWritesNothing) {
    GameSaveManager& save = Start();
    // One row of a sequence played on a single manager: the call, the key count it must return and
    // leave in the record, and whether it costs a write. A row starts from the count the row
    // before it left, so the order matters.
    struct Step {
        std::function<int(GameSaveManager&)> op;
        int keys;
        bool writes;
    };
    // Both ends clamp: adding 5 to 1 key gives 3, not 6, and using 7 of 2 gives 0, not -5. The
    // ends differ in writing, though: adding at 3 writes nothing, while using a key at 0 still
    // saves.
    const Step steps[] = {
        {[](auto& s) { return s.AddKeyForChest(); }, 1, true},
        {[](auto& s) { return s.AddKeyForChest(); }, 2, true},
        {[](auto& s) { return s.AddKeyForChest(); }, 3, true},
        {[](auto& s) { return s.AddKeyForChest(); }, 3, false},
        {[](auto& s) { return s.UseKeyForChest(2); }, 1, true},
        {[](auto& s) { return s.AddKeyForChest(5); }, 3, true},
        {[](auto& s) { return s.UseKeyForChest(); }, 2, true},
        {[](auto& s) { return s.UseKeyForChest(7); }, 0, true},
        {[](auto& s) { return s.UseKeyForChest(); }, 0, true},
        {[](auto& s) { return s.GetKeyForChest(); }, 0, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // The count is read before the log is cleared because reading it ends the frame; the lines
        // matched below then come from this step.
        int before = fileWrites();
        log.lines.clear();
        EXPECT_EQ(steps[i].op(save), steps[i].keys) << "step " << i;
        EXPECT_EQ(save.GameSaveData.KeysForChests, steps[i].keys);
        EXPECT_EQ(fileWrites() - before, steps[i].writes ? 1 : 0) << "step " << i;
        EXPECT_TRUE(log.Contains("GameSaveData.KeysForChests: " + std::to_string(steps[i].keys)))
            << "step " << i;
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(GameSaveManagerTest, TheWalletSavesRaisesAndReadsBackThroughAFloat) {
    GameSaveManager& save = Start();
    EXPECT_EQ(save.GetCurrency(CurrencyType::Hard), 0.0);  // creates the entry quietly
    // The entry made by the read stays first in the wallet, which is why index 0 is Hard later in
    // this test and why Hard comes first in the saved text.
    EXPECT_EQ(save.GameSaveData.Currencies, (std::vector<CurrencyData>{{CurrencyType::Hard, 0.0}}));
    EXPECT_EQ(fileWrites(), 0);
    EXPECT_TRUE(events.empty());

    // Adding returns the stored balance with its fraction, while the getter below gives 200 for a
    // stored 200.5. A caller that needs the exact amount has to look in the record.
    EXPECT_EQ(save.AddCurrency(CurrencyType::Soft, 150.5), 150.5);
    EXPECT_EQ(save.AddCurrency(CurrencyType::Soft, 50), 200.5);
    EXPECT_EQ(save.GetCurrency(CurrencyType::Soft), 200.0);
    // Spending does not check the balance: 200.5 - 300 is stored as a debt of -99.5. TrySpend is
    // the call that refuses.
    EXPECT_EQ(save.SpendCurrency(CurrencyType::Soft, 300), -99.5);
    EXPECT_EQ(save.GetCurrency(CurrencyType::Soft), 0.0);  // never reads negative
    // Two grants and one payment make the three events; the reads between them raise none.
    EXPECT_EQ(events, std::vector<EventName>(3, EventName::UpdateCurrency));
    EXPECT_EQ(fileWrites(), 1);  // three changes in one frame: one write at its end
    EXPECT_NE(SavedText().find(R"({"CurrencyType":1,"Amount":0.0},{"CurrencyType":0,"Amount":-99.5})"),
              std::string::npos);

    // 16,777,217 has no 32-bit float; it reads back one lower.
    save.AddCurrency(CurrencyType::Hard, 16777217.0);
    EXPECT_EQ(save.GameSaveData.Currencies[0].Amount, 16777217.0);
    EXPECT_EQ(save.GetCurrency(CurrencyType::Hard), 16777216.0);

    events.clear();
    // Taking the count ends the frame, so the Hard grant above is written before the baseline and
    // cannot be mistaken for a write by the IAP calls.
    const int writes = fileWrites();
    EXPECT_EQ(save.AddCurrency(CurrencyType::IAP, 10), 0.0);
    EXPECT_EQ(save.SpendCurrency(CurrencyType::IAP, 10), 0.0);
    EXPECT_EQ(save.GetCurrency(CurrencyType::IAP), 0.0);
    EXPECT_EQ(fileWrites(), writes);
    EXPECT_TRUE(events.empty());
    // IAP gets no entry, not even from the getter, which did create one for Hard at the start.
    EXPECT_EQ(save.GameSaveData.Currencies.size(), 2u);
}

TEST_F(GameSaveManagerTest, TrySpendPaysAndRecordsInOneSaveOrRefusesWithoutATrace) {
    GameSaveManager& save = Start(test::SmallCatalogue(), /*background=*/true);
    save.AddCurrency(CurrencyType::Soft, 100);
    // The grant has to be on disk before the baseline is taken, or its write would be counted
    // against the refusals.
    ASSERT_TRUE(save.Flush());
    events.clear();
    const int writes = fileWrites();
    // A payment that must be refused, with the reason printed on failure. The balance is 100, so
    // 100.5 misses by half a coin, and the IAP row asks for 0 so that only its currency can be the
    // cause.
    struct Refusal {
        const char* why;
        CurrencyType type;
        double amount;
    } refusals[] = {
        {"more than the balance", CurrencyType::Soft, 100.5},
        {"negative", CurrencyType::Soft, -5},
        {"NaN", CurrencyType::Soft, std::nan("")},
        {"infinite", CurrencyType::Soft, std::numeric_limits<double>::infinity()},
        {"an untouched currency", CurrencyType::Hard, 1},
        {"IAP", CurrencyType::IAP, 0},
    };
    for (const Refusal& r : refusals) {
        bool recorded = false;
        // The callback stands for recording the purchase. It must not run on a refusal, otherwise
        // the player would own something that was never paid for.
        EXPECT_FALSE(save.TrySpend(r.type, r.amount, [&](GameSaveData&) { recorded = true; })) << r.why;
        EXPECT_FALSE(recorded) << r.why;
    }
    // The refused Hard payment leaves no empty Hard entry behind, unlike a plain read of that
    // currency.
    EXPECT_EQ(save.GameSaveData.Currencies, (std::vector<CurrencyData>{{CurrencyType::Soft, 100.0}}));
    EXPECT_EQ(fileWrites(), writes);
    EXPECT_TRUE(events.empty());

    // The whole balance is enough; the payment and the purchase are on disk, in one file
    // written, by the time it returns (no flush asked for).
    EXPECT_TRUE(save.TrySpend(CurrencyType::Soft, 100,
                              [](GameSaveData& d) { d.WeaponDataSaves[2].SkinState = State::Unlock; }));
    // Exactly one more file: the payment and the unlock share it, and the frame end inside
    // fileWrites finds nothing left to save.
    EXPECT_EQ(fileWrites(), writes + 1);
    EXPECT_EQ(events, std::vector<EventName>{EventName::UpdateCurrency});
    EXPECT_EQ(save.GetCurrency(CurrencyType::Soft), 0.0);
    EXPECT_EQ(SavedText(), SaveRecordJson::Write(save.GameSaveData));
    EXPECT_EQ(save.GameSaveData.WeaponDataSaves[2].SkinState, State::Unlock);
}

TEST_F(GameSaveManagerTest, NonFiniteGrantsAreRefused) {
    GameSaveManager& save = Start();
    save.AddCurrency(CurrencyType::Hard, 7);
    const int writes = fileWrites();
    // A refused grant returns the unchanged balance. NaN or infinity let into the sum would stick,
    // since no later finite grant could bring the amount back to a number.
    EXPECT_EQ(save.AddCurrency(CurrencyType::Hard, std::nan("")), 7.0);
    EXPECT_EQ(save.AddCurrency(CurrencyType::Hard, -std::numeric_limits<double>::infinity()), 7.0);
    EXPECT_EQ(save.GameSaveData.Currencies[0].Amount, 7.0);
    EXPECT_EQ(fileWrites(), writes);
}

TEST_F(GameSaveManagerTest, SpendingFromAnUntouchedCurrencyStoresTheDebt) {
    GameSaveManager& save = Start();
    // With no entry yet, the call returns the amount spent, 30, while the record holds -30. For a
    // currency that already has an entry it returns the new balance, so the result should not be
    // read as a balance in both cases.
    EXPECT_EQ(save.SpendCurrency(CurrencyType::Hard, 30), 30.0);
    EXPECT_EQ(save.GameSaveData.Currencies, (std::vector<CurrencyData>{{CurrencyType::Hard, -30.0}}));
    EXPECT_EQ(save.GetCurrency(CurrencyType::Hard), 0.0);
}

TEST_F(GameSaveManagerTest, UseSkinOwnsAndWearsItAndAnnouncesWhatChanged) {
    GameSaveManager& save = Start();
    // One UseSkin call on weapons, whether it must announce a newly bought skin, and the states of
    // all four weapons afterwards. The cases run in order on one manager and build on each other.
    struct Case {
        int id;
        bool buyNewSkin;
        std::vector<State> after;
    };
    const auto L = State::Lock, U = State::Unlock, W = State::Use;
    // From {W, L, L, L}, wearing 2 turns the worn 0 into U and the locked 2 into W; wearing 0
    // again swaps those two back without a purchase.
    const Case cases[] = {
        {2, true, {U, L, W, L}},   // a locked skin: confetti, the old one stays owned
        {0, false, {W, L, U, L}},  // an owned skin: no confetti
        {0, false, {W, L, U, L}},  // the one already worn stays worn
        {9, false, {W, L, U, L}},  // no such skin: nothing changes, still saved and announced
    };
    for (const Case& c : cases) {
        events.clear();
        const int writes = fileWrites();
        save.UseSkin(c.id, SkinType::Weapon);
        EXPECT_EQ(States(*save.GetDataSaveByTypeAll(SkinType::Weapon)), c.after) << c.id;
        std::vector<EventName> expected{EventName::UpdateWeaponSkin};
        // BuyNewSkin is expected ahead of the weapon update, so its subscribers run before the
        // look is refreshed.
        if (c.buyNewSkin) expected.insert(expected.begin(), EventName::BuyNewSkin);
        EXPECT_EQ(events, expected) << c.id;
        EXPECT_EQ(fileWrites() - writes, 1) << c.id;
    }
    // The unknown id 9 was not stored, so the current id still points at an existing weapon.
    EXPECT_EQ(save.GameSaveData.CurrentWeaponID, 0);

    // A hat from none worn; a wheel material through the full view.
    save.UseSkin(1, SkinType::Hat);
    // Hat 0 was the current id but never worn, so it stays locked instead of becoming owned when
    // hat 1 replaces it.
    EXPECT_EQ(save.GameSaveData.CurrentHatID, 1);
    EXPECT_EQ(States(*save.GetDataSaveByTypeAll(SkinType::Hat)), (std::vector<State>{L, W}));
    // Id 6 lies past the three shop materials, so wearing works on the full list; the material
    // worn before becomes owned as usual.
    save.UseSkin(6, SkinType::Material);
    EXPECT_EQ(save.GameSaveData.CurrentMaterialID, 6);
    EXPECT_EQ(save.GameSaveData.MaterialDataSaves[0].SkinState, U);
    EXPECT_EQ(save.GameSaveData.MaterialDataSaves[6].SkinState, W);
}

TEST_F(GameSaveManagerTest, TryOnShowsASkinWithoutChangingTheRecord) {
    GameSaveManager& save = Start();
    save.AddCurrency(CurrencyType::Soft, 1);
    // The whole record is kept as text, so a leftover in any saved field would show in the
    // comparison after the try-on.
    const std::string before = SaveRecordJson::Write(save.GameSaveData);
    const int writes = fileWrites();
    // What the subscriber saw during the event. The starting values, -1 and Lock, differ from the
    // expected ones, so a probe that was never called fails the test.
    struct Seen {
        int current = -1;
        State state = State::Lock;
    } seen;
    // The tried skin is in the record only while the event is being raised and is taken out again
    // before TryOnSkin returns. A subscriber reading the record from inside the event is therefore
    // the way to observe it.
    struct Probe : Component {
        GameSaveManager* save;
        Seen* seen;
        void OnUpdate() {
            seen->current = save->GameSaveData.CurrentBodyFormID;
            seen->state = save->GameSaveData.BodyFormDataSaves[2].SkinState;
        }
    };
    auto& probe = scene.CreateGameObject("Probe").AddComponent<Probe>();
    probe.save = &save;
    probe.seen = &seen;
    EventManager::Subscribe(EventName::UpdateBodyFormSkin, &probe, &Probe::OnUpdate);
    events.clear();

    save.TryOnSkin(2, SkinType::BodyForm);
    EXPECT_EQ(seen.current, 2);  // the look is rebuilt with the tried skin
    EXPECT_EQ(seen.state, State::Use);
    // Trying on a locked skin raises no BuyNewSkin, unlike wearing it for good.
    EXPECT_EQ(events, std::vector<EventName>{EventName::UpdateBodyFormSkin});
    EXPECT_EQ(SaveRecordJson::Write(save.GameSaveData), before);
    EXPECT_EQ(fileWrites(), writes);

    // The wheel's materials are not in the shop view, so they cannot be tried on.
    events.clear();
    save.TryOnSkin(5, SkinType::Material);
    EXPECT_TRUE(events.empty());
}

TEST_F(GameSaveManagerTest, ViewsAndLookupsFollowTheShopView) {
    GameSaveManager& save = Start();
    // A value outside the enumeration gives an empty result that callers have to test before using
    // the view.
    EXPECT_FALSE(save.GetDataSaveByType(static_cast<SkinType>(7)));
    EXPECT_FALSE(save.GetDataSaveByTypeAll(static_cast<SkinType>(7)));
    // Addresses are compared, not values: the lookup hands out the entry inside the record, so
    // writing through the pointer changes the save.
    EXPECT_EQ(save.GetSkinDataSaveByID(2, SkinType::Material), &save.GameSaveData.MaterialDataSaves[2]);
    EXPECT_EQ(save.GetSkinDataSaveByID(4, SkinType::Material), nullptr);  // a wheel material
    EXPECT_EQ(save.GetSkinDataSaveByID(4, SkinType::Weapon), nullptr);
    EXPECT_EQ(&save.GetIDByType(SkinType::Hat), &save.GameSaveData.CurrentHatID);
    // An unknown type falls back to the material id and logs an error, because a reference has to
    // refer to something. Writing through it would change the worn material.
    EXPECT_EQ(&save.GetIDByType(static_cast<SkinType>(7)), &save.GameSaveData.CurrentMaterialID);
    EXPECT_TRUE(log.Contains("GetIDByType", LogLevel::Error));

    // Changing an entry through the shop view changes the record.
    (*save.GetDataSaveByType(SkinType::Material))[1].SetState(State::Unlock);
    EXPECT_EQ(save.GameSaveData.MaterialDataSaves[1].SkinState, State::Unlock);

    std::vector<int> locked;
    for (SkinDataSave* s : save.GetRandomLockSkinDataSaveByType(SkinType::Material))
        locked.push_back(s->SkinID);
    // Material 0 is worn and 1 was just unlocked, so of the shop's 0 to 2 only 2 is left. With a
    // single candidate the check does not depend on the order of the result.
    EXPECT_EQ(locked, std::vector<int>{2});  // never a wheel material
    EXPECT_TRUE(save.GetRandomLockSkinDataSaveByType(static_cast<SkinType>(7)).empty());
}

TEST_F(GameSaveManagerTest, UpdateEventsByTypeAndUnlockingEverything) {
    GameSaveManager& save = Start();
    // A type outside the enumeration raises the update events of all four kinds, in this order.
    save.CallProperUpdateEventByType(static_cast<SkinType>(9));
    EXPECT_EQ(events, (std::vector<EventName>{EventName::UpdateWeaponSkin, EventName::UpdateBodyFormSkin,
                                              EventName::UpdateHatSkin, EventName::UpdateMaterialSkin}));
    events.clear();
    save.UnlockAllSkins();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(fileWrites(), 1);  // written at once so the pack is not lost
    // Unlocking turns only locked entries into owned ones: the worn weapon keeps Use, and no hat
    // becomes worn.
    EXPECT_EQ(States(*save.GetDataSaveByTypeAll(SkinType::Weapon)),
              (std::vector<State>{State::Use, State::Unlock, State::Unlock, State::Unlock}));
    EXPECT_EQ(States(*save.GetDataSaveByTypeAll(SkinType::Hat)),
              (std::vector<State>{State::Unlock, State::Unlock}));
}

TEST_F(GameSaveManagerTest, LevelCountersFollowTheOverallLevel) {
    GameSaveManager& save = Start();  // 3 tutorial and 5 starting levels
    struct Row {
        int overall, tutorial, starting;
    };
    // The tutorial level is the overall level capped at 3, and the starting level is the overall
    // level minus 3, capped at 5. So overall 2 gives -1, 8 gives 5, and 9 would give 6 but stays
    // at 5.
    const Row rows[] = {{1, 1, -2}, {2, 2, -1}, {3, 3, 0}, {4, 3, 1}, {8, 3, 5}, {9, 3, 5}};
    int overall = 0;
    for (const Row& r : rows) {
        // Raises the level one at a time up to the row's value, since the rows skip from 4 to 8.
        while (overall < r.overall) {
            save.IncreaseLevel();
            ++overall;
        }
        EXPECT_EQ(save.GameSaveData.OverallLevel, r.overall);
        EXPECT_EQ(save.GameSaveData.TutorialLevel, r.tutorial) << r.overall;
        EXPECT_EQ(save.GameSaveData.StartingLevel, r.starting) << r.overall;
    }
    save.DecreaseLevel();
    // Going from 9 down to 8 leaves 5, because 8 - 3 is 5. The counter follows from the overall
    // level; one simply lowered along with it would read 4.
    EXPECT_EQ(save.GameSaveData.StartingLevel, 5);
    // Far more steps down than there are levels, to show that the overall level stops at 0; the
    // starting level then rests at 0 - 3 = -3.
    for (int i = 0; i < 20; ++i) save.DecreaseLevel();
    EXPECT_EQ(save.GameSaveData.OverallLevel, 0);
    EXPECT_EQ(save.GameSaveData.TutorialLevel, 0);
    EXPECT_EQ(save.GameSaveData.StartingLevel, -3);
    EXPECT_NE(SavedText().find(R"({"TutorialLevel":0,"StartingLevel":-3,"OverallLevel":0,)"),
              std::string::npos);
}

TEST_F(GameSaveManagerTest, TownStatesAndIncomes) {
    GameSaveManager& save = Start();
    EXPECT_EQ(save.GetMetaBuildingStateId(3), 0);
    save.SetMetaBuildingStateId(3, 2);
    EXPECT_EQ(save.GetMetaBuildingStateId(3), 2);
    EXPECT_EQ(fileWrites(), 1);
    save.SetMetaBuildingStateId(42, 1);  // no such building: nothing saved
    EXPECT_EQ(fileWrites(), 1);
    // An unknown building reads as 0, the same as one that has not been built up, so the result
    // does not tell whether the building exists.
    EXPECT_EQ(save.GetMetaBuildingStateId(42), 0);
    // Five changes follow within one frame and cost a single write, the second of this test. The
    // coin income is a running sum: 12.5 - 2.5 = 10.
    save.AddCoinsIncomeValue(12.5);
    save.AddCoinsIncomeValue(-2.5);
    save.AddGemsIncomeValue(1);
    save.AddAccumulatedCoins(100);
    save.AddAccumulatedGems(3);
    EXPECT_EQ(save.GameSaveData.CoinsIncomeValuePerMin, 10.0);
    EXPECT_EQ(fileWrites(), 2);
    EXPECT_NE(
        SavedText().find(
            R"("CoinsIncomeValuePerMin":10.0,"GemsIncomeValuePerMin":1.0,"AccumulatedCoins":100.0,"AccumulatedGems":3.0})"),
        std::string::npos);
}

TEST_F(GameSaveManagerTest, PickUpsWaitForTheWriteIntervalButALevelsEndAndAFlushDoNot) {
    // With an hour between writes and waits of at most five seconds, a second write can only come
    // from something that bypasses the interval.
    GameSaveManager& save = Start(test::SmallCatalogue(), /*background=*/true, std::chrono::hours(1));
    // Reads the file directly, since SavedText would end the frame and disturb the timing under
    // test. An unreadable file or an empty wallet gives -1, which matches none of the amounts
    // waited for.
    auto savedSoft = [&] {
        std::string error;
        std::vector<std::string> notes;
        auto d = SaveRecordJson::ReadGameSaveData(test::ReadText(dir / "SaveData.json"), error, notes);
        return d && !d->Currencies.empty() ? d->Currencies[0].Amount : -1.0;
    };
    // The background writer finishes at its own pace, so the file is polled until the amount
    // appears or five seconds pass.
    auto waitForSoft = [&](double amount) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (savedSoft() != amount && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return savedSoft() == amount;
    };
    save.AddCurrency(CurrencyType::Soft, 10);
    EndFrame();
    ASSERT_TRUE(waitForSoft(10));  // the file's first write is not held back
    for (int i = 0; i < 5; ++i) save.AddCurrency(CurrencyType::Soft, 1);
    EndFrame();
    // Gives the background writer time to write if it were not holding back; the file must still
    // show 10 although memory already holds 15.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(savedSoft(), 10.0) << "written again within the interval";

    // No frame end is needed here: the event alone gets the waiting 15 written.
    EventManager::Raise(EventName::LevelComplete);
    EXPECT_TRUE(waitForSoft(15));
    save.AddCurrency(CurrencyType::Soft, 1);
    // Flush returns only after the write, so the next line reads the file once without polling.
    EXPECT_TRUE(save.Flush());  // pause, quit, a purchase: on disk when it returns
    EXPECT_EQ(savedSoft(), 16.0);
}

TEST_F(GameSaveManagerTest, AnImmediateSaveTakesThePreferencesWithIt) {
    Prefs prefs(dir / "Preferences.json", nullptr, std::chrono::hours(1));
    // Bound before Start, because the manager is created from this container.
    container.Bind(prefs);
    GameSaveManager& save = Start();
    prefs.SetInt("currentStreak", 1);
    // Uses up the first write, which the interval does not hold back; the value 2 set next would
    // otherwise reach the file by itself and prove nothing.
    ASSERT_TRUE(prefs.Flush());
    prefs.SetInt("currentStreak", 2);  // the record of a grant, then the level ends
    prefs.EndFrame();
    // A level change saves the record at once and must carry the waiting preferences along. Were
    // they left behind, a game killed now would have the new level on disk but the old streak.
    save.IncreaseLevel();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (test::ReadText(dir / "Preferences.json").find("\"currentStreak\":2") == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NE(test::ReadText(dir / "Preferences.json").find("\"currentStreak\":2"), std::string::npos)
        << "held back by the interval";
}

TEST_F(GameSaveManagerTest, ResetStartsOverAndSavesWithoutEvents) {
    GameSaveManager& save = Start();
    save.AddCurrency(CurrencyType::Soft, 500);
    save.UseSkin(3, SkinType::Weapon);
    save.IncreaseLevel();
    // Drops the events of the three changes above, so that whatever is recorded next comes from
    // the reset.
    events.clear();
    save.Reset();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(save.GameSaveData.OverallLevel, 0);
    EXPECT_TRUE(save.GameSaveData.Currencies.empty());
    EXPECT_EQ(save.GameSaveData.WeaponDataSaves[0].SkinState, State::Use);
    EXPECT_EQ(save.GameSaveData.WeaponDataSaves[3].SkinState, State::Lock);
    EXPECT_EQ(SavedText(), SaveRecordJson::Write(save.GameSaveData));
}

TEST_F(GameSaveManagerTest, ProgressSurvivesARestartAndFilledListsAreKeptWhenTheCatalogueGrows) {
    {
        GameSaveManager& save = Start(test::SmallCatalogue(), /*background=*/true);
        save.AddCurrency(CurrencyType::Soft, 42);
        save.UseSkin(1, SkinType::Hat);
        EXPECT_TRUE(save.Flush());
        // Destroys the first run's services, so the next Start has to rebuild its state from the
        // file.
        scene.Clear();
    }
    // The next run's catalogue has a fifth weapon, while the saved list was filled with four.
    SkinCatalogue bigger = test::SmallCatalogue();
    bigger.WeaponData.push_back({4, 1, SkinType::Weapon, "icon", "new"});
    GameSaveManager& save = Start(std::move(bigger));
    EXPECT_EQ(save.GetCurrency(CurrencyType::Soft), 42.0);
    EXPECT_EQ(save.GameSaveData.CurrentHatID, 1);
    EXPECT_EQ(save.GameSaveData.WeaponDataSaves.size(), 4u);  // an existing list is left alone
}

TEST_F(GameSaveManagerTest, ARepairKeepsTheFileAsItWasAndWritesTheRepairedRecordOnce) {
    // A file with one fault, part of the warning it must cause, and a check of the value that
    // replaces the fault.
    struct Case {
        const char* name;
        const char* text;
        const char* note;
        std::function<bool(const GameSaveData&)> repaired;
    };
    // The faults differ in kind: a wrong type falls back to the default 0, a missing wallet
    // becomes empty while level 12 survives, a debt of 250 is raised to 0, and a level that is a
    // valid 32-bit number but could not be increased without overflow is lowered to kMaxLevel.
    const Case cases[] = {
        {"levelAsText", R"({"OverallLevel":"12","Currencies":[{"CurrencyType":0,"Amount":900}]})",
         "OverallLevel: expected an integer", [](auto& d) { return d.OverallLevel == 0; }},
        {"walletMissing", R"({"OverallLevel":12})", "Currencies: missing",
         [](auto& d) { return d.OverallLevel == 12 && d.Currencies.empty(); }},
        {"debt", R"({"OverallLevel":3,"Currencies":[{"CurrencyType":0,"Amount":-250}]})", "below zero",
         [](auto& d) { return d.Currencies[0].Amount == 0.0; }},
        {"levelAtTheIntegerLimit", R"({"OverallLevel":2147483647,"Currencies":[]})", "OverallLevel",
         [](auto& d) { return d.OverallLevel == GameSaveDataSanitizer::kMaxLevel; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old services go before their folder does, and the folder is made anew so that the
        // count of files below starts from nothing.
        scene.Clear();
        std::filesystem::remove_all(dir.path);
        std::filesystem::create_directories(dir.path);
        log.lines.clear();
        test::WriteText(dir / "SaveData.json", c.text);
        GameSaveManager& save = Start();
        EXPECT_TRUE(c.repaired(save.GameSaveData));
        EXPECT_TRUE(log.Contains(c.note, LogLevel::Warning));
        EXPECT_TRUE(log.Contains("the file as it was is kept as", LogLevel::Warning));
        const std::vector<std::string> names = dir.Names();
        // Stops here unless there are exactly the save and one copy, since the next lines index
        // the second name. The plain name is expected first, being a prefix of the copy's.
        ASSERT_EQ(names.size(), 2u);
        ASSERT_EQ(names[1].rfind("SaveData.json.repaired-", 0), 0u);
        // The copy must hold the original text, fault included, so that nothing the repair dropped
        // is lost.
        EXPECT_EQ(test::ReadText(dir / names[1]), c.text);
        EXPECT_EQ(SavedText(), SaveRecordJson::Write(save.GameSaveData));  // the repair is written

        // The next start finds nothing to repair and keeps no second copy.
        scene.Clear();
        // Without this, warnings from the first start would still be found by the last check.
        log.lines.clear();
        Start();
        EXPECT_EQ(dir.Names().size(), 2u);
        EXPECT_FALSE(log.Contains("repaired"));
    }
}

TEST_F(GameSaveManagerTest, ADamagedFileNeverCrashesTheStart) {
    // Several faults at once: negative counters, a current weapon that does not exist, six weapon
    // entries for four skins and a huge balance. Entry 1 has state 2, which is Use.
    test::WriteText(
        dir / "SaveData.json",
        R"({"OverallLevel":-4,"KeysForChests":-2,"CurrentWeaponID":99,)"
        R"("WeaponDataSaves":[{"SkinID":0,"SkinState":1},{"SkinID":1,"SkinState":2},{"SkinID":2,"SkinState":0},)"
        R"({"SkinID":3,"SkinState":0},{"SkinID":4,"SkinState":0},{"SkinID":5,"SkinState":0}],)"
        R"("Currencies":[{"CurrencyType":0,"Amount":1e300}]})");
    GameSaveManager& save = Start();
    EXPECT_EQ(save.GameSaveData.OverallLevel, 0);
    EXPECT_EQ(save.GameSaveData.KeysForChests, 0);
    EXPECT_EQ(save.GameSaveData.WeaponDataSaves.size(), 4u);
    // The id 99 is replaced by that of the entry marked as worn, not by 0, so the player keeps the
    // chosen weapon.
    EXPECT_EQ(save.GameSaveData.CurrentWeaponID, 1);  // the worn entry
    // The balance is cut from 1e300 to 1e15 and then read through a float, which gives
    // 999999986991104 rather than a round number.
    EXPECT_EQ(save.GetCurrency(CurrencyType::Soft), double(float(1e15)));
    EXPECT_TRUE(log.Contains("WeaponDataSaves: 6 entries for 4 skins", LogLevel::Warning));
    // Goes on playing with the repaired record; the level counts up from the corrected 0, not from
    // -4.
    save.UseSkin(0, SkinType::Weapon);
    save.IncreaseLevel();
    EXPECT_EQ(save.GameSaveData.OverallLevel, 1);
}

}  // namespace
}  // namespace zb
