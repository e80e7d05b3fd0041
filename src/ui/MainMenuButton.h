#pragma once

namespace zb {

/// The main menu's button slots. The menu builds all of them hidden; each feature reveals its own
/// with MainMenuScreen::RegisterButton, so a slot whose screen does not exist never shows.
enum class MainMenuButton { Upgrade, SkinShop, PremiumShop, InAppShop, FortuneWheel, Meta };

inline constexpr int kMainMenuButtonCount = 6;

constexpr const char* ToString(MainMenuButton b) {
    switch (b) {
        case MainMenuButton::Upgrade:
            return "Upgrade";
        case MainMenuButton::SkinShop:
            return "SkinShop";
        case MainMenuButton::PremiumShop:
            return "PremiumShop";
        case MainMenuButton::InAppShop:
            return "InAppShop";
        case MainMenuButton::FortuneWheel:
            return "FortuneWheel";
        case MainMenuButton::Meta:
            return "Meta";
    }
    return "?";
}

}  // namespace zb
