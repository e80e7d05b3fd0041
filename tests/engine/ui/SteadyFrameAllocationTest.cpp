// The steady frame allocates nothing: this binary links the allocation counter, which replaces
// the global operator new.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/memory/AllocationCounter.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Joystick.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zb::test {
namespace {

// Switches a pooled-looking object on and off every frame, as pick-up effects and combo badges do.
class Blinker : public Component {
public:
    GameObject* target = nullptr;
    void Update() override { target->SetActive(!target->activeSelf()); }
};

// Every few frames starts what a hit or a pick-up starts: a short routine, a fade and a sequence
// of a pulse, each with the small captures game code gives them.
class Animator : public Component {
public:
    TweenManager* tweens = nullptr;
    CanvasGroup* group = nullptr;
    int frame = 0, finished = 0;
    void Update() override {
        if (++frame % 7 != 0) return;
        StartRoutine(CoolDown());
        CanvasGroup* g = group;
        tweens->Fade(
            g, [g] { return static_cast<float>(g->alpha); }, [g](float a) { g->alpha = a; },
            frame % 14 == 0 ? 0.2f : 1.0f, 0.05f);
        TweenHandle pulse = tweens->Sequence(this);
        pulse.Append(tweens->Scale(gameObject(), 1.2f, 0.03f))
            .Append(tweens->Scale(gameObject(), 1.0f, 0.03f));
    }
    Routine CoolDown() {
        co_await Wait(0.05f);
        ++finished;
    }
};

class SteadyFrameAllocationTest : public UiTestScene {
protected:
    SteadyFrameAllocationTest() : tweens(world.time()) {
        input.Install(world, loop);
        tweens.Install(world, loop);
    }

    // A screen like the game's: a joystick pad under a panel of buttons inside canvas groups, and
    // a badge that blinks.
    void BuildScreen() {
        GameObject& canvas = MakeCanvas("Canvas");
        Image& pad = MakeImage(canvas, "Pad", {0, 0}, {0, 0});
        pad.rectTransform().Stretch();
        Joystick& stick = pad.gameObject().AddComponent<Joystick>();
        Image& bg = MakeImage(pad.gameObject(), "Background", {0, 0}, {300, 300});
        Image& knob = MakeImage(bg.gameObject(), "Knob", {0, 0}, {120, 120});
        stick.background = &bg.rectTransform();
        stick.knob = &knob.rectTransform();
        bg.raycastTarget = knob.raycastTarget = false;
        GameObject& panel = MakeImage(canvas, "Panel", {0, 700}, {1000, 300}).gameObject();
        panel.AddComponent<CanvasGroup>();
        for (int i = 0; i < 8; ++i) {
            Button& b = MakeButton(panel, "Button", {-420.0f + 120.0f * static_cast<float>(i), 0}, {100, 100},
                                   nullptr);
            b.gameObject().AddComponent<CanvasGroup>().interactable = i % 2 == 0;
        }
        GameObject& badge = MakeImage(canvas, "Badge", {0, -700}, {200, 80}).gameObject();
        scene.CreateGameObject("Blinker").AddComponent<Blinker>().target = &badge;
        auto& animator =
            MakeImage(canvas, "Counter", {0, 500}, {200, 80}).gameObject().AddComponent<Animator>();
        animator.tweens = &tweens;
        animator.group = panel.GetComponent<CanvasGroup>();
        _animator = &animator;
    }

    // One frame of a finger held on the pad, circling around where it landed.
    void Frame(int i) {
        const float a = static_cast<float>(i) * 0.1f;
        input.FeedTouchMove(Centre({120 * std::cos(a), 120 * std::sin(a)}));
        loop.Step(1.0f / 60);
    }

    Input input;
    TweenManager tweens;
    Animator* _animator = nullptr;
};

TEST_F(SteadyFrameAllocationTest, AHeldFingerOverAScreenOfWidgetsAllocatesNothing) {
    BuildScreen();
    loop.Step(1.0f / 60);
    input.FeedTouchDown(Centre());
    // Warm-up: the lists and buffers of the frame reach their working sizes.
    for (int i = 0; i < 60; ++i) Frame(i);
    ASSERT_GT(ui.drawList().batches.size(), 0u);  // the frame really draws
    const int finishedBefore = _animator->finished;

    const uint64_t before = AllocationCounter::count();
    for (int i = 60; i < 660; ++i) Frame(i);
    EXPECT_EQ(AllocationCounter::count() - before, 0u);
    EXPECT_GT(_animator->finished, finishedBefore + 50);  // the routines ran to their end

    // The counter does count: one more widget is allocations.
    const uint64_t probe = AllocationCounter::count();
    MakeImage(*world.Find("Canvas"), "Late", {0, 0}, {10, 10});
    EXPECT_GT(AllocationCounter::count(), probe);
}

}  // namespace
}  // namespace zb::test
