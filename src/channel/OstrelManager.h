#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/channel/ChannelCall.h"

namespace zb {

class ChannelBackend;
class ChannelButton;
class CoinWallet;
class GameObject;
class NullChannelBackend;
class Prefs;
struct VideoResult;

/// The game's single adapter to the channel SDK: rewarded videos, interstitials, banner and
/// slots, short tips, statistics, the channel name and remote configuration. Lives in the
/// bootstrap scene and survives scene loads; callers reach it through `instance`.
///
/// A reward is granted only inside the completion of a watched video, and at most once per
/// request however often the SDK reports completion.
class OstrelManager : public Component {
public:
    using Callback = std::function<void()>;
    /// Shows a short tip to the player (the UI draws it; tests record it).
    using TipSink = std::function<void(const std::string& tip)>;
    using CallObserver = std::function<void(const ChannelCall&)>;

    static constexpr const char* kNoVideoTip = "沒有视频广告";
    static constexpr const char* kVideoFailedTip = "打开视频失败";
    static constexpr const char* kSecondVideoTip = "获得1000资金";
    static constexpr int kSecondVideoCoins = 1000;
    static constexpr const char* kNewUserKey = "isNewUser";
    static constexpr float kGraceSeconds = 5.0f;
    static constexpr float kNewUserRecheckSeconds = 60.0f;
    static constexpr float kBannerSwapSeconds = 0.2f;

    /// The live manager; empty before the first is created and after it is destroyed.
    static Ref<OstrelManager> instance;
    /// Sees every ad and statistics call and its result (the app's --trace); empty: none.
    static void SetCallObserver(CallObserver observer);
    /// Forgets the instance and the observer (between tests).
    static void ResetStatics();

    OstrelManager();
    ~OstrelManager() override;

    /// Screen rectangle hosting the native mini-video slot.
    Ref<GameObject> m_mainHT;
    /// Screen rectangle hosting the bottom message slot.
    Ref<GameObject> m_bottomHT;
    /// Where tips go; unset: tips do nothing.
    TipSink m_tip;
    /// The game's own exit panel, shown by the back key when the SDK has no exit dialog.
    Ref<GameObject> m_exitPanel;
    /// Pays the second-video bonus (the save manager).
    CoinWallet* gameSaveManager = nullptr;

    void Consturct(CoinWallet* gameSaveManager);
    void Inject(const Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // --- Rewarded video ---
    /// Plays the video for `title`; `callback` grants the reward once it was watched. In a test
    /// channel `callback` runs at once; with no video ready the player gets a tip and nothing.
    void OnShowAd(const std::string& title, Callback callback);
    /// Shows `button` when a video for `title` is ready or the channel is a test channel.
    void CheckAdReady(const std::string& title, GameObject* button);
    /// Whether a video for `title` is ready (no test-channel override).
    bool CheckAdReady(const std::string& title);

    // --- Interstitials (the callback is never called) ---
    void OnShowAdPlaque(const std::string& title, int level, Callback callback = {});
    /// As OnShowAdPlaque, except that on "oppo" nothing is shown.
    void OnShowAdPlaqueNoOppo(const std::string& title, int level, Callback callback = {});
    /// As OnShowAdPlaque, but only on "oppo".
    void OnShowAdPlaqueOppo(const std::string& title, int level, Callback callback = {});

    // --- Banner and slots ---
    void ShowAdBanner();
    void HideAdBanner();
    /// Shows the main-menu mini-video slot (outside test channels).
    void OnShowVesk();
    /// Hides the mini-video slot (in every channel).
    void OnHideVesk();
    /// Shows the bottom message slot in place of the banner (outside test channels).
    void OnShowMSG(const std::string& title);
    /// Hides the message slot `title` and brings the banner back.
    void OnHideMSG(const std::string& title);

    void ShowTip(const std::string& tip);

    // --- Statistics (levels as shown to the player, OverallLevel + 1) ---
    void OnTjCustom(const std::string& eventId);
    void OnTjCustom(const std::string& eventId, const std::string& key, const std::string& value);
    void OnTjStartLevel(int level);
    void OnTjLevelFail(int level);
    void OnTjStartWin(int level);

    // --- Channel ---
    /// Whether the SDK's channel name is `channel`.
    bool GetChannel(const std::string& channel);
    /// Whether this is a test channel ("sucai" or "common").
    bool GetChannel();
    std::string ChannelName();
    /// Shows, hides and wires the settings panel's channel buttons; any may be null.
    void OnShowBtnByChanel(ChannelButton* fkBtn, ChannelButton* moreGameBtn, ChannelButton* yhBtn,
                           ChannelButton* ysBtn, GameObject* fkPanel, GameObject* oppoText);

    // --- New-user grace period ---
    bool IsNewUser();
    void StartGetNewUser();
    void SetNewUser();

    // --- Remote configuration ---
    /// Fetches the configuration and passes the text of `key` to `callBack` (empty when the key
    /// is unknown). A failed fetch calls nothing.
    void GetServerConfig(const std::string& key, std::function<void(const std::string& value)> callBack);

    // --- Store ---
    /// The back key: closes the game's exit panel when it is up; else the SDK's exit dialog when it
    /// has one, else the game's exit panel.
    void OnBackKey();
    void QuitGame();

    /// The bound SDK backend, or one that has nothing to offer when none is bound.
    ChannelBackend& backend();

private:
    void ShowPlaque(const char* operation, const std::string& title, int level);
    void OnVideoDone(const std::string& title, const Callback& callback, const VideoResult& result);
    Prefs* prefs();
    Routine GraceRoutine();
    Routine NewUserRecheckRoutine();
    Routine BannerSwapRoutine();
    static void Notify(const char* operation, const std::string& title, const std::string& result);

    std::unique_ptr<NullChannelBackend> _noSdk;
    RoutineHandle _bannerSwap;
    bool _warnedNoPrefs = false;
};

}  // namespace zb
