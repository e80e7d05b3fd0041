/*
 * Adapts the game's advertising, statistics, store and configuration calls to whichever channel
 * backend is bound. Requests go out through backend(), and Update pumps the backend so that
 * completions come back on the main loop. The channel name steers most decisions: test channels
 * grant rewards without a video and show no interstitials or slots, and some calls depend on one
 * named channel. A saved new-user flag also holds interstitials back until the grace routine
 * clears it. Ad and statistics calls report their outcome to one process-wide observer.
 */
#include "src/channel/OstrelManager.h"

#include "engine/channel/ChannelBackend.h"
#include "engine/channel/NullChannelBackend.h"
#include "engine/inject/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "src/channel/ChannelButton.h"
#include "src/channel/CoinWallet.h"

namespace zb {
namespace {

OstrelManager::CallObserver g_observer;

std::string ResultOf(const VideoResult& r) {
    return r.code == 0 ? "ok" : "failed:" + std::to_string(r.code);
}

}  // namespace

Ref<OstrelManager> OstrelManager::instance;

void OstrelManager::SetCallObserver(CallObserver observer) {
    g_observer = std::move(observer);
}

void OstrelManager::ResetStatics() {
    instance.reset();
    g_observer = nullptr;
}

void OstrelManager::Notify(const char* operation, const std::string& title, const std::string& result) {
    if (g_observer) g_observer(ChannelCall{operation, title, result});
}

OstrelManager::OstrelManager() : _noSdk(std::make_unique<NullChannelBackend>()) {}
// Defined here because the unique_ptr needs the complete NullChannelBackend type to delete it, and
// the header only declares that type.
OstrelManager::~OstrelManager() = default;

void OstrelManager::Consturct(CoinWallet* gameSaveManager_) {
    gameSaveManager = gameSaveManager_;
}

void OstrelManager::Inject(const Container& container) {
    Consturct(container.TryResolve<CoinWallet>());
}

void OstrelManager::Awake() {
    // The early return keeps a second manager from replacing instance or being carried across
    // scenes.
    if (instance && instance.get() != this) {
        // The bootstrap scene was loaded again: the first manager stays.
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    GameObject* root = &gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    world().DontDestroyOnLoad(*root);
}

void OstrelManager::Start() {
    // A surplus manager must not send the loading event again or start a second grace countdown.
    if (instance.get() != this) return;
    OnTjCustom("app_loading_show");
    StartRoutine(GraceRoutine());
}

void OstrelManager::Update() {
    if (instance.get() != this) return;
    // Completions are delivered here, on the main loop, in real time (videos play on a paused game).
    backend().Pump(time().unscaledTime);
    if (const Input* input = world().services().TryResolve<Input>(); input && input->backPressed())
        OnBackKey();
}

ChannelBackend& OstrelManager::backend() {
    // Looked up on every call rather than cached, so a backend bound after this component was
    // created is picked up.
    if (ChannelBackend* b = world().services().TryResolve<ChannelBackend>()) return *b;
    return *_noSdk;
}

Prefs* OstrelManager::prefs() {
    Prefs* p = world().services().TryResolve<Prefs>();
    // Warns once only, as the new-user check comes through here again and again.
    if (!p && !_warnedNoPrefs) {
        _warnedNoPrefs = true;
        Log::Warning("channel: no preference store bound; the player counts as a new user");
    }
    return p;
}

// --- Rewarded video ---

void OstrelManager::OnShowAd(const std::string& title, Callback callback) {
    // Test channels never reach the backend: the reward runs synchronously, before this method
    // returns.
    if (GetChannel()) {
        Notify("OnShowAd", title, "test_channel_granted");
        if (callback) callback();
        return;
    }
    // The callback is dropped here without being called, so a caller must not wait for it to learn
    // that no video was available.
    if (!backend().IsVideoReady(title)) {
        Notify("OnShowAd", title, "no_video");
        ShowTip(kNoVideoTip);
        return;
    }
    OnTjCustom("ad_video_ready", "ad_pos", title);
    Notify("OnShowAd", title, "requested");

    // One request, one reward: an SDK that reports the same video twice is ignored the second time.
    auto completed = std::make_shared<bool>(false);
    // The backend may hold the completion longer than this object lives; the Ref turns empty on
    // destruction, where a raw this would dangle.
    Ref<OstrelManager> self(this);
    backend().PlayVideo(
        title, [self, completed, title, callback = std::move(callback)](const VideoResult& result) {
            // The flag is held through a shared_ptr because copies of a std::function copy its
            // captures; every copy must see the same flag. It is set before any reward code runs,
            // so a repeat report from inside the callback is ignored as well.
            if (*completed) {
                Log::Warning("channel: video \"" + title + "\" reported done again; ignored");
                Notify("VideoDone", title, "duplicate_ignored");
                return;
            }
            *completed = true;
            if (!self) {
                Log::Warning("channel: video \"" + title + "\" finished after the channel manager was gone");
                Notify("VideoDone", title, "manager_gone");
                return;
            }
            self->OnVideoDone(title, callback, result);
        });
}

// Settles one finished video, called at most once per request by the completion in OnShowAd. The
// normal reward comes first and the second-video bonus is added on top of it.
void OstrelManager::OnVideoDone(const std::string& title, const Callback& callback,
                                const VideoResult& result) {
    // A request made without a callback has nothing to grant, so it ends here even when the video
    // succeeded, and no bonus is paid either.
    if (result.code != VideoResult::kSuccess || !callback) {
        Notify("VideoDone", title, result.code != 0 ? ResultOf(result) : "no_callback");
        ShowTip(kVideoFailedTip);
        return;
    }
    Notify("VideoDone", title, "granted");
    callback();
    if (!result.watchedAgain) return;
    if (!gameSaveManager) {
        Log::Error("channel: second video watched but no save manager to pay it");
        return;
    }
    // A player who watched again gets the callback's reward plus 1000 coins; one who watched once
    // gets the callback's reward alone.
    gameSaveManager->AddCoins(kSecondVideoCoins);
    Notify("VideoDone", title, "second_video_coins");
    ShowTip(kSecondVideoTip);
}

void OstrelManager::CheckAdReady(const std::string& title, GameObject* button) {
    if (!button) return;
    // Test channels show the button even with no video ready, matching OnShowAd, which grants
    // there without one.
    button->SetActive(backend().IsVideoReady(title) || GetChannel());
}

bool OstrelManager::CheckAdReady(const std::string& title) {
    return backend().IsVideoReady(title);
}

// --- Interstitials ---

void OstrelManager::ShowPlaque(const char* operation, const std::string& title, int level) {
    // The checks run in a fixed order and the first that applies names the result: a new user in a
    // test channel is traced as "test_channel", not "new_user". Only a call that passes all three
    // reaches the backend.
    if (GetChannel()) return Notify(operation, title, "test_channel");
    if (!backend().IsAllowedAtLevel(title, level)) return Notify(operation, title, "not_allowed");
    if (IsNewUser()) return Notify(operation, title, "new_user");
    backend().ShowInterstitial(title);
    Notify(operation, title, "shown");
}

void OstrelManager::OnShowAdPlaque(const std::string& title, int level, Callback) {
    ShowPlaque("OnShowAdPlaque", title, level);
}

void OstrelManager::OnShowAdPlaqueNoOppo(const std::string& title, int level, Callback) {
    // Tested before the shared checks, so on "oppo" the result is "oppo_blocked" whatever the
    // level or user.
    if (GetChannel("oppo")) {
        Log::Info("oppo插屏页面打开主动弹出");  // a diagnostic, not a failure
        Notify("OnShowAdPlaqueNoOppo", title, "oppo_blocked");
        return;
    }
    ShowPlaque("OnShowAdPlaqueNoOppo", title, level);
}

void OstrelManager::OnShowAdPlaqueOppo(const std::string& title, int level, Callback) {
    if (!GetChannel("oppo")) return Notify("OnShowAdPlaqueOppo", title, "not_oppo");
    ShowPlaque("OnShowAdPlaqueOppo", title, level);
}

// --- Banner and slots ---

void OstrelManager::ShowAdBanner() {
    // Unlike hiding, showing does nothing in test channels and leaves no trace there.
    if (GetChannel()) return;
    backend().OpenSlot("banner");
    Notify("ShowAdBanner", "banner", "open");
}

void OstrelManager::HideAdBanner() {
    backend().CloseSlot("banner");
    Notify("HideAdBanner", "banner", "closed");
}

void OstrelManager::OnShowVesk() {
    if (GetChannel()) return;
    if (m_mainHT) m_mainHT->SetActive(true);
    // The host rectangle is activated first, so it is already up when the backend is asked to fill
    // it.
    backend().FillRect("mini_video", /*whenReady=*/true);
    Notify("OnShowVesk", "mini_video", "open");
}

void OstrelManager::OnHideVesk() {
    if (m_mainHT) m_mainHT->SetActive(false);
    backend().CloseSlot("mini_video");
    Notify("OnHideVesk", "mini_video", "closed");
}

void OstrelManager::OnShowMSG(const std::string& title) {
    if (GetChannel()) return;
    if (m_bottomHT) m_bottomHT->SetActive(true);
    backend().FillRect("load_msg", /*whenReady=*/false);
    Notify("OnShowMSG", title, "open");
    // Restarts the countdown: two calls 0.1 s apart leave one pending swap, which closes the
    // banner 0.2 s after the second call.
    StopRoutine(_bannerSwap);
    _bannerSwap = StartRoutine(BannerSwapRoutine());
}

void OstrelManager::OnHideMSG(const std::string& title) {
    // A swap still pending would close the banner this call brings back.
    StopRoutine(_bannerSwap);
    _bannerSwap = {};
    if (m_bottomHT) m_bottomHT->SetActive(false);
    // Goes through the test-channel check, so no banner appears there even though the rest of this
    // method runs.
    ShowAdBanner();
    backend().CloseSlot(title);
    Notify("OnHideMSG", title, "closed");
}

Routine OstrelManager::BannerSwapRoutine() {
    // Real time: the exit panel shows the message slot on a paused game.
    co_await WaitRealtime(kBannerSwapSeconds);
    // The wait is over, so the handle is cleared and a later show or hide has no finished routine
    // to stop.
    _bannerSwap = {};
    HideAdBanner();
}

void OstrelManager::ShowTip(const std::string& tip) {
    // The observer is told even when no sink is set, so a tip the player never saw still shows up
    // in a trace.
    Notify("ShowTip", tip, m_tip ? "shown" : "no_tip_sink");
    if (m_tip) m_tip(tip);
}

// --- Statistics ---

void OstrelManager::OnTjCustom(const std::string& eventId) {
    backend().SendStat(StatEvent{StatEvent::Kind::Custom, eventId, {}, {}, {}});
    Notify("OnTjCustom", eventId, "sent");
}

void OstrelManager::OnTjCustom(const std::string& eventId, const std::string& key, const std::string& value) {
    backend().SendStat(StatEvent{StatEvent::Kind::Custom, eventId, {{key, value}}, {}, {}});
    Notify("OnTjCustom", eventId, key + "=" + value);
}

void OstrelManager::OnTjStartLevel(int level) {
    backend().SendStat(StatEvent{StatEvent::Kind::LevelStart, {}, {}, std::to_string(level), {}});
    Notify("OnTjStartLevel", std::to_string(level), "sent");
}

void OstrelManager::OnTjLevelFail(int level) {
    backend().SendStat(StatEvent{StatEvent::Kind::LevelFail, {}, {}, std::to_string(level), ""});
    Notify("OnTjLevelFail", std::to_string(level), "sent");
}

void OstrelManager::OnTjStartWin(int level) {
    backend().SendStat(StatEvent{StatEvent::Kind::LevelFinish, {}, {}, std::to_string(level), ""});
    Notify("OnTjStartWin", std::to_string(level), "sent");
}

// --- Channel ---

std::string OstrelManager::ChannelName() {
    return backend().ChannelName();
}

bool OstrelManager::GetChannel(const std::string& channel) {
    return ChannelName() == channel;
}

bool OstrelManager::GetChannel() {
    std::string name = ChannelName();
    // The match is exact and case-sensitive. Rewards are free wherever this returns true, so
    // adding a name here gives away every video reward on that channel.
    return name == "sucai" || name == "common";
}

void OstrelManager::OnShowBtnByChanel(ChannelButton* fkBtn, ChannelButton* moreGameBtn, ChannelButton* yhBtn,
                                      ChannelButton* ysBtn, GameObject* fkPanel, GameObject* oppoText) {
    // The handlers can outlive this manager and the panel, so they capture Refs and do nothing
    // once the target is gone.
    Ref<OstrelManager> self(this);
    if (fkBtn) {
        // On "vivo" this button is shown and the more-games button hidden; on "oppo" it is the
        // reverse, provided the SDK has an exit dialog. Handlers are set even on hidden buttons.
        fkBtn->SetShown(GetChannel("vivo"));
        Ref<GameObject> panel(fkPanel);
        fkBtn->ReplaceClickHandlers([panel] {
            if (panel) panel->SetActive(true);
        });
    }
    if (moreGameBtn) {
        moreGameBtn->SetShown(GetChannel("oppo") && backend().HasExitDialog());
        moreGameBtn->ReplaceClickHandlers([self] {
            if (self) self->backend().OpenMoreGames();
        });
    }
    if (oppoText) oppoText->SetActive(GetChannel("oppo"));
    if (yhBtn)
        yhBtn->ReplaceClickHandlers([self] {
            if (self) self->backend().OpenUserAgreement();
        });
    if (ysBtn)
        ysBtn->ReplaceClickHandlers([self] {
            if (self) self->backend().OpenPrivacyPolicy();
        });
}

// --- New-user grace period ---

bool OstrelManager::IsNewUser() {
    Prefs* p = prefs();
    // A missing key reads as 1, so a first launch counts as new until the grace routine stores 0;
    // later launches read that 0 from the start. With no store the answer stays true, which keeps
    // interstitials off for the whole session.
    return !p || p->GetInt(kNewUserKey, 1) == 1;
}

Routine OstrelManager::GraceRoutine() {
    co_await Wait(kGraceSeconds);
    StartGetNewUser();
}

void OstrelManager::StartGetNewUser() {
    // Ends the grace period: from this write on, ShowPlaque no longer stops at the new-user check.
    if (Prefs* p = prefs()) p->SetInt(kNewUserKey, 0);
    StartRoutine(NewUserRecheckRoutine());
}

Routine OstrelManager::NewUserRecheckRoutine() {
    co_await Wait(kNewUserRecheckSeconds);
    SetNewUser();
}

void OstrelManager::SetNewUser() {
    if (Prefs* p = prefs()) p->SetInt(kNewUserKey, 0);
    Log::Info("已经不是新用户");  // a diagnostic, not a failure
}

// --- Remote configuration ---

void OstrelManager::GetServerConfig(const std::string& key,
                                    std::function<void(const std::string&)> callBack) {
    Ref<OstrelManager> self(this);
    backend().FetchConfig([self, key, callBack = std::move(callBack)](bool ok) {
        // The fetch may finish after the manager is gone; the callback is then dropped, as it is
        // after a failed fetch.
        if (!ok || !self || !callBack) return;
        // An unknown key arrives as an empty string, so the receiver cannot tell it from a key
        // whose value is empty.
        callBack(self->backend().ConfigValue(key).value_or(std::string()));
    });
}

// --- Store ---

void OstrelManager::OnBackKey() {
    // A second back key while the game's panel is up answers "no".
    if (m_exitPanel && m_exitPanel->activeSelf()) {
        // Checked before the SDK dialog, so a panel already open is closed and no second prompt is
        // stacked on it.
        m_exitPanel->SetActive(false);
        return;
    }
    if (backend().HasExitDialog()) {
        backend().OpenExitDialog();
        return;
    }
    // With neither an SDK dialog nor a panel assigned, the back key does nothing.
    if (m_exitPanel) m_exitPanel->SetActive(true);
}

void OstrelManager::QuitGame() {
    backend().QuitGame();
}

}  // namespace zb
