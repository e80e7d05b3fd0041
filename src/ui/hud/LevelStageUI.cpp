/*
 * Switches a layout's three icon rows between the uncleared and cleared looks purely by activating
 * icon objects, and puts all of them back on LevelLoaded.
 */
#include "src/ui/hud/LevelStageUI.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "src/core/EventManager.h"

namespace zb {
namespace {

void Show(const std::vector<Ref<Image>>& icons, size_t i, bool shown) {
    // Rows may differ in length or hold empty references; such a slot is skipped.
    if (i < icons.size())
        if (Image* icon = icons[i].get()) icon->gameObject().SetActive(shown);
}

}  // namespace

void LevelStageUI::Awake() {
    EventManager::Subscribe(EventName::LevelLoaded, this, &LevelStageUI::ResetIcons);
}

void LevelStageUI::ResetIcons() {
    for (size_t i = 0; i < _stageIconsEnable.size(); ++i) Show(_stageIconsEnable, i, true);
    for (size_t i = 0; i < _stageIconsDisable.size(); ++i) Show(_stageIconsDisable, i, false);
    for (size_t i = 0; i < _crossIcons.size(); ++i) Show(_crossIcons, i, false);
}

void LevelStageUI::StageComplete(int i) {
    // A negative index is refused before the cast turns it into a huge size_t.
    if (i < 0) return;
    const auto at = static_cast<size_t>(i);
    Show(_stageIconsEnable, at, false);
    Show(_stageIconsDisable, at, true);
    Show(_crossIcons, at, true);
}

}  // namespace zb
