/*
 * Counts kills that come in quick succession and shows the count on a praise badge. Each kill
 * replays the badge's pop, rewrites the caption and restarts a countdown routine; when that runs
 * out, the count returns to zero and the badge goes off. A language change rewrites the caption
 * without touching the count.
 */
#include "src/ui/praise/ComboText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {

ComboText& ComboText::Build(UiFactory& ui, GameplayScreen& screen) {
    Transform& parent = screen.content ? screen.content->transform() : screen.transform();
    RectTransform& holder = ui.Fill("ComboText", parent);
    // Right of the hero, below the stage progress, leaning into the screen.
    PraiseBadge badge = PraiseBadge::Build(ui, holder.transform(), "Combo",
                                           {.anchor = UiFactory::kTopRight,
                                            .position = {-230, -800},
                                            .size = {420, 130},
                                            .tiltDegrees = 7,
                                            .plate = {1.0f, 0.45f, 0.08f, 1},
                                            .fontSize = 84});
    // The component sits on the holder, not on the badge, so switching the badge off does not
    // disable the object that runs the countdown.
    auto& combo = holder.gameObject().AddComponent<ComboText>();
    combo._badge = badge;
    combo.combo = badge.badge;
    combo.comboText = badge.caption;
    screen.ComboText = &combo;
    return combo;
}

void ComboText::Awake() {
    if (combo) combo->SetActive(false);
    _localization = _language.Listen(world(), [this] { RebuildCaption(); });
}

void ComboText::OnDestroy() {
    _language.Stop();
}

std::string ComboText::Caption() const {
    const std::string combo = _localization ? _localization->Translate(ComboTerm) : ComboTerm;
    return combo + " x" + std::to_string(comboCount);
}

void ComboText::MakeCombo() {
    // The old countdown must stop first, or it would zero the count in the middle of the running
    // combo.
    StopRoutine(_reset);
    ++comboCount;
    _badge.Restart();
    _badge.SetText(Caption());
    _reset = StartRoutine(ResetAfterDelay());
}

Routine ComboText::ResetAfterDelay() {
    co_await Wait(DelayToReset);
    comboCount = 0;
    if (combo) combo->SetActive(false);
}

void ComboText::RebuildCaption() {
    _badge.FitText(Caption());
}

}  // namespace zb
