#pragma once
#include <array>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/gameplay/player/camera/SlowMoPraiseSeam.h"
#include "src/ui/praise/LanguageListener.h"
#include "src/ui/praise/PraiseBadge.h"

namespace zb {

class GameplayScreen;
class Localization;
class Text;
class UiFactory;

/// The praise badge of the gameplay screen ("PERFECT!" and friends) that pops up when a broken
/// head starts the slow-motion zoom; it also shows one-off hints.
class SlowMoText : public Component, public SlowMoPraiseSeam {
public:
    /// Seconds a praise stays before it shrinks away.
    static constexpr float ShowSeconds = 1.4f;

    Ref<GameObject> SlowMotion;                                                    ///< the badge
    Ref<Text> SlowMotionText;                                                      ///< its caption
    std::array<std::string, 4> _praises{"PERFECT!", "SWEET!", "NICE!", "TASTY!"};  ///< translation keys

    /// Builds the badge under the screen's content and sets screen.slowMoText.
    static SlowMoText& Build(UiFactory& ui, GameplayScreen& screen);

    /// Hides the badge and follows language changes.
    void Awake() override;
    void OnDestroy() override;

    /// A praise drawn at random, translated.
    void ShowPraise() override;
    /// `txt` as it is.
    void ShowPraise(const std::string& txt) override;

private:
    std::string RandomPraise();

    PraiseBadge _badge;
    Localization* _localization = nullptr;
    LanguageListener _language;
};

}  // namespace zb
