#include "src/ui/praise/SlowMoText.h"

#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/ui/hud/GameplayScreen.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

constexpr Vec2 kPraiseAnchor{0.5f, 0.3f};  // of the screen's height, from the bottom

}  // namespace

SlowMoText& SlowMoText::Build(UiFactory& ui, GameplayScreen& screen) {
    Transform& parent = screen.content ? screen.content->transform() : screen.transform();
    RectTransform& holder = ui.Fill("SlowMoText", parent);
    // Under the hero's feet: the camera keeps the hero in the middle of the screen on every
    // phone, and the zoom that comes with the praise grows the hero and its health bar upward.
    PraiseBadge badge = PraiseBadge::Build(ui, holder.transform(), "SlowMotion",
                                           {.anchor = kPraiseAnchor,
                                            .position = {},
                                            .size = {600, 160},
                                            .tiltDegrees = -4,
                                            .plate = {0.93f, 0.22f, 0.55f, 1},
                                            .fontSize = 100,
                                            .holdSeconds = ShowSeconds,
                                            .stars = true});
    auto& praise = holder.gameObject().AddComponent<SlowMoText>();
    praise._badge = badge;
    praise.SlowMotion = badge.badge;
    praise.SlowMotionText = badge.caption;
    screen.slowMoText = &praise;
    return praise;
}

void SlowMoText::Awake() {
    if (SlowMotion) SlowMotion->SetActive(false);
    _localization = _language.Listen(world(), [this] { _badge.SetText(RandomPraise()); });
}

void SlowMoText::OnDestroy() {
    _language.Stop();
}

std::string SlowMoText::RandomPraise() {
    const std::string& key =
        _praises[static_cast<size_t>(random().Range(0, static_cast<int>(_praises.size())))];
    return _localization ? _localization->Translate(key) : key;
}

void SlowMoText::ShowPraise() {
    _badge.SetText(RandomPraise());
    _badge.Restart();
}

void SlowMoText::ShowPraise(const std::string& txt) {
    _badge.SetText(_localization ? _localization->TranslateOr(txt) : txt);
    _badge.Restart();
}

}  // namespace zb
