#include "app/GameApp.h"

#include <cstdio>

#include "app/TraceWriter.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/FrameLoop.h"
#include "src/core/EventManager.h"

namespace zb {

GameApp::GameApp(AppOptions options)
    : _options(std::move(options)),
      _world(std::make_unique<World>(_options.seed)),
      _loop(std::make_unique<FrameLoop>(*_world)) {}

GameApp::~GameApp() {
    EventManager::SetRaiseObserver({});
    _loop.reset();
    _world.reset();
    EventManager::Reset();
}

void GameApp::InstallTrace() {
    if (_options.traceFile.empty()) return;
    _trace = std::make_unique<TraceWriter>(_options.traceFile, _world->time());
    if (!_trace->ok()) {
        Log::Error("cannot write the trace file " + _options.traceFile);
        _trace.reset();
        return;
    }
    EventManager::SetRaiseObserver([this](EventName e) { _trace->Line("event", ToString(e)); });
}

void GameApp::Boot() {
    EventManager::Init();
}

int GameApp::Run() {
    InstallTrace();
    Boot();
    const float dt = 1.0f / 60.0f;
    if (_options.headless) {
        int frames = _options.frames < 0 ? 600 : _options.frames;
        std::printf("zipbrawl: headless run of %d frames, seed %llu\n", frames,
                    static_cast<unsigned long long>(_options.seed));
        _loop->Run(frames, dt);
    } else {
        std::printf("zipbrawl: no window yet; running the headless loop for %d frames\n",
                    _options.frames < 0 ? 600 : _options.frames);
        _loop->Run(_options.frames < 0 ? 600 : _options.frames, dt);
    }
    if (_trace) _trace->Flush();
    return 0;
}

}  // namespace zb
