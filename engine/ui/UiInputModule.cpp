/*
 * Turns one touch into pointer callbacks on scene objects. Process compares the frame's flags with
 * the press in progress and runs Press, Move or Release, which raycast, refresh the hovered chain
 * and deliver events through Send. FindHandler picks a receiver by climbing from the hit object to
 * the nearest one that wants the event. Targets are held as Ref between calls and tested for null
 * before use, since objects can go away during a press.
 */
#include "engine/ui/UiInputModule.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/IPointerHandler.h"

namespace zb {

namespace {

IPointerHandler* AsHandler(GameObject& go, Component& c, uint32_t kind) {
    if (go.IsDestroyed() || !go.activeInHierarchy() || c.IsDestroyed() || !c.enabled()) return nullptr;
    // The cast goes sideways from Component to the interface and gives null for components that do
    // not implement it.
    auto* h = dynamic_cast<IPointerHandler*>(&c);
    return h && (h->HandledPointerEvents() & kind) ? h : nullptr;
}

// The search starts with the object itself, and a null start finds nothing.
GameObject* FindHandler(GameObject* from, uint32_t kind) {
    for (GameObject* g = from; g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        for (auto& c : g->components())
            if (AsHandler(*g, *c, kind)) return g;
    return nullptr;
}

// The enabled handlers on the target that want `kind`, collected first so a handler may change
// the object's components while it runs. Held on the stack: a held finger sends events every frame.
template <class Fn>
void Send(GameObject* target, uint32_t kind, Fn fn) {
    if (!target) return;
    constexpr size_t kInline = 8;
    IPointerHandler* inlineList[kInline];
    std::vector<IPointerHandler*> overflow;
    size_t count = 0;
    for (auto& c : target->components())
        if (IPointerHandler* h = AsHandler(*target, *c, kind)) {
            // The first eight handlers need no allocation; a ninth, at index 8, is stored and read
            // as overflow[0].
            if (count < kInline)
                inlineList[count] = h;
            else
                overflow.push_back(h);
            ++count;
        }
    for (size_t i = 0; i < count; ++i) fn(i < kInline ? *inlineList[i] : *overflow[i - kInline]);
}

bool IsGameArea(GameObject* go) {
    if (!go) return false;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && !c->IsDestroyed() && h->IsGameTouchArea())
            return true;
    return false;
}

}  // namespace

UiInputModule::UiInputModule() {
    // Deep enough for any widget chain, so hovering in play never grows them.
    _hovered.reserve(32);
    _hoverNow.reserve(32);
    _hoverBefore.reserve(32);
}

void UiInputModule::Process(bool down, bool held, bool up, Vec2 position, const RaycastFn& raycast) {
    // The taken flag is cleared on the first idle frame and not in Release, so it still holds
    // during the frame the touch ends.
    if (!down && !held && !up && !_pressing) {
        _taken = false;
        return;
    }
    if (down) {
        if (_pressing) Release(_data.position, raycast);  // a missed release: end the old press first
        Press(position, raycast);
    }
    // A tap that begins and ends in one frame goes straight from Press to Release, because Press
    // has just stored the same position.
    if ((held || up) && _pressing && !(position == _data.position)) Move(position, raycast);
    if (up && _pressing) Release(position, raycast);
    if (!down && !held && !up && _pressing)
        Release(_data.position, raycast);  // finger gone without an up edge
}

void UiInputModule::Press(Vec2 p, const RaycastFn& raycast) {
    GameObject* hit = raycast(p);
    _pressing = true;
    _eligibleForClick = true;
    _data = {};
    _data.position = _data.pressPosition = p;
    _data.hovered = hit;
    UpdateHover(hit);

    GameObject* press = FindHandler(hit, IPointerHandler::Down);
    Send(press, IPointerHandler::Down, [&](IPointerHandler& h) { h.OnPointerDown(_data); });
    // An object that handles clicks but not presses still becomes the press target: it gets no
    // down event, but Release can match it for the click.
    if (!press) press = FindHandler(hit, IPointerHandler::Click);
    _pressTarget = press;
    _dragTarget = FindHandler(hit, IPointerHandler::Drag);
    // IsGameArea is false for null, so a hit object without any press or click handler, such as a
    // plain panel, also takes the touch. Hitting nothing does not.
    _taken = hit != nullptr && !IsGameArea(press);
}

void UiInputModule::Move(Vec2 p, const RaycastFn& raycast) {
    _data.delta = p - _data.position;
    _data.position = p;
    GameObject* hit = raycast(p);
    _data.hovered = hit;
    UpdateHover(hit);
    GameObject* drag = _dragTarget.get();
    // Distance is measured from where the press began, so slow movement adds up: with a threshold
    // of 10, steps of 4 pixels in one direction start the drag on the third.
    if (drag && !_data.dragging && Vec2::Distance(p, _data.pressPosition) >= dragThreshold) {
        _data.dragging = true;
        Send(drag, IPointerHandler::Drag, [&](IPointerHandler& h) { h.OnBeginDrag(_data); });
        if (GameObject* press = _pressTarget.get(); press && press != drag) {
            // The drag belongs to someone else (a scroll page under a button): the press ends here.
            Send(press, IPointerHandler::Up, [&](IPointerHandler& h) { h.OnPointerUp(_data); });
            _eligibleForClick = false;
            _pressTarget.reset();
        }
    }
    // The target is fetched again because the handlers above may have destroyed it. The move that
    // begins a drag also sends its first OnDrag, after OnBeginDrag.
    if (_data.dragging && (drag = _dragTarget.get()))
        Send(drag, IPointerHandler::Drag, [&](IPointerHandler& h) { h.OnDrag(_data); });
}

void UiInputModule::Release(Vec2 p, const RaycastFn& raycast) {
    _data.delta = p - _data.position;
    _data.position = p;
    GameObject* hit = raycast(p);
    _data.hovered = hit;
    GameObject* press = _pressTarget.get();
    Send(press, IPointerHandler::Up, [&](IPointerHandler& h) { h.OnPointerUp(_data); });
    // The click target is looked up after the up event, so a handler that was disabled by it gets
    // no click. The finger must lift over the same handler object it pressed. An object that is
    // both press and drag target can still be clicked after a drag.
    GameObject* click = FindHandler(hit, IPointerHandler::Click);
    if (press && _eligibleForClick && press == click)
        Send(press, IPointerHandler::Click, [&](IPointerHandler& h) { h.OnPointerClick(_data); });
    if (_data.dragging)
        Send(_dragTarget.get(), IPointerHandler::Drag, [&](IPointerHandler& h) { h.OnEndDrag(_data); });
    UpdateHover(nullptr);  // a lifted finger hovers nothing
    // The press state is cleared after the events, so handlers that ask pressActive while they run
    // still see true.
    _pressing = false;
    _pressTarget.reset();
    _dragTarget.reset();
    _data.dragging = false;
}

void UiInputModule::Cancel() {
    if (!_pressing) return;
    _eligibleForClick = false;
    // There is no raycast here: handlers get the last known position, and the click step of
    // Release is left out.
    Send(_pressTarget.get(), IPointerHandler::Up, [&](IPointerHandler& h) { h.OnPointerUp(_data); });
    if (_data.dragging)
        Send(_dragTarget.get(), IPointerHandler::Drag, [&](IPointerHandler& h) { h.OnEndDrag(_data); });
    UpdateHover(nullptr);
    _pressing = false;
    _taken = false;
    _pressTarget.reset();
    _dragTarget.reset();
    _data.dragging = false;
}

void UiInputModule::UpdateHover(GameObject* hit) {
    // Borrow the member buffers (a handler below may hover again, and then allocates its own).
    std::vector<GameObject*> now, before;
    now.swap(_hoverNow);
    before.swap(_hoverBefore);
    now.clear();
    before.clear();
    for (GameObject* g = hit; g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
        now.push_back(g);
    for (auto& r : _hovered)
        if (GameObject* g = r.get()) before.push_back(g);
    // Objects in both chains get no event. Moving from one button to another on the same panel
    // sends an exit to the first and an enter to the second, and nothing to the panel. Exits run
    // from the innermost object outwards, enters from the outermost inwards.
    for (GameObject* g : before)
        if (std::find(now.begin(), now.end(), g) == now.end())
            Send(g, IPointerHandler::Exit, [&](IPointerHandler& h) { h.OnPointerExit(_data); });
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(before.begin(), before.end(), *it) == before.end())
            Send(*it, IPointerHandler::Enter, [&](IPointerHandler& h) { h.OnPointerEnter(_data); });
    _hovered.clear();
    for (GameObject* g : now) _hovered.emplace_back(g);
    // Hands the buffers back so that their capacity serves the next call.
    now.swap(_hoverNow);
    before.swap(_hoverBefore);
}

}  // namespace zb
