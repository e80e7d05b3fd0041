#include "app/ScreenTour.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/ui/BaseMenuScreen.h"
#include "src/ui/UIScale.h"

namespace zb {

void ScreenTour::Visit(const std::function<void(const std::string& state)>& visit) const {
    std::vector<BaseMenuScreen*> screens = world.FindObjectsOfType<BaseMenuScreen>(true);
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
        run(kSettle);
        if (!alive) continue;
        visit(name);
        // Held weakly: a panel may go with the frames run for the one before it.
        for (const Ref<UIScale>& panel : ShrunkPanels(*screen)) {
            if (!panel || !alive) continue;
            panel->Play();
            run(kSettle);
            if (!panel || !alive) continue;
            visit(name + "/" + panel->gameObject().name);
            panel->Hide();
            run(kHide);
        }
        if (alive) screen->Close(true);
        run(kHide);
    }
    for (const Ref<BaseMenuScreen>& s : openAtStart)
        if (s) s->Open();
}

std::vector<Ref<UIScale>> ScreenTour::ShrunkPanels(BaseMenuScreen& screen) {
    std::vector<Ref<UIScale>> out;
    std::vector<std::string> names;
    for (UIScale* s : screen.gameObject().GetComponentsInChildren<UIScale>(true)) {
        if (!s->gameObject().activeInHierarchy() || !s->content) continue;
        // A row of alike panels (nine chests) is seen once.
        if (std::find(names.begin(), names.end(), s->gameObject().name) != names.end()) continue;
        names.push_back(s->gameObject().name);
        const Vec3& scale = s->content->transform().localScale;
        if (std::abs(scale.x) < 0.01f || std::abs(scale.y) < 0.01f) out.emplace_back(*s);
    }
    return out;
}

}  // namespace zb
