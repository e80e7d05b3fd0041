/*
 * Drives the settings component through a real scene and compares the exact JSON it leaves in a
 * temporary folder, which it learns of only through the bound SaveSettings.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "src/save/SettingsSaveManager.h"
#include "tests/engine/prefs/TestDir.h"

namespace zb {
namespace {

TEST(SettingsSaveManager, TogglesAndResetAreWrittenAndTheDirectoryComesFromTheContainer) {
    test::TestDir dir;
    World world;
    Scene& scene = world.CreateScene("Project");
    Container container;
    SaveSettings settings{dir.path, nullptr, true};
    container.Bind(settings);
    // Each call creates another component on the same folder, so a second call shows what a new
    // start would load.
    auto make = [&] {
        GameObject& go = scene.Instantiate(
            "Settings", [](GameObject& root) { root.AddComponent<SettingsSaveManager>(); }, nullptr,
            &container);
        return go.GetComponent<SettingsSaveManager>();
    };
    SettingsSaveManager* s = make();
    EXPECT_EQ(s->SettingsSaveData(), SettingsSaveData{});
    EXPECT_TRUE(dir.Names().empty());  // read at start, not written

    s->ToggleSound();
    s->ToggleVibrations();
    // Read with no flush after the toggles, so the changes must already be on disk.
    EXPECT_EQ(test::ReadText(dir / "Settings.json"),
              R"({"SoundEnabled":false,"MusicEnabled":true,"VibrationsEnabled":true})");
    EXPECT_EQ(make()->SettingsSaveData(), (SettingsSaveData{{}, false, true, true}));

    // With music off too, all three values differ from their defaults before Reset.
    s->ToggleMusic();
    s->Reset();
    EXPECT_EQ(test::ReadText(dir / "Settings.json"),
              R"({"SoundEnabled":true,"MusicEnabled":true,"VibrationsEnabled":false})");
}

}  // namespace
}  // namespace zb
