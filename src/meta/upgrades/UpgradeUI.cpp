/*
 * Builds the upgrades popup and runs it: three cards that raise the hero's health, attack and
 * speed levels, and a small row that changes the speed percentage. Build creates the widgets once,
 * stores them in the screen's fields and wires the buttons to handlers such as BuyCoin and OnUp. A
 * handler changes the hero through PlayerController, and UpdateInfo then redraws the cards from
 * the hero's levels, the price tables and the coin balance, so no level or price is kept here.
 * RowOf ties a DataType to its table and widgets. Open drops the cached hero before it reads
 * anything.
 */
#include "src/meta/upgrades/UpgradeUI.h"

#include <algorithm>

#include "engine/inject/Container.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/core/GameStateManager.h"
#include "src/gameplay/player/controller/PlayerController.h"
#include "src/gameplay/player/health/PlayerHealthController.h"
#include "src/save/GameSaveManager.h"
#include "src/save/PrefKeys.h"
#include "src/save/ShopService.h"
#include "src/ui/MainMenuScreen.h"
#include "src/ui/ScreenShell.h"
#include "src/ui/UIAnimationSequence.h"
#include "src/ui/UIFacade.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelEndWidgets.h"

namespace zb {
namespace {

const Color kDim{0.02f, 0.03f, 0.10f, 0.78f};
const Color kCoinGreen = Color::FromBytes(64, 196, 92);
const Color kVideoOrange = Color::FromBytes(255, 150, 40);
const Color kCloseBlue = Color::FromBytes(56, 140, 240);

// Replaces the first "{0}" (three characters) with the value: "{0}%" and "90" give "90%". A
// pattern without the placeholder comes back unchanged and the value is dropped.
std::string Format(std::string pattern, const std::string& value) {
    if (auto at = pattern.find("{0}"); at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

// The widgets of one upgrade's card, as the screen keeps them.
struct CardWidgets {
    Text* level;
    Text* coin;
    Text* coinRv;
    Button* button;
    Button* buttonRv;
    GameObject* max;
    GameObject* tor;
    // free and paid are two looks of the same coin button; UpdateInfo shows one of them at a time.
    GameObject* free;
    GameObject* paid;
    // The card's root. Build also uses its transform as the parent of the speed percentage row.
    UIScale* pop;
};

// Creates one card centred at height y and returns pointers to the parts that change later. Both
// buttons and the "MAX" label share one spot, so the card is readable once UpdateInfo has chosen
// among them; the level and price captions start empty for the same reason.
CardWidgets BuildCard(UiFactory& ui, Transform& parent, const char* name, const char* term, const char* icon,
                      float y) {
    const UiTheme& theme = ui.theme();
    UIScale& pop =
        LevelEndWidgets::PopIn(ui, std::string(name) + "Card", parent, {0, y}, {960, 300}, {0.5f, 0.5f, 1});
    Transform& card = pop.transform();
    Image& panel = ui.Panel("Panel", card, UiFactory::kCentre, {}, {960, 300}, theme.panel);
    panel.raycastTarget = false;
    Image& disc = ui.Picture("IconBack", card, UiFactory::kCentre, {-370, 30}, {170, 170},
                             IconSprites::kCircle, LevelEndWidgets::Darker(theme.button, 0.8f));
    ui.Picture("Icon", disc.transform(), UiFactory::kCentre, {}, {110, 110}, icon);
    ui.Term("Name", card, UiFactory::kCentre, {-370, -100}, {240, 70}, term, theme.smallSize, theme.textDim)
        .wrap = false;
    Text& level =
        ui.Label("Level", card, UiFactory::kCentre, {-90, 60}, {300, 90}, "", theme.headingSize, theme.title);
    level.wrap = false;

    const Vec2 buttonAt{250, 0}, buttonSize{340, 170};
    LevelEndWidgets::Offer coin =
        LevelEndWidgets::BigButton(ui, "CoinButton", card, buttonAt, buttonSize, kCoinGreen, "", false);
    Transform& face = *coin.caption.transform().parent();
    // The paid look: a coin and the price; the free look: "FREE" on the same button.
    RectTransform& paid = ui.Node("Paid", face, UiFactory::kCentre, {}, buttonSize);
    ui.Picture("Coin", paid.transform(), UiFactory::kCentre, {-105, 0}, {80, 80}, IconSprites::kCoin);
    // Moving the caption under "Paid" lets one SetActive hide the coin and the price together. Its
    // position and size are set again below, because the price now has to fit to the right of the
    // coin.
    coin.caption.transform().SetParent(&paid.transform(), false);
    coin.caption.rectTransform().anchoredPosition = {40, 0};
    coin.caption.rectTransform().sizeDelta = {200, 110};
    Text& free =
        ui.Term("Free", face, UiFactory::kCentre, {}, {300, 110}, "FREE", theme.headingSize, theme.text);
    LevelEndWidgets::Offer video =
        LevelEndWidgets::BigButton(ui, "VideoButton", card, buttonAt, buttonSize, kVideoOrange, "", true);
    Text& max =
        ui.Term("Max", card, UiFactory::kCentre, buttonAt, {300, 110}, "MAX", theme.titleSize, theme.title);
    Image& tor = ui.Picture("TutorFinger", card, UiFactory::kCentre, {buttonAt.x + 120, -110}, {140, 140},
                            IconSprites::kFinger);
    // The finger overlaps the button: it reaches from y -180 up to -40, while the button goes down
    // to -85. As a raycast target it would take the taps in that corner.
    tor.raycastTarget = false;
    // Holders of the two buttons are popped in with the card (their own animators stay at rest).
    coin.scale.scaleFrom = {1, 1, 1};
    video.scale.scaleFrom = {1, 1, 1};
    return {&level,
            &coin.caption,
            &video.caption,
            &coin.button,
            &video.button,
            &max.gameObject(),
            &tor.gameObject(),
            &free.gameObject(),
            &paid.gameObject(),
            &pop};
}

// Touches the object when its own active flag differs from the wanted one, so repeated UpdateInfo
// calls do not activate or deactivate anything twice. An empty reference is ignored.
void Show(const Ref<GameObject>& go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
void Show(const Ref<Button>& b, bool shown) {
    if (b) Show(Ref<GameObject>(&b->gameObject()), shown);
}

}  // namespace

// The table and the screen fields of one upgrade. The members point at the screen's Ref fields,
// not at the widgets, so a reader has to test the Ref itself before using it. A Row is valid as
// long as the screen and the hero it was made from.
struct UpgradeUI::Row {
    const UpgradeData* table = nullptr;
    Ref<Text>* level;
    Ref<Text>* coin;
    Ref<Text>* coinRv;
    Ref<Button>* button;
    Ref<Button>* buttonRv;
    Ref<GameObject>* max;
    Ref<GameObject>* tor;
    Ref<GameObject>* free;
    Ref<GameObject>* paid;
};

// Widgets are created first, then copied into the screen's fields, then wired, then listed in the
// open and close sequences. The shell supplies the object, the faded content and the sequence
// component.
UpgradeUI& UpgradeUI::Build(UiFactory& ui, Transform& parent) {
    const UiTheme& theme = ui.theme();
    ScreenShell shell = ScreenShell::Build(ui, parent, "UpgradeUI");
    auto& screen = shell.object.AddComponent<UpgradeUI>();
    Transform& c = shell.content.transform();
    LevelEndWidgets::Backdrop(ui, c, kDim);

    UIScale& header = LevelEndWidgets::PopIn(ui, "Header", c, {0, 700}, {820, 200}, {0.4f, 0.4f, 1});
    Text& title = LevelEndWidgets::Ribbon(ui, "Ribbon", header.transform(), {}, theme.accent, 96);
    title.gameObject().AddComponent<LocalizedText>().term = "UPGRADES";

    // The cards are 300 high and 340 apart (380, 40, -300), which leaves a gap of 40 between them.
    CardWidgets hp = BuildCard(ui, c, "Hp", "HEALTH", IconSprites::kStar, 380);
    CardWidgets attack = BuildCard(ui, c, "Attack", "ATTACK", IconSprites::kCross, 40);
    CardWidgets speed = BuildCard(ui, c, "Speed", "SPEED", IconSprites::kArrowRight, -300);
    // Copies one card into the matching fields. The parameters are plain references of repeated
    // types, so a swapped argument would still compile; keep the order the same in all three
    // calls. MF receives the free look and FF the paid look.
    auto keep = [](const CardWidgets& w, Ref<Text>& lv, Ref<Text>& coin, Ref<Text>& coinRv, Ref<Button>& btn,
                   Ref<Button>& btnRv, Ref<GameObject>& max, Ref<GameObject>& tor, Ref<GameObject>& mf,
                   Ref<GameObject>& ff) {
        lv = w.level, coin = w.coin, coinRv = w.coinRv, btn = w.button, btnRv = w.buttonRv;
        max = w.max, tor = w.tor, mf = w.free, ff = w.paid;
    };
    keep(hp, screen.hpLv, screen.hpCoin, screen.hpCoinRv, screen.hpBtn, screen.hpBtnRv, screen.hpMax,
         screen.hpTor, screen.hpMF, screen.hpFF);
    keep(attack, screen.attackLv, screen.attackCoin, screen.attackCoinRv, screen.attackBtn,
         screen.attackBtnRv, screen.attackMax, screen.attackTor, screen.attackMF, screen.attckFF);
    keep(speed, screen.speedLv, screen.speedCoin, screen.speedCoinRv, screen.speedBtn, screen.speedBtnRv,
         screen.speedMax, screen.speedTor, screen.speedMF, screen.speedFF);

    // The speed percentage sits under the speed level: down, "{0}%", up.
    Transform& speedCard = speed.pop->transform();
    Button& down = ui.IconButton("SpeedDown", speedCard, UiFactory::kCentre, {-200, -60}, 90, theme.button,
                                 IconSprites::kArrowLeft);
    Text& rate = ui.Label("SpeedRate", speedCard, UiFactory::kCentre, {-90, -60}, {140, 80}, "100%",
                          theme.bodySize, theme.text);
    rate.wrap = false;
    Button& up = ui.IconButton("SpeedUp", speedCard, UiFactory::kCentre, {20, -60}, 90, theme.button,
                               IconSprites::kArrowRight);
    screen.speedDownBtn = &down;
    screen.speedUpBtn = &up;
    screen.speedRateTxt = &rate;

    LevelEndWidgets::Offer close = LevelEndWidgets::BigButton(ui, "CloseButton", c, {0, -660}, {560, 170},
                                                              kCloseBlue, "CONTINUE", false);
    screen.closeBtn = &close.button;

    // Wired once for the screen's whole life: an opening never adds a second listener, so one tap
    // never buys twice.
    Ref<UpgradeUI> self = &screen;
    // Wraps a handler so that a press does nothing once the screen is gone or while it is not
    // open. The listener holds a Ref instead of a raw reference because the button keeps it for as
    // long as it lives.
    auto on = [self](Button& b, std::function<void(UpgradeUI&)> fn) {
        b.onClick.AddListener([self, fn] {
            if (self && self->Opened()) fn(*self);
        });
    };
    on(*hp.buttonRv, [](UpgradeUI& s) { s.BuyAd(DataType::HP); });
    on(*attack.buttonRv, [](UpgradeUI& s) { s.BuyAd(DataType::ATTACK); });
    on(*speed.buttonRv, [](UpgradeUI& s) { s.BuyAd(DataType::SPEED); });
    on(*hp.button, [](UpgradeUI& s) { s.BuyCoin(DataType::HP); });
    on(*attack.button, [](UpgradeUI& s) { s.BuyCoin(DataType::ATTACK); });
    on(*speed.button, [](UpgradeUI& s) { s.BuyCoin(DataType::SPEED); });
    on(up, [](UpgradeUI& s) { s.OnUp(); });
    on(down, [](UpgradeUI& s) { s.OnDown(); });
    on(close.button, [](UpgradeUI& s) { s.Close(); });

    Ref<UIFade> f = &shell.fade;
    // The sequences keep these references for later, so they must not refer to locals of this
    // function by address.
    Ref<UIScale> h = &header, a = hp.pop, b = attack.pop, s = speed.pop, cl = &close.scale;
    shell.sequence.openSequence = {
        {{PlayOf(f), PlayOf(h)}, 0.0f}, {{PlayOf(a)}, 0.08f}, {{PlayOf(b)}, 0.08f},
        {{PlayOf(s)}, 0.08f},           {{PlayOf(cl)}, 0.1f},
    };
    // Closing hides the shared fade alone. The header and cards sit inside the faded content and
    // need no step of their own.
    shell.sequence.closeSequence = {{{HideOf(f)}, 0.0f}};
    return screen;
}

// Each pointer may be null; the code here tests them before use, and the screen does not own them.
void UpgradeUI::Construct(GameSaveManager* gameSaveManager, ShopService* shopService, UIFacade* uIFacade) {
    _gameSaveManager = gameSaveManager;
    _shopService = shopService;
    _uIFacade = uIFacade;
}

void UpgradeUI::Inject(const Container& container) {
    Construct(container.TryResolve<GameSaveManager>(), container.TryResolve<ShopService>(),
              container.TryResolve<UIFacade>());
    _gameStateManager = container.TryResolve<GameStateManager>();
}

// Falls back to searching upwards from this object when injection gave no facade, and keeps what
// it finds. An unsuccessful search is repeated on the next call, so a facade added later is still
// picked up.
UIFacade* UpgradeUI::Facade() {
    if (!_uIFacade) _uIFacade = UIFacade::Above(transform());
    return _uIFacade;
}

void UpgradeUI::Update() {
#ifndef NDEBUG
    // Only where the menu is up: mid-level a health raise would fully heal the hero.
    auto* input = world().services().TryResolve<Input>();
    if (!input || !input->GetKeyDown("Space") || Opened()) return;
    // Without a state manager the game counts as being in the menu, so the key also works in a
    // scene that has none.
    const bool inMenu = !_gameStateManager || _gameStateManager->CurrentGameState() == GameState::MainMenu;
    UIFacade* facade = Facade();
    MainMenuScreen* menu = facade ? facade->MainMenuScreen() : nullptr;
    // Not under a tutorial's overlay either: only its lifted button may be pressed then.
    if (inMenu && facade && facade->CheckIsOnMain() && !(menu && menu->TutorialRunning()))
        facade->ShowUpgrade();
#endif
}

// Searches the scene while the cached reference is empty and returns null when there is no hero.
// Callers have to handle null.
PlayerController* UpgradeUI::FindController() {
    if (!controller) controller = world().FindObjectOfType<PlayerController>();
    return controller.get();
}

// Maps an upgrade to its table and fields. Without a hero the table is null but the widget
// pointers are still good.
UpgradeUI::Row UpgradeUI::RowOf(DataType t) {
    PlayerController* pc = FindController();
    switch (t) {
        case DataType::HP:
            return {pc ? &pc->upgradeHpData : nullptr,
                    &hpLv,
                    &hpCoin,
                    &hpCoinRv,
                    &hpBtn,
                    &hpBtnRv,
                    &hpMax,
                    &hpTor,
                    &hpMF,
                    &hpFF};
        case DataType::ATTACK:
            return {pc ? &pc->upgradeAttackData : nullptr,
                    &attackLv,
                    &attackCoin,
                    &attackCoinRv,
                    &attackBtn,
                    &attackBtnRv,
                    &attackMax,
                    &attackTor,
                    &attackMF,
                    &attckFF};
        case DataType::SPEED:
            return {pc ? &pc->upgradeSpeedData : nullptr,
                    &speedLv,
                    &speedCoin,
                    &speedCoinRv,
                    &speedBtn,
                    &speedBtnRv,
                    &speedMax,
                    &speedTor,
                    &speedMF,
                    &speedFF};
    }
    // Reached by a value outside the three cases. All pointers are then null, so the widget
    // pointers must not be followed; Cost gives 0 and AtMaximum gives true for such a row.
    return {};
}

// Reads the level from the hero each time. With no hero, or an unknown upgrade, it answers 1, the
// lowest level a table has.
int UpgradeUI::Level(DataType t) {
    PlayerController* pc = FindController();
    if (!pc) return 1;
    switch (t) {
        case DataType::HP:
            return pc->hpLevel();
        case DataType::ATTACK:
            return pc->attackLevel();
        case DataType::SPEED:
            return pc->speedLevel();
    }
    return 1;
}

// The price stands in the row of the level being bought: at level 1 it is the coinNum of row 2. A
// missing or empty table gives 0, which UpdateInfo would draw as free, so buying has to ask
// AtMaximum as well.
int UpgradeUI::Cost(DataType t) {
    const Row row = RowOf(t);
    return row.table && !row.table->datas.empty() ? row.table->GetData(Level(t) + 1).coinNum : 0;
}

// Levels run from 1 without a gap, so the number of rows is also the highest level: with 10 rows,
// level 9 can be raised and level 10 cannot. A missing table counts as the maximum, which blocks
// buying when there is no hero.
bool UpgradeUI::AtMaximum(DataType t) {
    const Row row = RowOf(t);
    return !row.table || Level(t) >= static_cast<int>(row.table->datas.size());
}

// Without a localisation service or a translation the term itself is shown. For LevelFormat that
// still works, since the term contains the placeholder.
std::string UpgradeUI::Translate(const std::string& term) const {
    auto* l10n = world().services().TryResolve<Localization>();
    return l10n ? l10n->TryTranslate(term).value_or(term) : term;
}

// Tests that the key exists and ignores its value. Without a preferences service the answer is
// false.
bool UpgradeUI::TutorShowed() const {
    auto* prefs = world().services().TryResolve<Prefs>();
    return prefs && prefs->HasKey(PrefKeys::IsUpgradeTutorShowed.key);
}

// Redraws the whole popup from current data, so it can be called at any time and as often as
// needed. With no hero it logs an error and leaves the widgets as they were.
void UpgradeUI::UpdateInfo() {
    PlayerController* pc = FindController();
    if (!pc) {
        Log::Error("UpgradeUI: no PlayerController in the scene; nothing to show");
        return;
    }
    constexpr DataType kOrder[] = {DataType::HP, DataType::ATTACK, DataType::SPEED};
    const std::string levelFormat = Translate(LevelFormat);
    // Without a save manager the balance counts as 0, so any upgrade with a price looks out of
    // reach.
    const double coins = _gameSaveManager ? _gameSaveManager->GetCurrency(CurrencyType::Soft) : 0.0;
    OstrelManager* channel = OstrelManager::instance.get();
    const bool videoReady = channel && channel->CheckAdReady(Video);
    const bool tutorShowed = TutorShowed();
    for (DataType t : kOrder) {
        const Row row = RowOf(t);
        const int cost = Cost(t);
        if (*row.level) (*row.level)->text = Format(levelFormat, std::to_string(Level(t)));
        if (*row.coin) (*row.coin)->text = std::to_string(cost);
        if (*row.coinRv) (*row.coinRv)->text = std::to_string(cost);
        Show(*row.free, cost == 0);
        Show(*row.paid, cost != 0);
        // The video replaces the coin button when an ad is ready and the coins fall short. With 50
        // coins and a price of 100 the video button appears; with exactly 100 coins the coin
        // button stays. With no ad ready the coin button also stays, and pressing it leads to the
        // "not enough coins" tip. A price of 0 keeps the coin button.
        const bool video = videoReady && coins < cost;
        Show(*row.buttonRv, video);
        Show(*row.button, !video);
        // Has to come after the choice above, because it overrides it: at the maximum both buttons
        // give way to the label.
        if (AtMaximum(t)) {
            Show(*row.max, true);
            Show(*row.button, false);
            Show(*row.buttonRv, false);
        } else {
            Show(*row.max, false);
        }
        Show(*row.tor, !tutorShowed);
    }
    const int rate = pc->speedRate();
    if (speedRateTxt) speedRateTxt->text = Format("{0}%", std::to_string(rate));
    // At 100 the up button stops responding and at 10 the down button does, matching the limits
    // that OnUp and OnDown clamp to.
    if (speedUpBtn) speedUpBtn->interactable = rate < SpeedRateMax;
    if (speedDownBtn) speedDownBtn->interactable = rate > SpeedRateMin;
}

// Adds one level with no payment and no check of the maximum; BuyCoin and BuyAd check it before
// they call this. It does not redraw either.
void UpgradeUI::RaiseLevel(DataType t) {
    PlayerController* pc = FindController();
    if (!pc) return;
    switch (t) {
        case DataType::HP:
            pc->SetHpLevel(pc->hpLevel() + 1);
            // Called after the level is set, so the health component acts on a hero that already
            // has the new level. Attack and speed need no such call, as they take effect with the
            // next level.
            if (auto* health = pc->gameObject().GetComponent<PlayerHealthController>()) health->AddHp();
            break;
        case DataType::ATTACK:
            pc->SetAttackLevel(pc->attackLevel() + 1);
            break;
        case DataType::SPEED:
            pc->SetSpeedLevel(pc->speedLevel() + 1);
            break;
    }
}

// Spends coins for one level. Every path ends in UpdateInfo, so the card matches the hero even
// when nothing was bought.
void UpgradeUI::BuyCoin(DataType t) {
    if (t != DataType::HP && t != DataType::ATTACK && t != DataType::SPEED) return UpdateInfo();
    if (!FindController() || AtMaximum(t) || !_gameSaveManager) return UpdateInfo();
    // Taken before the raise, because Cost depends on the current level; afterwards it would name
    // the price of the following level.
    const int cost = Cost(t);
    auto* prefs = world().services().TryResolve<Prefs>();
    // The level is stored before the coins leave: a crash in between never takes coins for nothing.
    const bool paid = _gameSaveManager->TrySpend(CurrencyType::Soft, cost, [&](GameSaveData&) {
        // This runs inside TrySpend and captures by reference, so it must not be kept and called
        // later. Flush writes the raised level out before the spending goes on.
        RaiseLevel(t);
        if (prefs) prefs->Flush();
    });
    if (paid) {
        Show(*RowOf(t).tor, false);
    } else if (OstrelManager* channel = OstrelManager::instance.get()) {
        channel->ShowTip(Translate(NotEnoughCoins));
    }
    UpdateInfo();
}

// Offers the same level for a video, with no coins involved. Without a channel there is nothing to
// play, so it just redraws.
void UpgradeUI::BuyAd(DataType t) {
    OstrelManager* channel = OstrelManager::instance.get();
    if (!channel || AtMaximum(t)) return UpdateInfo();
    // The video ends after this function has returned, so the callback holds a Ref and stops if
    // the screen has gone meanwhile.
    Ref<UpgradeUI> self = this;
    channel->OnShowAd(Video, [self, t] {
        // The level may have reached its maximum while the video played (another button, a second tap).
        if (!self || self->AtMaximum(t)) return;
        self->RaiseLevel(t);
        // Needed here because the redraw has to follow the reward, not the moment the video was
        // asked for.
        self->UpdateInfo();
    });
}

// Moves the rate by one step and clamps it, so a stored value off the grid stays in range: 95
// becomes 100, not 105.
void UpgradeUI::OnUp() {
    if (PlayerController* pc = FindController())
        pc->SetSpeedRate(std::clamp(pc->speedRate() + SpeedRateStep, SpeedRateMin, SpeedRateMax));
    UpdateInfo();
}

void UpgradeUI::OnDown() {
    if (PlayerController* pc = FindController())
        pc->SetSpeedRate(std::clamp(pc->speedRate() - SpeedRateStep, SpeedRateMin, SpeedRateMax));
    UpdateInfo();
}

void UpgradeUI::Open() {
    // FindController would otherwise keep answering with the cached hero.
    controller = nullptr;  // a new level brings a new hero
    // Runs before the base class opens the screen, so the opening animation already shows current
    // numbers and buttons.
    UpdateInfo();
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnHideVesk();
    BaseMenuScreen::Open();
}

void UpgradeUI::Close() {
    // Runs until the tutorial key is stored. A player who bought health during the first visit
    // keeps level 2 there, while attack and speed go from 1 to 2. Testing for level 1 also keeps a
    // repeat from raising anything again when the key could not be stored.
    if (!TutorShowed()) {
        if (PlayerController* pc = FindController()) {
            if (pc->hpLevel() == 1) RaiseLevel(DataType::HP);
            if (pc->attackLevel() == 1) RaiseLevel(DataType::ATTACK);
            if (pc->speedLevel() == 1) RaiseLevel(DataType::SPEED);
        }
        if (auto* prefs = world().services().TryResolve<Prefs>())
            PrefKeys::IsUpgradeTutorShowed.Set(*prefs, 1);
    }
    // Counterpart of OnHideVesk in Open; the two have to stay paired.
    if (OstrelManager* channel = OstrelManager::instance.get()) channel->OnShowVesk();
    BaseMenuScreen::Close(true);
}

}  // namespace zb
