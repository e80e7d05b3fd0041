#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class ComboText;
class FloatingNumbers;
class Container;
class GameObject;
class GameStateManager;
class HealVignette;
class LevelProgressController;
class LevelProgressUI;
class SlowMoText;
class Text;
class Transform;
class UiFactory;

/// The HUD during a level: the level-progress strip, the stage progress (one icon per stage,
/// crossed out as stages are cleared) and, on bonus levels, the level timer. It also hosts the
/// widgets other features drive through it: the heal vignette, the kill combo, the slow-motion
/// praise and the floating numbers.
class GameplayScreen : public BaseMenuScreen {
public:
    /// Seconds left at which the timer turns red.
    static constexpr int TimerWarning = 5;

    GameStateManager* _gameStateManager = nullptr;
    Ref<zb::LevelProgressUI> LevelProgressUI;
    /// Built and set by the features that drive them, under `content`.
    Ref<zb::HealVignette> HealVignette;
    Ref<zb::ComboText> ComboText;
    Ref<zb::SlowMoText> slowMoText;
    Ref<GameObject> Timer;  ///< the level timer's group
    Ref<Text> TimerText;
    /// Where the HUD's widgets live (faded with the screen).
    Ref<GameObject> content;
    /// Under `content`, drawn first: widgets placed on world points (the enemy pointer), then the
    /// floating numbers, then the panels.
    Ref<GameObject> worldLayer;
    Ref<zb::FloatingNumbers> floatingNumbers;
    Ref<LevelProgressController> levelProgress;

    /// Builds the HUD (hidden; widgets, open and close lists, this screen) under `parent`, the
    /// switchboard's object, below the menus. Call it while the interface is instantiated, so
    /// the screen is injected before it wakes.
    static GameplayScreen& Build(UiFactory& ui, Transform& parent);

    void Construct(GameStateManager& gameStateManager);
    void Inject(const Container& container) override;
    /// The base wake-up; hides the timer on every LevelLoaded.
    void Awake() override;
    /// Reset event: the HUD closes.
    void Reset() override;

    /// Counts `time` seconds down on the timer, one pulse a second (red over the last five),
    /// then completes the level. Start it on the object it belongs to (the bonus level), so it
    /// ends with that level.
    Routine SetLevelTimer(int time);

private:
    void HideTimer();
    void PulseTimer(bool warning);

    TweenHandle _timerPulse;
};

}  // namespace zb
