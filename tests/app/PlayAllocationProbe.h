#pragma once
#include <cstdint>
#include <cstdio>

#include "app/GameApp.h"
#include "engine/memory/AllocationCounter.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/core/EventManager.h"
#include "src/core/GameStateManager.h"

namespace zb {

/// Counts the heap allocations of the first `frames` gameplay frames of a game (from the input
/// phase to the end of the frame's last end-of-frame hook: the bot's own steps between frames
/// are left out), and tells the
/// steady frames from those that spawn (an object created, destroyed or taken from a pool), change
/// saved data (a pick-up's currency change and its save, a preference written with a new value)
/// or change the game state (a level starting or ending). Only
/// binaries linked with zb_alloc_counter count. Construct before GameApp::Run: its input hook
/// then runs first, and it adds its end-of-frame hook on the first frame, after the services'
/// own (the save and preference writes among them), so the whole frame is counted.
class PlayAllocationProbe {
public:
    struct Figures {
        int frames = 0, framesWithAllocations = 0, steadyFrames = 0, steadyFramesWithAllocations = 0;
        uint64_t allocations = 0, steadyAllocations = 0;
    };

    /// `traceSteady`: print where each allocation of a steady frame happens (stderr).
    PlayAllocationProbe(GameApp& app, int frames, bool traceSteady = false)
        : _app(app), _frames(frames), _trace(traceSteady) {
        app.loop().AddHook(FrameLoop::Phase::Input, [this] { BeginFrame(); });
    }
    ~PlayAllocationProbe() {
        if (_subscribed) EventManager::Unsubscribe(EventName::UpdateCurrency, Handler());
    }
    PlayAllocationProbe(const PlayAllocationProbe&) = delete;
    PlayAllocationProbe& operator=(const PlayAllocationProbe&) = delete;

    const Figures& figures() const { return _figures; }

private:
    struct Marks {
        uint64_t created = 0, destroyed = 0, spawns = 0, currencyChanges = 0, preferenceChanges = 0;
        GameState state = GameState::MainMenu;
        bool operator==(const Marks&) const = default;
    };

    Marks Now() const {
        Marks m;
        for (const auto& s : _app.world().scenes()) {
            m.created += s->createdObjects();
            m.destroyed += s->destroyedObjects();
        }
        if (const auto* pool = _app.world().services().TryResolve<ObjectPool>())
            m.spawns = pool->spawnCount();
        m.currencyChanges = _currencyChanges;
        if (const auto* prefs = _app.world().services().TryResolve<Prefs>())
            m.preferenceChanges = prefs->changes();
        if (_gsm) m.state = _gsm->CurrentGameState();
        return m;
    }
    EventAction Handler() {
        return EventAction::Keyed(_gsm, 0x5eed, [this] { ++_currencyChanges; });
    }

    void BeginFrame() {
        if (!_endHooked) {
            _app.loop().AddHook(FrameLoop::Phase::EndOfFrame, [this] { EndFrame(); });
            _endHooked = true;
        }
        if (!_gsm) _gsm = _app.world().FindObjectOfType<GameStateManager>();
        if (_gsm && !_subscribed) {
            EventManager::Subscribe(EventName::UpdateCurrency, Handler());
            _subscribed = true;
        }
        _playing = _figures.frames < _frames && _gsm && _gsm->CurrentGameState() == GameState::Gameplay;
        if (_playing && _trace) AllocationCounter::SetTracing(true);
        _start = Now();
        _allocationsAtStart = AllocationCounter::count();
    }

    void EndFrame() {
        const uint64_t n = AllocationCounter::count() - _allocationsAtStart;
        AllocationCounter::SetTracing(false);
        if (!_playing) return;
        ++_figures.frames;
        _figures.allocations += n;
        _figures.framesWithAllocations += n > 0;
        const bool steady = Now() == _start;
        if (_trace) std::fprintf(stderr, "--- frame %s\n", steady ? "steady" : "eventful");
        if (!steady) return;
        ++_figures.steadyFrames;
        _figures.steadyAllocations += n;
        _figures.steadyFramesWithAllocations += n > 0;
    }

    GameApp& _app;
    const int _frames;
    const bool _trace;
    GameStateManager* _gsm = nullptr;
    bool _subscribed = false, _playing = false, _endHooked = false;
    uint64_t _currencyChanges = 0, _allocationsAtStart = 0;
    Marks _start;
    Figures _figures;
};

}  // namespace zb
