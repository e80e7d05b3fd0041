/*
 * Shows the player's place in the current group of levels as a label and a row of units. The saved
 * overall level drives everything: its remainder by the row length picks the current unit, and its
 * quotient tells which group is shown. LevelSequenceCompleted paints the kinds of a group's
 * levels, then LevelUnitCompleted paints the done and current marks over them. Awake paints the
 * kinds once; from then on LevelLoaded refreshes the strip, and a language change rewrites the
 * label alone.
 */
#include "src/ui/hud/LevelProgressController.h"

#include "src/ui/kit/LevelTitle.h"

#include <string>

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/IconSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/EventManager.h"
#include "src/save/GameSaveManager.h"
#include "src/ui/hud/HudIcons.h"
#include "src/ui/hud/LevelProgressUnit.h"
#include "src/ui/kit/UiFactory.h"

namespace zb {
namespace {

constexpr float kSpacing = 140;
constexpr float kUnit = 84;
constexpr float kKind = 58;

// How far to step back so that a level past the table reads an entry of the repeating part: 60 to
// 95 less 36, 96 to 131 less 72 and so on all give 24 to 59. From level 204 the result passes 59
// again, and LevelTypeAt wraps it.
int GroupOffset(int level) {
    if (level < 60) return 0;
    if (level < 96) return 36;
    if (level < 132) return 72;
    if (level < 168) return 108;
    return 144;
}

}  // namespace

// Two bonus kinds and three bosses repeat together after six groups, or 36 levels. The repeated
// part, entries 24 to 59, is one such round, so the turn order carries on across the seam: entry
// 59 ends a group with a pink boss and entry 24 starts one with a green boss.
std::vector<LevelType> LevelProgressController::DefaultLevelTypes() {
    const LevelType bosses[] = {LevelType::PinkBoss, LevelType::GreenBoss, LevelType::PurpleBoss};
    std::vector<LevelType> table;
    for (int group = 0; group < 10; ++group) {
        const LevelType bonus =
            group % 2 == 0 ? LevelType::BonusLevelWithCoins : LevelType::BonusLevelWithGems;
        const LevelType boss = bosses[group % 3];
        if (group == 0)
            // The first levels teach the basics: the first bonus comes only at level 5.
            table.insert(table.end(), {LevelType::BaseLevel, LevelType::BaseLevel, LevelType::BaseLevel,
                                       LevelType::BaseLevel, bonus, boss});
        else
            table.insert(table.end(), {LevelType::BaseLevel, LevelType::BaseLevel, bonus,
                                       LevelType::BaseLevel, LevelType::BaseLevel, boss});
    }
    return table;
}

LevelProgressController& LevelProgressController::Build(UiFactory& ui, Transform& parent, Vec2 anchor,
                                                        Vec2 pos) {
    World& world = ui.scene().world();
    // The units below are created by picture name, so the atlas must hold the pictures by then.
    HudIcons::Ensure(world);
    const UiTheme& theme = ui.theme();
    // For six units this is 140 * 5 + 84 + 80 = 864, which leaves 40 free on either side of the
    // row.
    const float width = kSpacing * (GroupSize - 1) + kUnit + 80;
    Image& back = ui.Panel("LevelProgress", parent, anchor, pos, {width, 190},
                           {theme.panel.r, theme.panel.g, theme.panel.b, 0.72f});
    back.raycastTarget = false;
    auto& strip = back.gameObject().AddComponent<LevelProgressController>();
    Text& label = ui.Label("LevelNumber", back.transform(), UiFactory::kTop, {0, -44}, {width - 40, 64}, "",
                           52, theme.title);
    label.wrap = false;
    strip._levelNumber = &label;
    strip._levelNotPassed = HudIcons::Get(world, HudIcons::kLevelNotPassed);
    strip._currentLevel = HudIcons::Get(world, HudIcons::kCurrentLevel);
    strip._dangerousLevel = HudIcons::Get(world, HudIcons::kDangerousLevel);
    strip._bonusLevelWithCoins = HudIcons::Get(world, HudIcons::kBonusLevelWithCoins);
    strip._bonusLevelWithGems = HudIcons::Get(world, HudIcons::kBonusLevelWithGems);
    strip._levelCompleted = HudIcons::Get(world, HudIcons::kLevelCompleted);
    strip._pinkEnemy = HudIcons::Get(world, HudIcons::kPinkEnemy);
    strip._greenEnemy = HudIcons::Get(world, HudIcons::kGreenEnemy);
    strip._purpleEnemy = HudIcons::Get(world, HudIcons::kPurpleEnemy);

    // Centres the row on the panel: six units sit at -350, -210, -70, 70, 210 and 350.
    const float first = -kSpacing * (GroupSize - 1) * 0.5f;
    for (int j = 0; j < GroupSize; ++j) {
        const std::string n = std::to_string(j);
        const Vec2 at{first + kSpacing * static_cast<float>(j), -40};
        // The line first, so the unit's picture covers its ends.
        Image* line = nullptr;
        // The last unit has no next level, so its line stays null.
        if (j + 1 < GroupSize)
            line = &ui.Picture("Line_" + n, back.transform(), UiFactory::kCentre,
                               {at.x + kSpacing * 0.5f, at.y}, {kSpacing, 10}, IconSprites::kWhite);
        Image& state = ui.Picture("Level_" + n, back.transform(), UiFactory::kCentre, at, {kUnit, kUnit},
                                  HudIcons::kLevelNotPassed);
        auto& unit = state.gameObject().AddComponent<LevelProgressUnit>();
        // Starts without a sprite and fully transparent, so a unit shows no kind icon before one
        // is set.
        Image& kind = ui.Picture("Kind", state.transform(), UiFactory::kCentre, {}, {kKind, kKind}, nullptr,
                                 Color{1, 1, 1, 0});
        unit.LineToNextLevel = line;
        unit.LevelState = &state;
        unit.LevelType = &kind;
        strip._levelProgressUnits.push_back(&unit);
    }
    return strip;
}

void LevelProgressController::Construct(GameSaveManager& gameSaveManager) {
    _gameSaveManager = &gameSaveManager;
}

void LevelProgressController::Inject(const Container& container) {
    Construct(container.Resolve<GameSaveManager>());
}

// Injection has to come first: without the save manager the strip would show the group of level 0.
// The done and current marks are not painted here but on LevelLoaded.
void LevelProgressController::Awake() {
    LevelSequenceCompleted();
    EventManager::Subscribe(EventName::LevelLoaded, this, &LevelProgressController::UpdateLevelProgressUI);
    _localization = world().services().TryResolve<Localization>();
    if (_localization)
        _languageListener = _localization->AddLanguageChangedListener([this] { WriteLevelLabel(); });
}

void LevelProgressController::OnDestroy() {
    // The table outlives the game scene: its listener must not call into a destroyed strip.
    if (_localization && _languageListener) _localization->RemoveLanguageChangedListener(_languageListener);
    // Zero stands for no listener, so a second call removes nothing.
    _languageListener = 0;
}

// The zero-based level from the save, or 0 when there is no save manager. Negative values become 0
// because callers use the remainder as an index, and in C++ -1 % 6 is -1.
int LevelProgressController::OverallLevel() const {
    const int level = _gameSaveManager ? _gameSaveManager->GameSaveData.OverallLevel : 0;
    return level < 0 ? 0 : level;
}

// Takes any index. With 60 entries, index 100 gives 24 + (100 - 24) % 36 = 28. A table of 24
// entries or fewer has no repeating part and wraps from its start; an empty table or a negative
// index gives a base level.
LevelType LevelProgressController::LevelTypeAt(int index) const {
    const int size = static_cast<int>(_levelTypes.size());
    if (size == 0 || index < 0) return LevelType::BaseLevel;
    if (index >= size) {
        const int cycle = size - RepeatFrom;
        index = cycle > 0 ? RepeatFrom + (index - RepeatFrom) % cycle : index % size;
    }
    return _levelTypes[static_cast<size_t>(index)];
}

void LevelProgressController::LevelSequenceCompleted() {
    const int g = static_cast<int>(_levelProgressUnits.size());
    if (g == 0) return;
    const int level = OverallLevel();
    // `level - p` is the first level of the group and `o` moves it back into the table. Level 62
    // with six units has p = 2 and o = 36, so the units read entries 24 to 29.
    const int p = level % g;
    const int o = GroupOffset(level);
    for (int j = 0; j < g; ++j) {
        LevelProgressUnit* unit = _levelProgressUnits[static_cast<size_t>(j)].get();
        if (!unit) continue;
        switch (LevelTypeAt(level - p - o + j)) {
            case LevelType::BaseLevel:
                unit->SetLevelUnitUI(Color::White(), &_levelNotPassed, nullptr);
                break;
            case LevelType::BonusLevelWithCoins:
                unit->SetLevelUnitUI(Color::White(), &_bonusLevelWithCoins, nullptr);
                break;
            // The three bosses share the dangerous-level picture and differ in the enemy icon on
            // top.
            case LevelType::PinkBoss:
                unit->SetLevelUnitUI(Color::White(), &_dangerousLevel, &_pinkEnemy);
                break;
            case LevelType::GreenBoss:
                unit->SetLevelUnitUI(Color::White(), &_dangerousLevel, &_greenEnemy);
                break;
            case LevelType::PurpleBoss:
                unit->SetLevelUnitUI(Color::White(), &_dangerousLevel, &_purpleEnemy);
                break;
            case LevelType::BonusLevelWithGems:
                unit->SetLevelUnitUI(Color::White(), &_bonusLevelWithGems, nullptr);
                break;
            case LevelType::BossLevel:
                break;  // no picture of its own: the unit stays as it was
        }
    }
    // Remembered so that UpdateLevelProgressUI repaints the kinds only when the group changes.
    // Level 62 is in group 10.
    _shownGroup = level / g;
}

void LevelProgressController::UpdateLevelProgressUI() {
    WriteLevelLabel();
    const int g = static_cast<int>(_levelProgressUnits.size());
    if (g == 0) return;
    const int level = OverallLevel();
    // The first level of a new group (or a step back into the one before) shows that group's
    // kinds, without the done marks of the group shown until now.
    if (level / g != _shownGroup) LevelSequenceCompleted();
    // Must follow the kinds: both set the units' pictures, so the other order would paint over the
    // marks.
    LevelUnitCompleted();
}

void LevelProgressController::LevelUnitCompleted() {
    const int g = static_cast<int>(_levelProgressUnits.size());
    if (g == 0) return;
    // Level 8 with six units gives 2: units 0 and 1 are marked done and unit 2 current. On the
    // first level of a group this is 0 and no unit is marked done.
    const int p = OverallLevel() % g;
    for (int j = 0; j < p; ++j)
        if (LevelProgressUnit* unit = _levelProgressUnits[static_cast<size_t>(j)].get())
            unit->SetLevelUnitUI(Color::Green(), &_levelCompleted);
    if (LevelProgressUnit* unit = _levelProgressUnits[static_cast<size_t>(p)].get())
        unit->SetLevelUnitUI(&_currentLevel);
}

void LevelProgressController::WriteLevelLabel() {
    // The saved level counts from 0 and the label from 1.
    if (Text* label = _levelNumber.get()) label->text = LevelTitle(_localization, OverallLevel() + 1);
}

}  // namespace zb
