#pragma once
#include <functional>
#include <string>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace zb {

class World;
class Input;

/// The test bot of headless runs. Stepped once between frames, it reads the world and feeds the
/// app's Input like a finger: a touch-down in the main menu starts the level; in play it holds the
/// stick toward the nearest live enemy (or the zipline start pole once a stage is clear) and lifts
/// the finger briefly every few seconds so the hip re-raises. At each level's end it writes one
/// JSON line, and a summary line when the run is over.
class Autoplay {
public:
    static constexpr double LevelTimeout = 120.0;   ///< scaled s per level
    static constexpr double MenuTimeout = 60.0;     ///< unscaled s to get a level going
    static constexpr double HoldSeconds = 3.0;      ///< scaled s the finger stays down
    static constexpr double ReleaseSeconds = 0.3;   ///< scaled s it stays up between holds
    static constexpr float StickReach = 0.9f;       ///< fraction of the stick's radius
    static constexpr float FallbackRadiusPixels = 100.0f;

    using Sink = std::function<void(const std::string& line)>;

    /// `levels`: how many levels to play at most. `sink` receives each JSON line (default: stdout).
    Autoplay(World& world, int levels, Sink sink = {});
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// One step before a frame runs.
    void Step();
    /// Ends the run (frame budget spent or done): writes the summary line once.
    void Finish();
    bool done() const { return _done; }

    /// The world x/z direction the finger pushed in the last step; zero when it did not steer.
    Vec2 steering() const { return _steering; }
    int levelsPlayed() const { return _levelsPlayed; }
    int levelsComplete() const { return _complete; }
    int levelsFailed() const { return _failed; }

private:
    enum class Phase { WaitMenu, Playing, Over };

    void StepMenu();
    void StepPlaying();
    void BeginLevel();
    void EndLevel(const char* result);
    /// Where the hero should go, in world x/z; false when there is nowhere.
    bool Target(const Vec3& hip, Vec3& target) const;
    float RadiusPixels() const;
    Vec2 Anchor() const;
    double Now() const;
    void Emit(const std::string& line);

    World& _world;
    Input* _input = nullptr;
    int _levels;
    Sink _sink;
    Phase _phase = Phase::WaitMenu;
    bool _done = false;
    bool _summaryWritten = false;
    bool _subscribed = false;

    // Finger.
    bool _holding = false;
    Vec2 _steering{};
    double _fingerSince = 0;
    double _menuSince = -1;  // unscaled
    double _menuTouchAt = -1;

    // The level being played.
    int _level = 0;
    std::string _levelType;
    double _levelStart = 0;
    double _levelStartUnscaled = 0;
    double _coinsAtStart = 0, _gemsAtStart = 0;
    int _kills = 0;

    int _levelsPlayed = 0, _complete = 0, _failed = 0;
};

}  // namespace zb
