#include "src/ui/screens/levelend/LevelFailedScreen.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/text/Concat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/core/loading/ContentLoader.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelEndIcons.h"
#include "src/ui/screens/levelend/LevelEndWidgets.h"

namespace zb {
namespace {

const Color kDim{0.08f, 0.01f, 0.03f, 0.8f};
const Color kRestartBlue = Color::FromBytes(56, 140, 240);
const Color kSkipGreen = Color::FromBytes(64, 196, 92);

}  // namespace

LevelFailedScreen& LevelFailedScreen::Build(UiFactory& ui, Transform& parent) {
    const UiTheme& theme = ui.theme();
    ScreenShell shell = ScreenShell::Build(ui, parent, "LevelFailedScreen");
    UIAnimationSequence& sequence = shell.sequence;
    UIFade& fade = shell.fade;
    auto& screen = shell.object.AddComponent<LevelFailedScreen>();
    RectTransform& content = shell.content;
    Transform& c = content.transform();
    LevelEndWidgets::Backdrop(ui, c, kDim);

    UIScale& header = LevelEndWidgets::PopIn(ui, "Header", c, {0, 620}, {820, 300}, {0.4f, 0.4f, 1});
    Text& title = LevelEndWidgets::Ribbon(ui, "Ribbon", header.transform(), {0, 30}, theme.off, 96);
    title.gameObject().AddComponent<LocalizedText>().term = "LEVEL FAILED";
    Text& level = ui.Term("Level", header.transform(), UiFactory::kCentre, {0, -110}, {820, 80}, "LEVEL",
                          theme.headingSize, theme.textDim);
    level.wrap = false;
    screen._levelLabel = level.gameObject().GetComponent<LocalizedText>();

    UIScale& mark = LevelEndWidgets::PopIn(ui, "Mark", c, {0, 180}, {360, 360}, {0.3f, 0.3f, 1}, 0.45f);
    ui.Picture("Picture", mark.transform(), UiFactory::kCentre, {}, {340, 340}, nullptr).sprite =
        LevelEndIcons::Get(ui.scene().world(), LevelEndIcons::kFailMark);

    LevelEndWidgets::Offer pass =
        LevelEndWidgets::BigButton(ui, "PassButton", c, {0, -330}, {720, 210}, kSkipGreen, "SKIP", true);
    LevelEndWidgets::Offer restart = LevelEndWidgets::BigButton(ui, "RestartButton", c, {0, -580}, {620, 180},
                                                                kRestartBlue, "RESTART", false);
    screen.passBtn = &pass.button.gameObject();
    screen.passButton = &pass.button;
    screen.restartBtn = &restart.button.gameObject();
    screen.restartButton = &restart.button;
    LevelEndWidgets::OnClick(pass.button, screen, &LevelFailedScreen::PassButton);
    LevelEndWidgets::OnClick(restart.button, screen, &LevelFailedScreen::RestartButton);

    Ref<UIFade> f = &fade;
    Ref<UIScale> h = &header, mk = &mark, p = &pass.scale, r = &restart.scale;
    sequence.openSequence = {
        {{PlayOf(f), PlayOf(h)}, 0.0f},
        {{PlayOf(mk)}, 0.15f},
        {{PlayOf(p)}, 0.15f},
        {{PlayOf(r)}, 0.1f},
    };
    sequence.closeSequence = {{{HideOf(f)}, 0.0f}};
    return screen;
}

void LevelFailedScreen::Construct(GameSaveManager* gameSaveManager, ContentLoader* contentLoader) {
    _gameSaveManager = gameSaveManager;
    _contentLoader = contentLoader;
}

void LevelFailedScreen::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<ContentLoader>());
}

int LevelFailedScreen::Level() const {
    return _gameSaveManager ? _gameSaveManager->GameSaveData.OverallLevel + 1 : 1;
}

void LevelFailedScreen::Open() {
    if (OstrelManager* channel = OstrelManager::instance.get()) {
        channel->OnTjLevelFail(Level());
        channel->CheckAdReady(PassVideo, passBtn.get());
        channel->OnShowAdPlaqueOppo(OpenInterstitial, Level());
        channel->OnShowMSG(MsgSlot);
    }
    if (_levelLabel) _levelLabel->SetSuffix(Concat(" ", std::to_string(Level())));
    BaseMenuScreen::Open();
}

void LevelFailedScreen::RestartButton() {
    if (restartButtonPressed || _leaving) return;
    if (OstrelManager* channel = OstrelManager::instance.get()) {
        channel->OnShowAdPlaqueNoOppo(RestartInterstitial, Level());
        channel->OnHideMSG(MsgSlot);
    }
    restartButtonPressed = true;
    _leaving = true;
    // The level counter is unchanged, so the same level loads again.
    if (_contentLoader) _contentLoader->LoadNextLevel();
}

void LevelFailedScreen::PassButton() {
    OstrelManager* channel = OstrelManager::instance.get();
    if (_leaving || !channel) return;
    channel->OnHideMSG(MsgSlot);
    const uint32_t opening = _opening;
    Ref<LevelFailedScreen> self = this;
    channel->OnShowAd(PassVideo, [self, opening] {
        if (self) self->Pass(opening);
    });
}

void LevelFailedScreen::Pass(uint32_t opening) {
    if (opening != _opening || _leaving) {
        Log::Warning("LevelFailedScreen: a skip video completed after the screen moved on; ignored");
        return;
    }
    _leaving = true;
    if (_gameSaveManager) _gameSaveManager->IncreaseLevel();
    if (_contentLoader) _contentLoader->LoadNextLevel();
}

void LevelFailedScreen::Reset() {
    restartButtonPressed = false;
    _leaving = false;
    ++_opening;
    Close();
}

}  // namespace zb
