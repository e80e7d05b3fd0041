/*
 * Sends the saved overall level to the analytics backend as an attribution event when a level is
 * completed. Injection supplies the level counter, Awake publishes the component through the
 * static instance, and the send method reads the counter at the moment of the call.
 */
#include "src/channel/AttributionEventSender.h"

#include <stdexcept>

#include "engine/channel/AnalyticsBackend.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/channel/LevelCounter.h"

namespace zb {

Ref<AttributionEventSender> AttributionEventSender::instance;

void AttributionEventSender::Construct(LevelCounter* gameSaveManager_) {
    gameSaveManager = gameSaveManager_;
}

void AttributionEventSender::Inject(const Container& container) {
    Construct(container.TryResolve<LevelCounter>());
}

void AttributionEventSender::Awake() {
    instance = this;
    // The whole object tree is kept, so the climb goes to the topmost parent.
    GameObject* root = &gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    world().DontDestroyOnLoad(*root);
}

void AttributionEventSender::SendValueLevelComplete() {
    try {
        // A missing counter joins the path of any other failure: caught below and logged as an
        // error.
        if (!gameSaveManager) throw std::runtime_error("no save manager");
        const int level = gameSaveManager->OverallLevel();
        Log::Info("attribution: level complete, OverallLevel " + std::to_string(level));
        // With no backend bound, the info line above is the only trace of the call.
        if (AnalyticsBackend* b = world().services().TryResolve<AnalyticsBackend>())
            b->AttributionEvent(kLevelCompleteEvent, level);
    } catch (const std::exception& e) {
        Log::Error(std::string("SendValueLevelComplete error: ") + e.what());
    }
}

}  // namespace zb
