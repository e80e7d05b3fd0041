#pragma once
#include <array>
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "src/ui/BaseMenuScreen.h"

namespace zb {

class GameStateManager;
class Text;
class Transform;
class UiFactory;
class UIFacade;

/// The finale of a level with a gold enemy: for three seconds of game time the player taps as
/// fast as they can. Each tap pushes a speedometer needle up, the needle sinks back by itself, and
/// where it stands picks a multiplier label from "x1" to "x10" (at most one change every
/// 0.25 s). When the time is up the gold enemy throws out the coins of the last label, the hero
/// gets control back 4 s later, and the level is complete 3 s after that.
class TapMiniGameScreen : public BaseMenuScreen {
public:
    static constexpr float minAngle = 136.0f;  ///< needle degrees about the depth axis at position 0
    static constexpr float maxAngle = -42.0f;  ///< … and at position 1
    static constexpr int timerInSeconds = 3;
    /// The label changes at most once in this many scaled seconds.
    static constexpr float LabelChangeSeconds = 0.25f;
    static constexpr float ControlBackSeconds = 4.0f;    ///< after the coins start
    static constexpr float LevelCompleteSeconds = 3.0f;  ///< after control is back
    /// Upper bounds of the needle ranges of the six labels.
    static constexpr std::array<float, 6> xValues{0.2f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f};
    static constexpr std::array<const char*, 6> multiplierTexts{"x1", "x2", "x3", "x4", "x5", "x10"};

    /// Coins the gold enemy throws for a final label index; any other index gives 5.
    static int CoinsFor(int index);

    /// Builds the screen, hidden, under `parent` (the switchboard's object).
    static TapMiniGameScreen& Build(UiFactory& ui, Transform& parent);

    void Construct(GameStateManager* gameStateManager, UIFacade* uiFacade);
    void Inject(const Container& container) override;
    /// The base wake-up; finds the switchboard above it when injection had none yet.
    void Awake() override;

    /// The framework's open; the first opening since a Reset starts the three seconds. The needle
    /// and the label start again from "x1" on every opening.
    void Open() override;
    /// Pushes the needle up by the current label's strength (only while the screen is open).
    void Tap();
    /// Reset event: ready for the next finale (countdown hidden); a finale still running is
    /// dropped so it cannot complete the next level.
    void Reset() override;
    /// The countdown, the needle and the label, while the screen is open and the time runs.
    void Update() override;

    int CurrentIndex() const { return _currentIndex; }
    /// The finish (coins, control back, level complete) is under way.
    bool completing() const;

    float decreaseSpeed = 0.1f;  ///< needle sink per scaled second, in needle units
    /// Tap strength per label index (divided by `divider`).
    std::array<float, 6> increaseSpeedData{10, 9, 8, 7, 6, 5};
    /// Label colour per index.
    std::array<Color, 6> colors{Color{0.86f, 0.92f, 1.0f},  Color{0.40f, 0.92f, 0.48f},
                                Color{0.78f, 0.95f, 0.22f}, Color{1.0f, 0.84f, 0.18f},
                                Color{1.0f, 0.54f, 0.14f},  Color{1.0f, 0.26f, 0.32f}};
    Ref<Text> multiplierText;
    Ref<Text> timerText;
    Ref<GameObject> timerGroup;  ///< the countdown with its face; shown and hidden as one
    float divider = 100;
    Ref<GameObject> speedometerArrow;
    float interpolationValue = 0;  ///< the needle position, 0 to 1
    float currentIncreaseSpeed = 0;
    double lastUpdateTime = 0;          ///< scaled time of the last label change
    double lastUpdateTimeForTimer = 0;  ///< scaled time the game started
    bool doUpdate = true;
    bool firstTapDone = false;

private:
    void UpdateLabel();
    void ShowLabel(int index);
    void ShowTimer(bool shown);
    Routine Completion();

    GameStateManager* _gameStateManager = nullptr;
    UIFacade* _uiFacade = nullptr;
    int _currentIndex = 0;
    RoutineHandle _completion;
};

}  // namespace zb
