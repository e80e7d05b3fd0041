/*
 * Steers one HUD arrow toward the live enemy nearest the hero. Each Update refreshes a cached
 * enemy list when it is due, projects every usable hip to the screen, and then either hides the
 * arrow or hands the nearest hip to the OffScreenIndicator. Build makes the arrow with its image,
 * indicator and pointer on one object, which is why Point can find the graphics to hide beside the
 * indicator.
 */
#include "src/gameplay/enemies/EnemyPointer.h"

#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IScreenProjector.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "src/gameplay/enemies/EnemyFacade.h"
#include "src/gameplay/enemies/PlayerTargetSeam.h"

namespace zb {

EnemyPointer& EnemyPointer::Build(Transform& parent) {
    GameObject& go = parent.gameObject().scene().CreateGameObject("EnemyPointer", &parent);
    auto& rt = go.AddComponent<RectTransform>();
    rt.sizeDelta = {ArrowSize, ArrowSize};
    auto& image = go.AddComponent<Image>();
    image.raycastTarget = false;
    image.color = {1.0f, 0.32f, 0.25f, 0.95f};
    if (auto* ui = go.scene().world().services().TryResolve<UiSystem>())
        image.sprite = ui->sprites().Get(IconSprites::kArrowUp);
    // Hidden from the start, so no arrow shows before the first Update has chosen a target.
    image.SetEnabled(false);
    auto& indicator = go.AddComponent<OffScreenIndicator>();
    indicator.margin = 90;
    auto& pointer = go.AddComponent<EnemyPointer>();
    pointer.indicator = &indicator;
    return pointer;
}

void EnemyPointer::Point(Transform* target) {
    OffScreenIndicator* ind = indicator.get();
    if (!ind) return;
    ind->target = target ? Ref<GameObject>(target->gameObject()) : Ref<GameObject>();
    // With a target set, the graphics are left alone: this class only ever switches them off.
    if (target) return;
    for (auto& c : ind->gameObject().components())
        if (c->kindBits() & UiKind::Graphic) c->SetEnabled(false);
}

void EnemyPointer::Update() {
    // Unscaled time keeps the rescan going while the game's time scale is zero. The counter starts
    // at RescanSeconds, so the very first Update scans.
    _sinceScan += world().time().unscaledDeltaTime;
    if (_sinceScan >= RescanSeconds) {
        _sinceScan = 0;
        _found.clear();
        world().FindObjectsOfType(_found);
        _enemies.clear();
        for (EnemyFacade* e : _found) _enemies.emplace_back(*e);
    }
    const auto* projector = world().services().TryResolve<IScreenProjector>();
    const auto* ui = world().services().TryResolve<UiSystem>();
    if (!projector || !ui) return Point(nullptr);
    const Vec2 screen = ui->screenSize();
    Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Ref<EnemyFacade>& ref : _enemies) {
        EnemyFacade* enemy = ref.get();
        // The list can be up to a quarter of a second old, so existence, activity and life are
        // tested again every frame.
        Transform* hip = enemy && enemy->gameObject().activeInHierarchy() && enemy->IsAlive()
                             ? enemy->HipTransform()
                             : nullptr;
        if (!hip) continue;
        const Vec3 s = projector->WorldToScreenPoint(hip->position());
        // One in view is enough: the player sees where the fight is.
        if (s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= screen.x && s.y <= screen.y) return Point(nullptr);
        PlayerTargetSeam* player = enemy->PlayerController();
        Transform* hero = player ? player->TargetHip() : nullptr;
        // Squared distances keep the order without a root: 3 m and 4 m compare as 9 and 16.
        // Without a hero the distance is 0, and the strict comparison below then keeps the first
        // such enemy.
        const float d = hero ? (hip->position() - hero->position()).SqrLength() : 0;
        if (d < best) {
            best = d;
            nearest = hip;
        }
    }
    Point(nearest);
}

}  // namespace zb
