#include <sstream>

#include "app/ScreenTour.h"
#include "engine/ui/ScreenFit.h"
#include "tests/ui/GameBootFixture.h"
#include "tests/ui/layout/ScreenSizes.h"

namespace zb {
namespace {

using test::ScreenSize;

struct ScreenFitTest : test::GameBoot, ::testing::WithParamInterface<ScreenSize> {};

// Every screen of the game, and every popup inside one, drawn whole on the screen.
TEST_P(ScreenFitTest, NoWidgetOfAnyScreenLeavesTheScreen) {
    const Vec2 screen{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    input.SetScreenSize(screen);
    Boot();
    // Nothing draws here: the widgets are laid out once per state the tour shows, not every frame.
    ui->SetBuildsDrawList(false);
    ASSERT_TRUE(RunUntil([this] { return Count(EventName::LevelLoaded) == 1; }));
    std::vector<std::string> states;
    std::ostringstream cut;
    ScreenTour{world, [this](float s) { Seconds(s); }}.Visit([&](const std::string& state) {
        states.push_back(state);
        ui->BuildDrawList();
        for (const WidgetOffScreen& w : FindWidgetsOffScreen(ui->tree(), screen))
            cut << state << ": " << w.path << " at x " << w.bounds.x << ".." << w.bounds.x + w.bounds.width
                << ", y " << w.bounds.y << ".." << w.bounds.y + w.bounds.height << "\n";
    });
    // The tour found the game's screens rather than nothing.
    for (const char* expected :
         {"MainMenuScreen", "GameplayScreen", "LevelCompleteScreen", "LevelFailedScreen",
          "ChestMiniGameScreen", "TapMiniGameScreen", "ConstantScreen"})
        EXPECT_NE(std::find(states.begin(), states.end(), expected), states.end()) << expected;
    EXPECT_EQ(cut.str(), "");
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenFitTest, ::testing::ValuesIn(test::kScreenSizes), test::SizeName);

}  // namespace
}  // namespace zb
