/*
 * Builds the settings button, its panel and two popups in code, and keeps the music and vibration
 * switches in step with the stored preferences. Build creates the widgets and wires most clicks,
 * Inject supplies the sound and interface services, Awake fills in default preferences and loads
 * the page addresses, and Start applies the stored choices. The preferences are the only store of
 * the two switches: a toggle writes its flag, then reads it back to drive the sound or haptics and
 * the off mark. Each popup pairs a fading backdrop with a scaling panel, and the two are always
 * played and hidden together.
 */
#include "src/ui/SettingsList.h"

#include "engine/assets/AssetLoader.h"
#include "engine/channel/ChannelLinks.h"
#include "engine/haptics/Haptics.h"
#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/feedback/AudioSourceManager.h"
#include "src/save/PrefKeys.h"
#include "src/ui/UIFacade.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/UiChannelButton.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

using Click = std::function<void()>;

// Puts the scale animator on the object itself, growing from `from`, which is zero unless given.
// Callers keep the returned animator, since opening and closing work through its Play and Hide.
UIScale& PopIn(GameObject& go, Vec3 from = {0, 0, 0}) {
    auto& scale = go.AddComponent<UIScale>();
    scale.useThisTransform = true;
    scale.scaleFrom = from;
    return scale;
}

// A full-screen dimmer that fades with its UIFade and, while it catches taps, closes its popup.
Image& Backdrop(UiFactory& ui, Transform& parent, const std::string& name, UIFade*& fade) {
    Image& dim =
        ui.Picture(name, parent, UiFactory::kCentre, {}, {}, IconSprites::kWhite, ui.theme().backdrop);
    dim.rectTransform().Stretch(-400);  // past the edges of any phone shape
    dim.gameObject().AddComponent<CanvasGroup>();
    // Handed back through the parameter because the return value is the image, and the popup needs
    // both: the fade to play and the image to switch its raycastTarget.
    fade = &dim.gameObject().AddComponent<UIFade>();
    fade->ease = Ease::OutQuad;
    fade->duration = 0.3f;
    // No listener yet: the caller adds the close handler of its own popup.
    dim.gameObject().AddComponent<Button>();
    return dim;
}

// The round toggle of one setting, with its off mark; returns the mark.
GameObject& Toggle(UiFactory& ui, Transform& panel, const std::string& name, const std::string& term, float y,
                   Button*& button, UIScale*& scale) {
    const UiTheme& theme = ui.theme();
    ui.Term(name + "Label", panel, UiFactory::kTop, {-150, y}, {460, 100}, term, theme.headingSize,
            theme.text)
        .alignment = TextAlignment::MiddleLeft;
    button = &ui.IconButton(name + "Toggle", panel, UiFactory::kTop, {250, y}, 150, theme.accent,
                            IconSprites::kCheck);
    scale = &PopIn(button->gameObject());
    // A child of the button with the same 150 size, so while active it covers the check mark, and
    // it scales together with the button.
    Image& off = ui.Picture("Off", button->transform(), UiFactory::kCentre, {}, {150, 150},
                            IconSprites::kCircle, theme.off);
    ui.Picture("Cross", off.transform(), UiFactory::kCentre, {}, {84, 84}, IconSprites::kCross);
    // Start sets the real state from the preferences.
    off.gameObject().SetActive(false);
    return off.gameObject();
}

Image& PopupPanel(UiFactory& ui, Transform& parent, const std::string& name, const std::string& titleTerm,
                  Vec2 size, Button*& close) {
    const UiTheme& theme = ui.theme();
    Color face = theme.panel;
    face.a = 1;  // nothing of the panel below shows through a popup
    Image& panel = ui.Panel(name, parent, UiFactory::kCentre, {0, 0}, size, face);
    // The title is 220 narrower than the panel, 110 on each side: 660 on the 880 wide settings
    // panel and 580 on the 800 wide popups.
    ui.Term("Title", panel.transform(), UiFactory::kTop, {0, -90}, {size.x - 220, 110}, titleTerm,
            theme.headingSize, theme.title);
    close = &ui.IconButton("Close", panel.transform(), UiFactory::kTopRight, {-80, -80}, 110, theme.off,
                           IconSprites::kCross);
    return panel;
}

}  // namespace

SettingsList& SettingsList::Build(UiFactory& ui, Transform& parent) {
    const UiTheme& theme = ui.theme();
    RectTransform& root = ui.Fill("SettingsList", parent);
    auto& list = root.gameObject().AddComponent<SettingsList>();
    Ref<SettingsList> self = &list;
    // Turns a member function into a click handler. The handler holds a Ref and tests it at the
    // press, so a click that comes after the list is gone does nothing.
    auto call = [self](void (SettingsList::*op)()) {
        return [self, op] {
            if (self) (self.get()->*op)();
        };
    };
    Transform& r = root.transform();

    // The settings button: three bars on a round face.
    Button& settings =
        ui.IconButton("SettingsButton", r, UiFactory::kTopLeft, {110, -250}, 150, theme.button, nullptr);
    Transform& face = settings.transform();
    GameObject& bars = ui.Node("Content", face, UiFactory::kCentre, {}, {80, 70}).gameObject();
    // The bars sit at y = 24, 0 and -24. Each is 14 high, which leaves gaps of 10 and a stack of
    // 62 inside the 70 high node.
    for (int i = 0; i < 3; ++i)
        ui.Picture("Bar", bars.transform(), UiFactory::kCentre, {0, 24.0f - 24.0f * float(i)}, {76, 14},
                   IconSprites::kWhite);
    list._settingsButtonContent = &bars;

    // The panel.
    GameObject& panelRoot = ui.Fill("SettingPanel", r).gameObject();
    // The dimmer, the panel and the feedback box all hang under this one object, so switching it
    // on or off shows or hides them together.
    list.settingPanel = &panelRoot;
    Image& dim = ui.Picture("Dim", panelRoot.transform(), UiFactory::kCentre, {}, {}, IconSprites::kWhite,
                            theme.backdrop);
    dim.rectTransform().Stretch(-400);
    dim.raycastTarget = true;  // the game below takes no touches while the panel is up
    Button* close = nullptr;
    Image& panel = PopupPanel(ui, panelRoot.transform(), "Panel", "SETTINGS", {880, 1320}, close);
    close->onClick.AddListener(call(&SettingsList::CloseSettingsList));
    Transform& p = panel.transform();

    Button *music = nullptr, *vibration = nullptr;
    UIScale *musicScale = nullptr, *vibrationScale = nullptr;
    // Toggle returns the off mark, so this field is the object shown while music is off, not the
    // button.
    list._disableMusicImage = &Toggle(ui, p, "Music", "MUSIC", -270, music, musicScale);
    list._disableVibrationImage = &Toggle(ui, p, "Vibration", "VIBRATION", -450, vibration, vibrationScale);
    music->onClick.AddListener(call(&SettingsList::SwitchMusic));
    vibration->onClick.AddListener(call(&SettingsList::SwitchVibration));
    list._musicUIScale = musicScale;
    list._vibrationUIScale = vibrationScale;

    Button& language = ui.TextButton("LanguageButton", p, UiFactory::kTop, {-110, -640}, {480, 130},
                                     theme.button, "LANGUAGE", theme.bodySize);
    language.onClick.AddListener(call(&SettingsList::OpenLanguagePopupScreen));
    list._languageUIScale = &PopIn(language.gameObject());
    Button& info = ui.IconButton("InfoButton", p, UiFactory::kTop, {250, -640}, 130, theme.button, nullptr);
    ui.Label("I", info.transform(), UiFactory::kCentre, {}, {100, 100}, "i", theme.headingSize, theme.text);
    info.onClick.AddListener(call(&SettingsList::OpenInfoPopupScreen));
    list._infoPopupButtonUIScale = &PopIn(info.gameObject());

    // Only a developer build shows these.
    GameObject& debug = ui.Node("DebugButtons", p, UiFactory::kTop, {0, -800}, {800, 110}).gameObject();
    ui.TextButton("DebugButton", debug.transform(), UiFactory::kCentre, {}, {360, 100}, theme.accentDim,
                  "DEBUG", theme.smallSize, true);
    list.DebugButtons = &debug;

    // The channel's own buttons: shown per channel by the channel manager.
    auto channelButton = [&](const char* name, const char* term, Vec2 pos, Vec2 size) {
        // Returns the channel component rather than the button, because Start passes these
        // components to the channel manager. No click is wired here.
        Button& b =
            ui.TextButton(name, p, UiFactory::kTop, pos, size, theme.panelEdge, term, theme.smallSize);
        return &b.gameObject().AddComponent<UiChannelButton>();
    };
    // Two columns 390 wide centred at -205 and 205 cover -400 to -10 and 10 to 400: a gap of 20
    // between them and 40 left at each edge of the 880 panel.
    list.xyBtn = channelButton("UserAgreementButton", "USER AGREEMENT", {-205, -960}, {390, 110});
    list.ysBtn = channelButton("PrivacyButton", "PRIVACY", {205, -960}, {390, 110});
    list.fkBtn = channelButton("FeedbackButton", "FEEDBACK", {-205, -1090}, {390, 110});
    list.moreGameBtn = channelButton("MoreGamesButton", "MORE GAMES", {205, -1090}, {390, 110});
    Text& oppo = ui.Term("OppoText", p, UiFactory::kBottom, {0, 70}, {800, 70}, "OPPO_TEXT",
                         theme.smallSize * 0.8f, theme.textDim);
    list.oppoTxt = &oppo.gameObject();
    // A child of the panel's root, added after the panel, so it is drawn over it.
    Image& feedback = ui.Panel("FeedbackPanel", panelRoot.transform(), UiFactory::kCentre, {0, -100},
                               {760, 360}, theme.panel);
    ui.Term("Text", feedback.transform(), UiFactory::kCentre, {}, {680, 300}, "FEEDBACK_TEXT", theme.bodySize,
            theme.text);
    // The whole box is a button that hides itself, so a tap anywhere on it dismisses it.
    feedback.gameObject().AddComponent<Button>().onClick.AddListener(
        [fb = Ref<GameObject>(&feedback.gameObject())] {
            if (fb) fb->SetActive(false);
        });
    feedback.gameObject().SetActive(false);
    list.fkPanel = &feedback.gameObject();

    // The information popup.
    UIFade* infoFade = nullptr;
    // Both popups are placed under the list's root after the settings panel, so they are drawn
    // above it and do not depend on its being active. Within a popup the backdrop must come before
    // the panel, or it would cover the panel and take its taps.
    Image& infoDim = Backdrop(ui, r, "InfoBackdrop", infoFade);
    infoDim.gameObject().GetComponent<Button>()->onClick.AddListener(
        call(&SettingsList::CloseInfoPopupScreen));
    list._fade = infoFade;
    list._fadeImage = &infoDim;
    Button* infoClose = nullptr;
    Image& infoPanel = PopupPanel(ui, r, "InfoPopup", "INFORMATION", {800, 640}, infoClose);
    infoClose->onClick.AddListener(call(&SettingsList::CloseInfoPopupScreen));
    // The two page buttons get their click handlers in Start.
    list._privacyPolicy = &ui.TextButton("PrivacyPolicy", infoPanel.transform(), UiFactory::kTop, {0, -270},
                                         {620, 130}, theme.button, "PRIVACY POLICY", theme.bodySize);
    list._termsOfUs = &ui.TextButton("TermsOfUse", infoPanel.transform(), UiFactory::kTop, {0, -450},
                                     {620, 130}, theme.button, "TERMS OF USE", theme.bodySize);
    list._infoPopup = &PopIn(infoPanel.gameObject());

    // The language popup; its two buttons are the localisation's own controls.
    UIFade* languageFade = nullptr;
    Image& languageDim = Backdrop(ui, r, "LanguageBackdrop", languageFade);
    languageDim.gameObject().GetComponent<Button>()->onClick.AddListener(
        call(&SettingsList::CloseLanguagePopupScreen));
    list._fadeBgLanguage = languageFade;
    list._fadeImageLanguage = &languageDim;
    Button* languageClose = nullptr;
    Image& languagePanel = PopupPanel(ui, r, "LanguagePopup", "LANGUAGE", {800, 640}, languageClose);
    languageClose->onClick.AddListener(call(&SettingsList::CloseLanguagePopupScreen));
    Scene& scene = ui.scene();
    // Localization is looked up at the press, so it need not exist while the screen is being
    // built. The scene is held by reference and must outlive these buttons, while the code is
    // copied into a string. Choosing a language does not close the popup.
    auto choose = [&scene](const char* code) {
        return [&scene, lang = std::string(code)] {
            if (auto* l10n = scene.world().services().TryResolve<Localization>()) l10n->SetLanguage(lang);
        };
    };
    // Each caption is written in its own language, so players can find theirs whichever one is
    // active.
    ui.TextButton("English", languagePanel.transform(), UiFactory::kTop, {0, -270}, {620, 130}, theme.button,
                  "English", theme.bodySize, true)
        .onClick.AddListener(choose("en"));
    ui.TextButton("Chinese", languagePanel.transform(), UiFactory::kTop, {0, -450}, {620, 130}, theme.button,
                  "中文", theme.bodySize, true)
        .onClick.AddListener(choose("zh"));
    list._languagePopup = &PopIn(languagePanel.gameObject());

    // The settings button opens the panel and brings the page and language buttons in with it.
    Ref<UIScale> infoScale = list._infoPopupButtonUIScale, languageScale = list._languageUIScale;
    settings.onClick.AddListener(call(&SettingsList::SettingsButtonClick));
    // OpenSettingsList plays only the two toggles, so this second listener is what brings in the
    // other two buttons. CloseSettingsList hides all four, so without it these two would not be
    // played again at the next opening.
    settings.onClick.AddListener([infoScale, languageScale] {
        if (infoScale) infoScale->Play();
        if (languageScale) languageScale->Play();
    });
    panelRoot.SetActive(false);
    return list;
}

// Both pointers are borrowed and may be null; their users test them first.
void SettingsList::Construct(AudioSourceManager* audioSourceManager, UIFacade* uIFacade) {
    _audioSourceManager = audioSourceManager;
    _uIFacade = uIFacade;
}

// Has to run before Start, which applies the stored music choice through the audio manager.
void SettingsList::Inject(const Container& container) {
    Construct(container.TryResolve<AudioSourceManager>(), container.TryResolve<UIFacade>());
}

void SettingsList::Awake() {
    _prefs = world().services().TryResolve<Prefs>();
    if (_prefs) {
        // Both settings default to on, but only where the key is absent, so a stored 0 from an
        // earlier session is kept.
        if (!_prefs->HasKey(PrefKeys::IsMusicEnabled.key)) PrefKeys::IsMusicEnabled.Set(*_prefs, 1);
        if (!_prefs->HasKey(PrefKeys::IsVibrationEnabled.key)) PrefKeys::IsVibrationEnabled.Set(*_prefs, 1);
    }
    // The row starts hidden in every build, until something switches it on.
    Show(DebugButtons, false);
    if (auto* assets = world().services().TryResolve<AssetLoader>()) {
        std::vector<std::string> errors;
        // Errors are collected and logged, and the addresses are taken over even so. One that is
        // left empty is dealt with in OpenPage.
        ChannelLinks links = ChannelLinks::Load(assets->dataDir() / kLinksFile, &errors);
        for (const std::string& e : errors) Log::Error(e);
        privacyPolicyUrl = links.privacyPolicyUrl;
        termsOfUseUrl = links.termsOfUseUrl;
    }
}

void SettingsList::Start() {
    Ref<SettingsList> self = this;
    // The address is read from the field at the press, not copied now, so a later change to it
    // takes effect.
    if (_privacyPolicy)
        _privacyPolicy->onClick.AddListener([self] {
            if (self) self->OpenPage(self->privacyPolicyUrl);
        });
    if (_termsOfUs)
        _termsOfUs->onClick.AddListener([self] {
            if (self) self->OpenPage(self->termsOfUseUrl);
        });
    // Brings the sound into line with the stored choice at launch, before any toggle is pressed.
    if (_audioSourceManager) {
        if (isMusicEnabled())
            _audioSourceManager->MainMusicEnable();
        else
            _audioSourceManager->MainMusicDisable();
    }
    // The mark is the inverse of the flag: shown while music is off.
    Show(_disableMusicImage, !isMusicEnabled());
    ApplyVibration();
    if (_settingsButtonContent)
        _settingsButtonRotation = _settingsButtonContent->transform().localEulerAngles();
    // The manager decides which of these widgets the current channel shows. Without a manager they
    // stay as Build left them.
    if (OstrelManager* channel = OstrelManager::instance.get())
        channel->OnShowBtnByChanel(fkBtn.get(), moreGameBtn.get(), xyBtn.get(), ysBtn.get(), fkPanel.get(),
                                   oppoTxt.get());
}

// Without preferences both settings read as off and the setters do nothing, so a toggle press
// changes nothing: SwitchMusic asks for on, reads back off and disables the music again.
bool SettingsList::isMusicEnabled() const {
    return _prefs && PrefKeys::IsMusicEnabled.GetFlag(*_prefs);
}
void SettingsList::SetMusicEnabled(bool value) {
    if (_prefs) PrefKeys::IsMusicEnabled.SetFlag(*_prefs, value);
}
bool SettingsList::isVibrationEnabled() const {
    return _prefs && PrefKeys::IsVibrationEnabled.GetFlag(*_prefs);
}
void SettingsList::SetVibrationEnabled(bool value) {
    if (_prefs) PrefKeys::IsVibrationEnabled.SetFlag(*_prefs, value);
}

void SettingsList::Show(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// Passes the stored flag to the haptics and the off mark. Start and SwitchVibration both go
// through here, so the two cannot drift apart.
void SettingsList::ApplyVibration() {
    if (auto* haptics = world().services().TryResolve<Haptics>())
        haptics->SetHapticsActive(isVibrationEnabled());
    Show(_disableVibrationImage, !isVibrationEnabled());
}

// An empty address only logs a warning. Otherwise the first available opener wins: the openUrl
// callback if one is set, then the Platform service, then a plain UrlOpener.
void SettingsList::OpenPage(const std::string& url) const {
    if (url.empty()) {
        Log::Warning("settings: no address configured in " + std::string(kLinksFile));
        return;
    }
    if (openUrl) {
        openUrl(url);
    } else if (const auto* platform = world().services().TryResolve<Platform>()) {
        platform->OpenUrl(url);
    } else {
        UrlOpener().Open(url);
    }
}

void SettingsList::SettingsButtonClick() {
    OpenSettingsList();
}

void SettingsList::OpenSettingsList() {
    _isSettingsListOpen = true;
    Show(settingPanel, true);
    // Just the toggles pop in here; the information and language buttons are played by the
    // listener added in Build.
    if (_vibrationUIScale) _vibrationUIScale->Play();
    if (_musicUIScale) _musicUIScale->Play();
    if (OstrelManager* channel = OstrelManager::instance.get()) {
        // The ad widget gives way while the panel is up. CloseSettingsList undoes both calls, so
        // the "load_msg" key must stay the same in the two places.
        channel->OnHideVesk();
        channel->OnShowMSG("load_msg");
    }
}

void SettingsList::CloseSettingsList() {
    OstrelManager* channel = OstrelManager::instance.get();
    if (channel) channel->OnHideMSG("load_msg");
    Show(settingPanel, false);
    // Over another popup the main menu's ad widget stays hidden.
    if (channel && _uIFacade && _uIFacade->CheckIsOnMain()) channel->OnShowVesk();
    _isSettingsListOpen = false;
    // Loops over the addresses of the members, so the Refs are not copied, and skips the empty
    // ones.
    for (auto* scale : {&_infoPopupButtonUIScale, &_vibrationUIScale, &_musicUIScale, &_languageUIScale})
        if (*scale) (*scale)->Hide();
}

// The backdrop starts catching taps before its fade begins, so the panel below cannot be pressed
// while the popup is still growing.
void SettingsList::OpenInfoPopupScreen() {
    if (_fadeImage) _fadeImage->raycastTarget = true;
    if (_fade) _fade->Play();
    if (_infoPopup) _infoPopup->Play();
}

void SettingsList::CloseInfoPopupScreen() {
    // Switched off at once rather than after the fade. The backdrop reaches past the whole screen,
    // and left on it would go on taking the taps meant for the settings panel even when faded out.
    if (_fadeImage) _fadeImage->raycastTarget = false;
    if (_fade) _fade->Hide();
    if (_infoPopup) _infoPopup->Hide();
}

// Works as the information popup does, on its own backdrop, fade and panel.
void SettingsList::OpenLanguagePopupScreen() {
    if (_fadeImageLanguage) _fadeImageLanguage->raycastTarget = true;
    if (_fadeBgLanguage) _fadeBgLanguage->Play();
    if (_languagePopup) _languagePopup->Play();
}

void SettingsList::CloseLanguagePopupScreen() {
    // Releases the taps at once, as in CloseInfoPopupScreen.
    if (_fadeImageLanguage) _fadeImageLanguage->raycastTarget = false;
    if (_fadeBgLanguage) _fadeBgLanguage->Hide();
    if (_languagePopup) _languagePopup->Hide();
}

void SettingsList::SwitchVibration() {
    // The flag is written first because ApplyVibration reads it back from the preferences.
    SetVibrationEnabled(!isVibrationEnabled());
    ApplyVibration();
}

void SettingsList::SwitchMusic() {
    SetMusicEnabled(!isMusicEnabled());
    // Reads the flag again instead of keeping the new value, so sound and mark follow what was
    // really stored. From a stored 1 it writes 0, reads off, disables the music and shows the
    // mark.
    if (!isMusicEnabled()) {
        if (_audioSourceManager) _audioSourceManager->MainMusicDisable();
        Show(_disableMusicImage, true);
    } else {
        if (_audioSourceManager) _audioSourceManager->MainMusicEnable();
        Show(_disableMusicImage, false);
    }
}

}  // namespace zb
