/*
 * Walks through the screens found in the world: closes the others, opens one, runs frames until it
 * rests and calls back with its name. Visit drives the tour; Settle runs the frames through the
 * `run` callback and asks Animating whether anything still moves, and ShrunkPanels picks the
 * panels to pop in. Screens and panels are held by weak refs, since the frames run in between can
 * destroy them.
 */
#include "app/ScreenTour.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/ui/BaseMenuScreen.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"

namespace zb {

void ScreenTour::Visit(const std::function<void(const std::string& state)>& visit) const {
    std::vector<BaseMenuScreen*> screens = world.FindObjectsOfType<BaseMenuScreen>(true);
    // Sorted by class name so the tour does not depend on the order in which the world finds its
    // screens.
    std::sort(screens.begin(), screens.end(),
              [](auto* a, auto* b) { return a->ClassName() < b->ClassName(); });
    std::vector<Ref<BaseMenuScreen>> refs;
    for (BaseMenuScreen* s : screens) refs.emplace_back(*s);
    std::vector<Ref<BaseMenuScreen>> openAtStart;
    for (const Ref<BaseMenuScreen>& s : refs)
        if (s->Opened()) openAtStart.push_back(s);
    for (const Ref<BaseMenuScreen>& alive : refs) {
        if (!alive) continue;
        BaseMenuScreen* screen = alive.get();
        const std::string name = screen->ClassName();
        // One screen at a time, as a player sees it.
        for (const Ref<BaseMenuScreen>& other : refs)
            if (other && !(other == alive) && other->Opened()) other->Close(true);
        screen->Open();
        Settle(alive, true);
        if (!alive) continue;
        visit(name);
        // Held weakly: a panel may go with the frames run for the one before it.
        for (const Ref<UIScale>& panel : ShrunkPanels(*screen)) {
            if (!panel || !alive) continue;
            panel->Play();
            Settle(alive, false);
            if (!panel || !alive) continue;
            visit(name + "/" + panel->gameObject().name);
            panel->Hide();
            Settle(alive, false);
        }
        if (alive) screen->Close(true);
        Settle(alive, false);
    }
    // Reopens what was open at the start without settling it, so the caller gets these screens
    // just opened.
    for (const Ref<BaseMenuScreen>& s : openAtStart)
        if (s) s->Open();
}

void ScreenTour::Settle(const Ref<BaseMenuScreen>& screen, bool opening) const {
    // The summed delays are the least time an open list is given; a closing screen or one without
    // a sequence counts as 0.
    float list = 0;
    if (const auto* sequence = screen ? screen->gameObject().GetComponent<UIAnimationSequence>() : nullptr;
        sequence && opening)
        for (const UIAnimationSequence::AnimationData& entry : sequence->openSequence) list += entry.delay;
    // Every entry waits at least a frame, and what it plays starts moving the frame after.
    for (float waited = 0; waited < kSettle; waited += kFrame) {
        run(kFrame);
        // With no delays the third frame is the first that may end the wait, as 2/60 is more than
        // 1/60. A destroyed screen counts as still.
        if (waited > list + kFrame && !(screen && Animating(*screen))) break;
    }
}

bool ScreenTour::Animating(const BaseMenuScreen& screen) {
    for (const UIScale* s : screen.gameObject().GetComponentsInChildren<UIScale>())
        if (s->animating()) return true;
    for (const UIFade* f : screen.gameObject().GetComponentsInChildren<UIFade>())
        if (f->animating()) return true;
    return false;
}

std::vector<Ref<UIScale>> ScreenTour::ShrunkPanels(BaseMenuScreen& screen) {
    std::vector<Ref<UIScale>> out;
    std::vector<std::string> names;
    for (UIScale* s : screen.gameObject().GetComponentsInChildren<UIScale>(true)) {
        if (!s->gameObject().activeInHierarchy() || !s->content) continue;
        // A row of alike panels (nine chests) is seen once.
        if (std::find(names.begin(), names.end(), s->gameObject().name) != names.end()) continue;
        // Noted before the scale test, so the first active panel of a name decides for the later
        // ones.
        names.push_back(s->gameObject().name);
        const Vec3& scale = s->content->transform().localScale;
        // One flat axis is enough to hide a panel; the absolute value keeps a mirrored scale of -1
        // from counting as shrunk.
        if (std::abs(scale.x) < 0.01f || std::abs(scale.y) < 0.01f) out.emplace_back(*s);
    }
    return out;
}

}  // namespace zb
