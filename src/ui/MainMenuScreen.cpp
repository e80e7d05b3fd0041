#include "src/ui/MainMenuScreen.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/core/EventManager.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

constexpr float kFingerSwing = 150;  // canvas units either side of the hint's centre

GameObject& BuildLevelBadge(UiFactory& ui, Transform& parent, MainMenuScreen& screen) {
    const UiTheme& theme = ui.theme();
    Image& badge = ui.Panel("LevelBadge", parent, UiFactory::kTop, {0, -420}, {560, 150}, theme.panel);
    badge.raycastTarget = false;
    Text& label = ui.Term("LevelText", badge.transform(), UiFactory::kCentre, {}, {520, 130}, "LEVEL",
                          theme.titleSize, theme.title);
    screen._levelText = label.gameObject().GetComponent<LocalizedText>();
    screen._levelText->suffix = " 1";
    auto& scale = badge.gameObject().AddComponent<UIScale>();
    scale.useThisTransform = true;
    scale.scaleFrom = {0.6f, 0.6f, 1};
    screen._levelUIScale = &scale;
    return badge.gameObject();
}

GameObject& BuildMoveHint(UiFactory& ui, Transform& parent, MainMenuScreen& screen) {
    const UiTheme& theme = ui.theme();
    RectTransform& hint = ui.Node("MoveTutor", parent, UiFactory::kBottom, {0, 520}, {900, 360});
    Transform& h = hint.transform();
    ui.Picture("Track", h, UiFactory::kCentre, {0, 70}, {2 * kFingerSwing + 120, 14}, IconSprites::kWhite,
               {1, 1, 1, 0.45f});
    ui.Picture("ArrowLeft", h, UiFactory::kCentre, {-kFingerSwing - 110, 70}, {80, 80}, IconSprites::kArrowLeft,
               {1, 1, 1, 0.8f});
    ui.Picture("ArrowRight", h, UiFactory::kCentre, {kFingerSwing + 110, 70}, {80, 80}, IconSprites::kArrowRight,
               {1, 1, 1, 0.8f});
    Image& finger = ui.Picture("Finger", h, UiFactory::kCentre, {0, 20}, {150, 150}, IconSprites::kFinger);
    screen._moveTutorFinger = &finger.gameObject();
    ui.Term("Caption", h, UiFactory::kCentre, {0, -120}, {860, 90}, "TAP TO PLAY", theme.headingSize, theme.text);
    auto& scale = hint.gameObject().AddComponent<UIScale>();
    scale.useThisTransform = true;
    scale.scaleFrom = {0.8f, 0.8f, 1};
    screen._moveTutor = &hint.gameObject();
    return hint.gameObject();
}

}  // namespace

MainMenuScreen& MainMenuScreen::Build(UiFactory& ui, Transform& parent) {
    RectTransform& root = ui.Fill("MainMenuScreen", parent);
    GameObject& go = root.gameObject();
    go.AddComponent<Canvas>().SetEnabled(false);
    go.AddComponent<GraphicRaycaster>().SetEnabled(false);
    go.AddComponent<CanvasGroup>();
    auto& fade = go.AddComponent<UIFade>();
    fade.ease = Ease::OutQuad;
    fade.duration = 0.3f;
    auto& sequence = go.AddComponent<UIAnimationSequence>();
    auto& screen = go.AddComponent<MainMenuScreen>();

    GameObject& badge = BuildLevelBadge(ui, root.transform(), screen);
    GameObject& hint = BuildMoveHint(ui, root.transform(), screen);
    Ref<UIFade> f = &fade;
    Ref<UIScale> badgeScale = badge.GetComponent<UIScale>();
    Ref<UIScale> hintScale = hint.GetComponent<UIScale>();
    // The screen fades in as the level badge pops, then the hint follows.
    sequence.openSequence = {
        {{[f] { if (f) f->Play(); }, [badgeScale] { if (badgeScale) badgeScale->Play(); }}, 0.0f},
        {{[hintScale] { if (hintScale) hintScale->Play(); }}, 0.12f},
    };
    sequence.closeSequence = {
        {{[hintScale] { if (hintScale) hintScale->Hide(); }}, 0.0f},
        {{[f] { if (f) f->Hide(); }}, 0.1f},
    };
    return screen;
}

void MainMenuScreen::Construct(GameSaveManager* gameSaveManager, ShopService* shopService,
                               AudioSourceManager* audioSourceManager) {
    _gameSaveManager = gameSaveManager;
    _shopService = shopService;
    _audioSourceManager = audioSourceManager;
}

void MainMenuScreen::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<ShopService>(),
              container.TryResolve<AudioSourceManager>());
}

void MainMenuScreen::Awake() {
    BaseMenuScreen::Awake();
    EventManager::Subscribe(EventName::LevelLoaded, this, &MainMenuScreen::OnLevelLoaded);
}

void MainMenuScreen::Start() {
    GameObject* finger = _moveTutorFinger.get();
    auto* tweens = world().services().TryResolve<TweenManager>();
    if (!finger || !tweens) return;
    finger->transform().localPosition.x = -kFingerSwing;
    tweens->LocalMoveX(*finger, kFingerSwing, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

int MainMenuScreen::CurrentLevel() const {
    return _gameSaveManager ? _gameSaveManager->GameSaveData.OverallLevel + 1 : 1;
}

void MainMenuScreen::OnLevelLoaded() { ShowLevelNumber(); }

void MainMenuScreen::ShowLevelNumber() {
    if (_levelText) _levelText->SetSuffix(" " + std::to_string(CurrentLevel()));
}

void MainMenuScreen::Open() {
    BaseMenuScreen::Open();
    ShowLevelNumber();
    if (OstrelManager* channel = OstrelManager::instance.get()) {
        channel->ShowAdBanner();
        channel->OnShowVesk();
    }
}

}  // namespace zb
