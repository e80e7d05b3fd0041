#pragma once
#include <cstdint>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/enemies/KillComboSeam.h"
#include "src/ui/praise/LanguageListener.h"
#include "src/ui/praise/PraiseBadge.h"

namespace zb {

class GameplayScreen;
class Localization;
class Text;
class UiFactory;

/// The kill combo badge of the gameplay screen: "COMBO x3" for kills that follow each other
/// within DelayToReset seconds of game time; it goes away when that time passes without a kill.
class ComboText : public Component, public KillComboSeam {
public:
    static constexpr const char* ComboTerm = "COMBO";

    Ref<GameObject> combo;      ///< the badge
    Ref<Text> comboText;        ///< its caption
    float DelayToReset = 2.0f;  ///< scaled seconds
    int32_t comboCount = 0;

    /// Builds the badge under the screen's content and sets screen.ComboText.
    static ComboText& Build(UiFactory& ui, GameplayScreen& screen);

    /// Hides the badge and follows language changes.
    void Awake() override;
    void OnDestroy() override;

    /// One more kill: the badge pops again with the new count and the reset starts over.
    void MakeCombo() override;

private:
    Routine ResetAfterDelay();
    std::string Caption() const;
    /// Language change: the caption in the new language, sized to fit once.
    void RebuildCaption();

    PraiseBadge _badge;
    RoutineHandle _reset;
    Localization* _localization = nullptr;
    LanguageListener _language;
};

}  // namespace zb
