#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Ref.h"

namespace zb {

class World;
class Input;
class BotFinger;
class BotScreens;
class BotTargets;
class BotUnstick;
class GameSaveManager;
class GameStateManager;
class PlayerController;
class PlayerHealthController;

/// The test bot of headless runs. Stepped once between frames, it reads the world and feeds the
/// app's Input like a finger: a touch-down in the main menu starts the level; in play it holds the
/// stick toward what BotTargets picks (stepping aside when BotUnstick finds it deadlocked) and lifts the
/// finger briefly every few seconds so the hip re-raises; it taps through the tap finale and, after the
/// level, through the screens until the next level has loaded (BotScreens). It writes one JSON line per level
/// when the level is left, and a summary line when the run is over.
class Autoplay {
public:
    static constexpr double LevelTimeout = 120.0;   ///< scaled s per level
    static constexpr double MenuTimeout = 60.0;     ///< unscaled s to get a level going
    static constexpr double ScreensTimeout = 90.0;  ///< unscaled s to get from a level's end to the next
    static constexpr double HoldSeconds = 3.0;      ///< scaled s the finger stays down
    static constexpr double ReleaseSeconds = 0.3;   ///< scaled s it stays up between holds
    static constexpr float StickReach = 0.9f;       ///< fraction of the stick's radius
    static constexpr float FallbackRadiusPixels = 100.0f;

    using Sink = std::function<void(const std::string& line)>;

    /// `levels`: how many levels to play at most (a restarted level counts again). `sink`
    /// receives each JSON line (default: stdout).
    Autoplay(World& world, int levels, Sink sink = {});
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// One step before a frame runs.
    void Step();
    /// Ends the run (frame budget spent or done): writes the level being played, if any, and the
    /// summary line once.
    void Finish();
    bool done() const { return _done; }

    /// The world x/z direction the finger pushed in the last step; zero when it did not steer.
    Vec2 steering() const { return _steering; }
    int levelsPlayed() const { return _levelsPlayed; }
    int levelsComplete() const { return _complete; }
    int levelsFailed() const { return _failed; }

private:
    enum class Phase { WaitMenu, Playing, AfterLevel, Over };

    void StepMenu();
    void StepPlaying();
    void StepAfterLevel();
    void BeginLevel();
    void EndLevel(const char* result);
    void LevelLoaded();
    void WriteLevelLine();
    void TrackLevel();
    float RadiusPixels();
    Vec2 Anchor() const;
    double Now() const;
    double Unscaled() const;
    void Emit(const std::string& line);

    GameStateManager* StateMachine();
    PlayerController* Player();
    PlayerHealthController* Health();
    GameSaveManager* Save();

    World& _world;
    Input* _input = nullptr;
    Ref<zb::GameStateManager> _gsm;
    Ref<zb::PlayerController> _player;
    Ref<zb::PlayerHealthController> _health;
    Ref<zb::GameSaveManager> _save;
    std::unique_ptr<BotFinger> _finger;
    std::unique_ptr<BotTargets> _targets;
    std::unique_ptr<BotScreens> _screens;
    std::unique_ptr<BotUnstick> _unstick;
    int _levels;
    Sink _sink;
    Phase _phase = Phase::WaitMenu;
    bool _done = false;
    bool _summaryWritten = false;
    bool _subscribed = false;

    Vec2 _steering{};
    double _fingerSince = 0;
    double _phaseSince = -1;  // unscaled
    double _menuTouchAt = -1;

    // The level being played, written when it is left.
    struct Level {
        int number = 0;
        std::string type;
        std::string result;
        double start = 0, startUnscaled = 0, seconds = 0;
        double coinsAtStart = 0, gemsAtStart = 0;
        double spent = 0;  // coins the bot paid in the menu before the level
        int kills = 0, boxes = 0, keys = 0, damage = 0;
        int lastHealth = -1, lastKeys = -1;
        bool open = false;  // begun and not yet written
    } _level;

    int _levelsPlayed = 0, _complete = 0, _failed = 0;
    int _startCounter = -1;
    double _spentBefore = 0;  // coins spent in the menu up to the last level start
};

}  // namespace zb
