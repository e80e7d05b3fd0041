/*
 * Runs the sound service against an audio engine without a device and checks which source an
 * operation starts, at what volume, and what the music does over time. A call goes through the
 * stored sound preference first; when it is on, the service starts a named source and reports the
 * operation and source to a static observer, which the fixture records as "operation:source". The
 * engine's play history gives a second view of the same starts, including the volume they began
 * with. Fades need frames, so tests step the loop before reading a volume that eases. The game
 * state matters when the music is enabled, since it decides the volume to return to.
 */
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"
#include "src/core/NullGameStateCollaborators.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/feedback/AudioSourceSetup.h"

namespace zb::test {
namespace {

using Op = void (AudioSourceManager::*)();

/// The game scene's sound service over the null audio backend, with an in-memory preference
/// store, the input, and a game state machine.
class AudioSourceManagerTest : public ::testing::Test {
protected:
    // The order matters. Services are bound and the injector is set before any component is
    // created, and the state machine is bound to the scope before the sound service is built, so
    // each finds what it depends on. The observer is in place before the service exists, and the
    // history is cleared last so that anything played during set-up does not count.
    AudioSourceManagerTest()
        : engine(AudioSettings{.useDevice = false}), loop(world), scene(world.CreateScene("Game")) {
        world.services().Bind<Prefs>(prefs);
        input.Install(world, loop);
        engine.Install(world, loop);
        scope.Bind<GameStateCollaborators>(collaborators);
        scene.SetInjector(&scope);
        gameState = &scene.CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
        scope.Bind<GameStateManager>(*gameState);
        AudioSourceManager::SetCallObserver([this](std::string_view op, std::string_view src) {
            calls.emplace_back(std::string(op) + ":" + std::string(src));
        });
        sound = &AudioSourceSetup::Create(scene.CreateGameObject("Sound"), engine.clips());
        engine.ClearHistory();
    }
    // The observer is static and captures this fixture, so it has to be removed before the fixture
    // goes away; otherwise a later call would reach a dead object. The event manager is shared in
    // the same way and is reset for the next test.
    ~AudioSourceManagerTest() override {
        AudioSourceManager::SetCallObserver({});
        EventManager::Reset();
    }
    // Turning sound off stores 0, which is a different starting point from a key that was not
    // written at all.
    void SoundOn(bool on = true) { prefs.SetInt(AudioSourceManager::MusicEnabledKey, on ? 1 : 0); }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) loop.Step(1.0f / 60);
    }
    // The name must be one the service holds, because the returned pointer is dereferenced
    // directly.
    AudioSource& Src(const char* name) { return *sound->source(name); }
    AudioSource& Music() { return *sound->music(); }

    World world;
    Prefs prefs;
    Input input;
    AudioEngine engine;
    FrameLoop loop;
    Scene& scene;
    Container scope{&world.services()};
    NullGameStateCollaborators collaborators;
    GameStateManager* gameState = nullptr;
    AudioSourceManager* sound = nullptr;
    std::vector<std::string> calls;
};

// One operation with the set of sources it may choose from; a single entry means the choice is
// fixed.
struct EffectCase {
    const char* op;
    Op fn;
    std::set<std::string> sources;  // one of these plays
};

// The table is built on the first call and shared afterwards. Operations that draw among variants
// list each possible source, so the tests can accept any of them without controlling the draw.
const std::vector<EffectCase>& Effects() {
    static const std::vector<EffectCase> cases = {
        {"WinSound", &AudioSourceManager::WinSound, {"_win"}},
        {"LoseSound", &AudioSourceManager::LoseSound, {"_lose"}},
        {"PlayerHit", &AudioSourceManager::PlayerHit, {"_playerHit"}},
        {"PlayerKillEnemy", &AudioSourceManager::PlayerKillEnemy, {"_playerKillEnemy"}},
        {"PlayerKillEnemyWithSlowMo",
         &AudioSourceManager::PlayerKillEnemyWithSlowMo,
         {"_playerKillEnemyWithSlowMo"}},
        {"PlayerSlidingOnZipline", &AudioSourceManager::PlayerSlidingOnZipline, {"_playerSlidingOnZipline"}},
        {"EnemyRedAttackSound",
         &AudioSourceManager::EnemyRedAttackSound,
         {"_enemyRedHit1", "_enemyRedHit2", "_enemyRedMiss"}},
        {"EnemyPinkAttackSound",
         &AudioSourceManager::EnemyPinkAttackSound,
         {"_enemyPinkShot1", "_enemyPinkShot2", "_enemyPinkShot3"}},
        {"EnemyPurpleAttackSound", &AudioSourceManager::EnemyPurpleAttackSound, {"_enemyPurpleAttack"}},
        {"EnemyGreenAttackSound", &AudioSourceManager::EnemyGreenAttackSound, {"_enemyGreenExplosion"}},
        {"CoinCollectedSound", &AudioSourceManager::CoinCollectedSound, {"_coinCollected"}},
        {"GemCollectedSound", &AudioSourceManager::GemCollectedSound, {"_gemCollected"}},
        {"KeyCollectedSound", &AudioSourceManager::KeyCollectedSound, {"_keyCollected"}},
        {"PoleDestroy", &AudioSourceManager::PoleDestroy, {"_poleDestroy"}},
        {"BoxDestroy", &AudioSourceManager::BoxDestroy, {"_boxDestroy"}},
        {"ButtonClickSound", &AudioSourceManager::ButtonClickSound, {"_buttonClick"}},
        {"LandInCounterSound", &AudioSourceManager::LandInCounterSound, {"_landInCounter"}},
        {"OpenChestSound", &AudioSourceManager::OpenChestSound, {"_chestOpen"}},
        {"SkinBoughtSound", &AudioSourceManager::SkinBoughtSound, {"_skinBought"}},
        {"NotEnoughMoneySound", &AudioSourceManager::NotEnoughMoneySound, {"_skinNotEnoughMoney"}},
    };
    return cases;
}

TEST_F(AudioSourceManagerTest, WithTheSettingAbsentOrOffEveryEffectIsSilent) {
    // The first pass runs with the key absent, the second with a stored 0; both have to count as
    // off.
    for (bool stored : {false, true}) {
        if (stored) SoundOn(false);
        for (const EffectCase& c : Effects()) std::invoke(c.fn, *sound);
        sound->MainMusicToBaseVolume();
        sound->MainMusicToHalfVolume();
        sound->PlayMainMenuSound();
        sound->StopMainMenuSound();
    }
    EXPECT_TRUE(engine.playHistory().empty());
    // The observer stays quiet too: with sound off, an operation ends before it chooses a source
    // to report.
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(Music().volume(), 0);
    // Asking for the setting must not switch it on as a side effect: the key is either still
    // absent or holds 0.
    EXPECT_FALSE(prefs.HasKey(AudioSourceManager::MusicEnabledKey) &&
                 prefs.GetInt(AudioSourceManager::MusicEnabledKey) != 0);
}

// Clearing the record before each operation makes a size of 1 mean exactly one start. An entry
// such as "WinSound:_win" is split at the colon into the operation and its source. No frame runs
// between the call and the checks, so the playback position must still be at the beginning.
TEST_F(AudioSourceManagerTest, EachEffectStartsItsOwnSourceFromTheBeginning) {
    SoundOn();
    for (const EffectCase& c : Effects()) {
        SCOPED_TRACE(c.op);
        calls.clear();
        std::invoke(c.fn, *sound);
        ASSERT_EQ(calls.size(), 1u);
        std::string op = calls[0].substr(0, calls[0].find(':'));
        std::string src = calls[0].substr(calls[0].find(':') + 1);
        EXPECT_EQ(op, c.op);
        EXPECT_TRUE(c.sources.count(src)) << src;
        EXPECT_TRUE(Src(src.c_str()).isPlaying());
        EXPECT_NEAR(Src(src.c_str()).playbackTime(), 0, 1e-3f);
    }
}

// After 0.5 s the position is near 0.5. The second call must rewind it, so one frame later it is
// about 0.017; without a restart it would be about 0.517.
TEST_F(AudioSourceManagerTest, APlayingEffectRestarts) {
    SoundOn();
    sound->PlayerSlidingOnZipline();
    Run(0.5f);
    EXPECT_NEAR(Src("_playerSlidingOnZipline").playbackTime(), 0.5f, 0.03f);
    sound->PlayerSlidingOnZipline();
    Run(1.0f / 60);
    EXPECT_LT(Src("_playerSlidingOnZipline").playbackTime(), 0.05f);
}

// Each of the 300 draws should land on a given variant about 100 times; the bound of 60 leaves
// room for chance while still catching a variant that is rarely chosen.
TEST_F(AudioSourceManagerTest, RedAttackPicksEachOfItsThreeVariants) {
    SoundOn();
    std::map<std::string, int> picks;
    for (int i = 0; i < 300; ++i) {
        calls.clear();
        sound->EnemyRedAttackSound();
        ++picks[calls.at(0).substr(calls[0].find(':') + 1)];
    }
    EXPECT_EQ(picks.size(), 3u);
    for (auto& [src, n] : picks) EXPECT_GT(n, 60) << src;
}

// The fade lowers the volume of the source itself and nothing raises it again, so a later start of
// shot 1 still plays but at volume 0. The key is fed down before a step, because the input is read
// during the frame, and fed up so that the next press counts as a new one.
TEST_F(AudioSourceManagerTest, TheFirstPinkShotFadesOutAndStaysSilent) {
    SoundOn();
    // The M key hook always plays shot 1.
    input.FeedKeyDown("M");
    loop.Step(1.0f / 60);
    input.FeedKeyUp("M");
    ASSERT_EQ(calls, (std::vector<std::string>{"EnemyPinkAttackSound:_enemyPinkShot1"}));
    // The history entry keeps the volume at the moment of the start, so it can be compared with
    // the source's volume after the fade.
    EXPECT_FLOAT_EQ(engine.playHistory().back().volume, 1);
    Run(0.2f);
    EXPECT_FLOAT_EQ(Src("_enemyPinkShot1").volume(), 0);
    input.FeedKeyDown("M");
    loop.Step(1.0f / 60);
    EXPECT_EQ(engine.playHistory().back().clip, Src("_enemyPinkShot1").clip->name);
    EXPECT_FLOAT_EQ(engine.playHistory().back().volume, 0);  // later picks of shot 1 are silent
    Run(1);
    EXPECT_FLOAT_EQ(Src("_enemyPinkShot1").volume(), 0);
    EXPECT_FLOAT_EQ(Src("_enemyPinkShot2").volume(), 1);  // the other shots are untouched
}

TEST_F(AudioSourceManagerTest, MusicIsReadyAtTheStartPausedAndLooping) {
    EXPECT_TRUE(Music().isPaused());
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_TRUE(Music().loop());
    Run(0.5f);
    EXPECT_NEAR(Music().playbackTime(), 0, 1e-3f);
}

// The fades last one second. Halfway through, out-quad gives 1 - 0.5 * 0.5 = 0.75 of the change,
// so the volume is 0.225 on its way to 0.3. Runs of 1.1 s leave a few frames to spare, so the
// exact end value can be compared.
TEST_F(AudioSourceManagerTest, MusicVolumeFollowsTheMenus) {
    SoundOn();
    sound->MainMusicEnable();  // main menu: fade in to the base volume
    EXPECT_TRUE(Music().isPlaying());
    Run(0.5f);
    EXPECT_NEAR(Music().volume(), 0.3f * 0.75f, 0.01f);  // the default ease is out-quad
    Run(0.6f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.3f);
    sound->MainMusicToHalfVolume();
    Run(1.1f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.15f);
    sound->MainMusicToBaseVolume();
    Run(1.1f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.3f);
}

struct EnableCase {
    GameState state;
    float volume;  // after enabling from 0.3 and waiting
};

TEST_F(AudioSourceManagerTest, TurningSoundOffAndOnAgain) {
    const EnableCase cases[] = {
        {GameState::MainMenu, 0.3f},   {GameState::Shop, 0.15f},    {GameState::Gameplay, 0},
        {GameState::LevelComplete, 0}, {GameState::LevelFailed, 0},
    };
    // Each case first returns to the main menu and waits for the full 0.3, so it does not inherit
    // the volume the previous case ended with.
    for (const EnableCase& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        SoundOn();
        gameState->SetGameState(GameState::MainMenu);
        sound->MainMusicEnable();
        Run(1.1f);
        ASSERT_FLOAT_EQ(Music().volume(), 0.3f);
        SoundOn(false);
        sound->MainMusicDisable();  // the settings panel turns it off: silent and paused at once
        EXPECT_FLOAT_EQ(Music().volume(), 0);
        EXPECT_TRUE(Music().isPaused());
        sound->CoinCollectedSound();
        EXPECT_FALSE(Src("_coinCollected").isPlaying());
        // The state changes while the music is off, so the volume reached afterwards comes from
        // the enabling call alone.
        gameState->SetGameState(c.state);
        SoundOn(true);
        sound->MainMusicEnable();
        EXPECT_TRUE(Music().isPlaying());
        Run(1.1f);
        // In gameplay and on the reward screens the music resumes at its previous volume: 0.
        EXPECT_FLOAT_EQ(Music().volume(), c.volume);
    }
}

// At 0.3 s the fade has reached about half of 0.3. If it kept running after the disabling call,
// the extra second would carry the volume up to 0.3 instead of leaving it at 0.
TEST_F(AudioSourceManagerTest, DisablingDuringAFadeStopsTheFade) {
    SoundOn();
    sound->MainMusicEnable();
    Run(0.3f);
    sound->MainMusicDisable();
    Run(1);
    EXPECT_FLOAT_EQ(Music().volume(), 0);
}

// Starting begins at volume 0 and fades in, while stopping pauses first. The fade out therefore
// runs on a paused source: still above 0 after 0.5 s and at 0 after 1.1 s.
TEST_F(AudioSourceManagerTest, PlayAndStopMainMenuSound) {
    SoundOn();
    sound->PlayMainMenuSound();
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_FLOAT_EQ(Music().volume(), 0);
    Run(1.1f);
    EXPECT_FLOAT_EQ(Music().volume(), 0.3f);
    sound->StopMainMenuSound();
    EXPECT_TRUE(Music().isPaused());  // paused at once, while its volume still fades down
    Run(0.5f);
    EXPECT_GT(Music().volume(), 0);
    Run(0.6f);
    EXPECT_FLOAT_EQ(Music().volume(), 0);
}

TEST_F(AudioSourceManagerTest, AMissingSourceIsReportedAndStaysSilent) {
    std::vector<std::string> lines;
    Log::SetSink([&](LogLevel, std::string_view m) { lines.emplace_back(m); });
    GameObject& root = scene.CreateGameObject("Bare");
    // The child is created before the service is added, so that its source can be found by name;
    // the other sources are absent on purpose.
    scene.CreateGameObject("_win", &root.transform()).AddComponent<AudioSource>();
    AudioSourceManager& bare = root.AddComponent<AudioSourceManager>();
    // The sink captures a local vector and is removed as soon as the service has been added, so
    // the lines checked below were written while it looked up its sources.
    Log::SetSink({});
    SoundOn();
    bare.CoinCollectedSound();
    bare.MainMusicEnable();
    bare.WinSound();
    // The calls for absent sources return without a report, and the one source that exists still
    // plays.
    EXPECT_EQ(calls, (std::vector<std::string>{"WinSound:_win"}));
    bool named = false;
    // One line naming the absent source is enough; the wording and the number of lines are left
    // open.
    for (const std::string& l : lines) named |= l.find("_coinCollected") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace zb::test
