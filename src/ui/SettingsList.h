#pragma once
#include <functional>
#include <string>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class AudioSourceManager;
class Button;
class Image;
class Prefs;
class UIFacade;
class UIFade;
class UIScale;
class UiChannelButton;
class UiFactory;

/// The settings panel behind the settings button: music and vibration toggles (kept in the
/// preferences "isMusicEnabled" and "isVibrationEnabled", 1 = on), the information popup with
/// the privacy-policy and terms-of-use pages, the language popup, and the channel's buttons.
class SettingsList : public Component {
public:
    static constexpr const char* kLinksFile = "channel/links.json";

    Ref<GameObject> _settingsButtonContent;
    Ref<UIScale> _infoPopupButtonUIScale, _vibrationUIScale, _musicUIScale, _languageUIScale;
    Ref<GameObject> _disableVibrationImage, _disableMusicImage;
    Ref<UIFade> _fade;
    Ref<Image> _fadeImage;
    Ref<UIScale> _infoPopup;
    Ref<Button> _privacyPolicy, _termsOfUs;
    Ref<UIFade> _fadeBgLanguage;
    Ref<Image> _fadeImageLanguage;
    Ref<UIScale> _languagePopup;
    Ref<GameObject> DebugButtons;
    Ref<GameObject> settingPanel;
    Ref<GameObject> oppoTxt, fkPanel;
    Ref<UiChannelButton> xyBtn, ysBtn, fkBtn, moreGameBtn;

    /// Opens a web address with an argument vector (never a shell). Empty: the platform's
    /// opener, or the system launcher when no platform is bound.
    std::function<bool(const std::string& url)> openUrl;
    /// The two pages, read from data/channel/links.json at Awake.
    std::string privacyPolicyUrl, termsOfUseUrl;

    /// Builds the settings button and the (hidden) panel and popups under `parent`.
    static SettingsList& Build(UiFactory& ui, Transform& parent);

    void Construct(AudioSourceManager* audioSourceManager, UIFacade* uIFacade);
    void Inject(const Container& container) override;
    /// Creates both preferences with 1 when absent, hides the debug buttons, reads the pages.
    void Awake() override;
    /// Wires the page buttons, applies both settings, asks the channel for its buttons.
    void Start() override;

    bool isMusicEnabled() const;
    void SetMusicEnabled(bool value);
    bool isVibrationEnabled() const;
    void SetVibrationEnabled(bool value);
    bool isSettingsListOpen() const { return _isSettingsListOpen; }
    Vec3 settingsButtonRotation() const { return _settingsButtonRotation; }

    void SettingsButtonClick();
    void OpenSettingsList();
    void CloseSettingsList();
    void OpenInfoPopupScreen();
    void CloseInfoPopupScreen();
    void OpenLanguagePopupScreen();
    void CloseLanguagePopupScreen();
    void SwitchVibration();
    void SwitchMusic();

private:
    void OpenPage(const std::string& url) const;
    void ApplyVibration();
    static void Show(const Ref<GameObject>& go, bool shown);

    AudioSourceManager* _audioSourceManager = nullptr;
    UIFacade* _uIFacade = nullptr;
    Prefs* _prefs = nullptr;
    Vec3 _settingsButtonRotation{};
    bool _isSettingsListOpen = false;
};

}  // namespace zb
