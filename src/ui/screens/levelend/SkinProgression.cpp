#include "src/ui/screens/levelend/SkinProgression.h"

#include <cmath>
#include <string>

#include "engine/inject/Container.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/channel/OstrelManager.h"
#include "src/save/GameSaveManager.h"
#include "src/save/ShopService.h"
#include "src/ui/UIFade.h"
#include "src/ui/UIScale.h"
#include "src/ui/kit/LocalizedText.h"
#include "src/ui/kit/UiFactory.h"
#include "src/ui/screens/levelend/LevelCompleteRewards.h"
#include "src/ui/screens/levelend/LevelCompleteScreen.h"
#include "src/ui/screens/levelend/LevelEndIcons.h"
#include "src/ui/screens/levelend/LevelEndWidgets.h"
#include "src/ui/screens/levelend/SkinProgressItem.h"
#include "src/ui/screens/levelend/SkinProgressSequence.h"
#include "src/ui/skinpictures/SkinPictureCache.h"

namespace zb {
namespace {

constexpr float kStepDelay = 0.05f;
constexpr float kGlowDegreesPerSecond = 18;
constexpr float kItemY = 120;

const char* NewSkinTerm(SkinType type) {
    switch (type) {
        case SkinType::Weapon:
            return "NEW WEAPON:";
        case SkinType::BodyForm:
            return "NEW FORM:";
        case SkinType::Hat:
            return "NEW HAT:";
        case SkinType::Material:
            return "NEW MATERIAL:";
    }
    return "NEW WEAPON:";
}

Color SkinColor(SkinType type) {
    switch (type) {
        case SkinType::Weapon:
            return Color::FromBytes(255, 172, 64);
        case SkinType::BodyForm:
            return Color::FromBytes(110, 196, 255);
        case SkinType::Hat:
            return Color::FromBytes(255, 112, 156);
        case SkinType::Material:
            return Color::FromBytes(140, 228, 112);
    }
    return Color::White();
}

void Interactable(const Ref<Button>& button, bool on) {
    if (button) button->interactable = on;
}

SkinProgressItem& BuildItem(UiFactory& ui, Transform& parent, size_t index,
                            const SkinProgressSequence::Entry& skin) {
    const UiTheme& theme = ui.theme();
    RectTransform& node = ui.Fill("Item_" + std::to_string(index), parent);
    GameObject& go = node.gameObject();
    Transform& t = node.transform();
    ui.Term("Title", t, UiFactory::kCentre, {0, 300}, {900, 90}, NewSkinTerm(skin.type), theme.headingSize,
            theme.title)
        .wrap = false;
    RectTransform& picture = ui.Node("Picture", t, UiFactory::kCentre, {}, {420, 420});
    // The skin's own picture, filled in its colours; the type's silhouette when it has no model.
    const Sprite painted = SkinPictureCache::Picture(ui.scene(), skin.type, skin.id);
    const Sprite silhouette =
        painted.valid() ? painted
                        : LevelEndIcons::Get(ui.scene().world(), LevelEndIcons::SkinPicture(skin.type));
    Image& back = ui.Picture("Back", picture.transform(), UiFactory::kCentre, {}, {420, 420}, nullptr,
                             {0.07f, 0.08f, 0.18f, 0.92f});
    back.sprite = silhouette;
    Image& fill = ui.Picture("Fill", picture.transform(), UiFactory::kCentre, {}, {420, 420}, nullptr,
                             painted.valid() ? Color::White() : SkinColor(skin.type));
    fill.sprite = silhouette;
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Vertical;
    fill.fillOrigin = 0;
    fill.fillAmount = 0;
    auto& item = go.AddComponent<SkinProgressItem>();
    item._fill = &fill;
    item._picture = &picture.gameObject();
    item._skinData.ID = skin.id;
    item._skinData.SkinType = skin.type;
    go.SetActive(false);
    return item;
}

}  // namespace

SkinProgression& SkinProgression::Build(UiFactory& ui, Transform& parent,
                                        const SkinProgressSequence& sequence) {
    const UiTheme& theme = ui.theme();
    RectTransform& root = ui.Fill("SkinProgression", parent);
    Transform& r = root.transform();
    auto& progression = root.gameObject().AddComponent<SkinProgression>();
    progression._sequenceSource = sequence.source;

    Image& glow =
        ui.Picture("Glow", r, UiFactory::kCentre, {0, kItemY}, {920, 920}, nullptr, {1, 0.84f, 0.36f, 0.7f});
    glow.sprite = LevelEndIcons::Get(ui.scene().world(), LevelEndIcons::kBurst);
    glow.gameObject().AddComponent<CanvasGroup>();
    auto& glowFade = glow.gameObject().AddComponent<UIFade>();
    glowFade.ease = Ease::OutQuad;
    progression._glowUIFade = &glowFade;
    progression._glow = &glow.gameObject();

    UIScale& items = LevelEndWidgets::PopIn(ui, "Items", r, {0, kItemY}, {900, 700});
    progression._itemsUIScale = &items;
    for (size_t i = 0; i < sequence.skins.size(); ++i) {
        progression._skinProgressItems.push_back(&BuildItem(ui, items.transform(), i, sequence.skins[i]));
        progression._sequenceFields.push_back(i);
    }

    UIScale& percents = LevelEndWidgets::PopIn(ui, "Percents", r, {0, kItemY - 300}, {420, 150});
    progression._percentsUIScale = &percents;
    Text& text =
        ui.Label("Text", percents.transform(), UiFactory::kCentre, {}, {420, 150}, "0", 120, theme.text);
    text.wrap = false;
    progression._percents = &text;

    LevelEndWidgets::Offer get = LevelEndWidgets::BigButton(ui, "GetSkinButton", r, {0, -430}, {700, 210},
                                                            Color::FromBytes(64, 196, 92), "GET", true);
    progression._getSkinButton = &get.button;
    progression._getSkinRewardButtonUIScale = &get.scale;
    LevelEndWidgets::Offer skip =
        LevelEndWidgets::QuietButton(ui, "SkipSkinButton", r, {0, -640}, "NO THANKS");
    progression._skipSkinButton = &skip.button;
    progression._skipSkinButtonUIScale = &skip.scale;
    LevelEndWidgets::OnClick(get.button, progression, &SkinProgression::GetFreeSkinRewardButtonCall);
    LevelEndWidgets::OnClick(skip.button, progression, &SkinProgression::LoseSkinButtonCall);
    get.button.interactable = false;
    skip.button.interactable = false;
    return progression;
}

void SkinProgression::Construct(ShopService* shopService) {
    if (!shopService) return;
    std::vector<Ref<SkinProgressItem>> known;
    std::vector<size_t> fields;
    for (size_t i = 0; i < _skinProgressItems.size(); ++i) {
        SkinProgressItem* item = _skinProgressItems[i].get();
        if (!item) continue;
        const SkinData& skin = item->SkinData();
        if (const zb::SkinData* entry = shopService->GetDataByTypeAndID(skin.SkinType, skin.ID)) {
            item->_skinData = *entry;
            if (auto* title = item->gameObject().GetComponentInChildren<LocalizedText>(true))
                title->SetSuffix(" " + entry->Title);
            known.push_back(item);
            fields.push_back(_sequenceFields[i]);
        } else {
            Log::Error(_sequenceSource + ": skins[" + std::to_string(_sequenceFields[i]) + "].ID: no " +
                       SkinTypeName(skin.SkinType) + " skin with id " + std::to_string(skin.ID) +
                       " in the skin catalogue; left out");
        }
    }
    _skinProgressItems = std::move(known);
    _sequenceFields = std::move(fields);
}

void SkinProgression::Inject(const Container& container) {
    Construct(container.TryResolve<ShopService>());
}

void SkinProgression::Awake() {
    _prefs = world().services().TryResolve<Prefs>();
    if (!_prefs) {
        _ownPrefs = std::make_unique<Prefs>();
        _prefs = _ownPrefs.get();
    }
    for (const Ref<SkinProgressItem>& item : _skinProgressItems)
        if (item) item->SkinProgression = this;
}

void SkinProgression::Update() {
    if (!_glow || !_glow->activeInHierarchy()) return;
    if (auto* group = _glow->GetComponent<CanvasGroup>(); group && group->alpha <= 0) return;
    if (auto* rect = _glow->GetComponent<RectTransform>())
        rect->SetRotation(std::fmod(rect->rotation() + kGlowDegreesPerSecond * time().deltaTime, 360.0f));
}

// --- Stored progress ---

Text* SkinProgression::Percents() const {
    return _percents.get();
}

float SkinProgression::CurrentPercentValue() const {
    return static_cast<float>(_prefs ? _prefs->GetInt(PercentKey, 0) : 0);
}

void SkinProgression::SetCurrentPercentValue(float value) {
    if (_prefs) _prefs->SetInt(PercentKey, static_cast<int>(std::lround(value)));
}

int SkinProgression::CurrentItemID() const {
    return _prefs ? _prefs->GetInt(ItemKey, 0) : 0;
}

void SkinProgression::SetCurrentItemID(int id) {
    if (_prefs) _prefs->SetInt(ItemKey, id);
}

bool SkinProgression::IsAllSkinsPassed() const {
    return _prefs && _prefs->GetInt(AllPassedKey, 0) == 1;
}

void SkinProgression::SetIsAllSkinsPassed(bool passed) {
    if (_prefs) _prefs->SetInt(AllPassedKey, passed ? 1 : 0);
}

SkinProgressItem* SkinProgression::CurrentItem() const {
    const int id = CurrentItemID();
    if (id < 0 || static_cast<size_t>(id) >= _skinProgressItems.size()) return nullptr;
    return _skinProgressItems[static_cast<size_t>(id)].get();
}

zb::LevelCompleteRewards* SkinProgression::Rewards() const {
    return LevelCompleteScreen ? LevelCompleteScreen->LevelCompleteRewards() : nullptr;
}

void SkinProgression::OpenRewards() {
    if (zb::LevelCompleteRewards* rewards = Rewards()) rewards->ShowUI();
}

// --- Flow ---

void SkinProgression::CheckStateAndShowUI() {
    // Without a sequence (a data file that did not load) nothing is stored, so a fixed file
    // offers its skins again.
    if (_skinProgressItems.empty()) {
        OpenRewards();
        return;
    }
    zb::GameSaveManager* save = LevelCompleteScreen ? LevelCompleteScreen->GameSaveManager() : nullptr;
    while (!IsAllSkinsPassed()) {
        const int id = CurrentItemID();
        // An index from an edited store or a shorter sequence: past the end means all passed.
        if (id < 0) {
            SetCurrentItemID(0);
            continue;
        }
        if (static_cast<size_t>(id) >= _skinProgressItems.size()) {
            SetIsAllSkinsPassed(true);
            SetCurrentItemID(0);
            break;
        }
        const SkinData& skin = _skinProgressItems[static_cast<size_t>(id)]->SkinData();
        const SkinDataSave* saved = save ? save->GetSkinDataSaveByID(skin.ID, skin.SkinType) : nullptr;
        if (!save || (saved && saved->SkinState == SkinState::Lock)) {
            ShowItemProgress();
            return;
        }
        ChoseNextSkin();
    }
    OpenRewards();
}

void SkinProgression::ChoseNextSkin() {
    SetCurrentPercentValue(0);
    _idToUnlock = CurrentItemID();
    SetCurrentItemID(_idToUnlock + 1);
    if (static_cast<size_t>(CurrentItemID()) >= _skinProgressItems.size()) {
        SetIsAllSkinsPassed(true);
        SetCurrentItemID(0);
    }
}

void SkinProgression::ShowItemProgress() {
    StopAllRoutines();
    const int current = CurrentItemID();
    for (size_t i = 0; i < _skinProgressItems.size(); ++i)
        if (SkinProgressItem* item = _skinProgressItems[i].get())
            item->gameObject().SetActive(static_cast<int>(i) == current);
    StartRoutine(ShowItemSequence());
}

Routine SkinProgression::ShowItemSequence() {
    co_await Wait(kStepDelay);
    if (_glowUIFade) _glowUIFade->Play();
    if (_itemsUIScale) _itemsUIScale->Play();
    co_await Wait(kStepDelay);
    if (_percentsUIScale) _percentsUIScale->Play();
    co_await Wait(kStepDelay);
    if (SkinProgressItem* item = CurrentItem()) item->Fill();
}

void SkinProgression::CheckPercentsAndActivateUI() {
    if (SkinProgressItem::IsFull(CurrentPercentValue())) {
        ChoseNextSkin();
        ShowButtons();
        return;
    }
    StopAllRoutines();
    HideSkinProgression();
    OpenRewards();
}

void SkinProgression::ShowButtons() {
    if (OstrelManager* channel = OstrelManager::instance.get(); channel && _getSkinButton)
        channel->CheckAdReady(SkinVideo, &_getSkinButton->gameObject());
    StopAllRoutines();
    ++_offer;
    _offerOpen = true;
    _offerGranted = false;
    StartRoutine(ButtonsSequence());
}

Routine SkinProgression::ButtonsSequence() {
    if (_percentsUIScale) _percentsUIScale->Hide();
    Interactable(_getSkinButton, true);
    if (_getSkinRewardButtonUIScale) _getSkinRewardButtonUIScale->Play();
    co_await Wait(SkipButtonDelay);
    Interactable(_skipSkinButton, true);
    if (_skipSkinButtonUIScale) _skipSkinButtonUIScale->Play();
}

void SkinProgression::GetFreeSkinRewardButtonCall() {
    OstrelManager* channel = OstrelManager::instance.get();
    if (!_offerOpen || !channel) return;
    const uint32_t offer = _offer;
    Ref<SkinProgression> self = this;
    channel->OnShowAd(SkinVideo, [self, offer] {
        if (self) self->GrantSkin(offer);
    });
}

void SkinProgression::GrantSkin(uint32_t offer) {
    // A video of an earlier offer, or a second one for this offer, grants nothing more.
    if (offer != _offer || _offerGranted) return;
    _offerGranted = true;
    zb::GameSaveManager* save = LevelCompleteScreen ? LevelCompleteScreen->GameSaveManager() : nullptr;
    if (save && _idToUnlock >= 0 && static_cast<size_t>(_idToUnlock) < _skinProgressItems.size())
        if (SkinProgressItem* item = _skinProgressItems[static_cast<size_t>(_idToUnlock)].get())
            save->UseSkin(item->SkinData().ID, item->SkinData().SkinType);
    // Watched after the player let the skin go: the skin is theirs, the panel is already open.
    if (!_offerOpen) return;
    StopAllRoutines();
    SettleOffer();
}

void SkinProgression::LoseSkinButtonCall() {
    if (!_offerOpen) return;
    SettleOffer();
}

void SkinProgression::SettleOffer() {
    _offerOpen = false;
    HideSkinProgression();
    OpenRewards();
}

void SkinProgression::HideSkinProgression() {
    Interactable(_getSkinButton, false);
    Interactable(_skipSkinButton, false);
    if (_glowUIFade) _glowUIFade->Hide();
    for (const Ref<UIScale>* s :
         {&_itemsUIScale, &_percentsUIScale, &_getSkinRewardButtonUIScale, &_skipSkinButtonUIScale})
        if (*s) (*s)->Hide();
}

void SkinProgression::Reset() {
    StopAllRoutines();
    ++_offer;
    _offerOpen = false;
    if (_percents) _percents->text = std::to_string(static_cast<int>(CurrentPercentValue()));
    Interactable(_getSkinButton, false);
    Interactable(_skipSkinButton, false);
    if (_glowUIFade) _glowUIFade->ResetToDefault();
    for (const Ref<UIScale>* s :
         {&_itemsUIScale, &_percentsUIScale, &_getSkinRewardButtonUIScale, &_skipSkinButtonUIScale})
        if (*s) (*s)->ResetToDefault();
}

}  // namespace zb
