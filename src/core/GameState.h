#pragma once
#include <cstdint>

namespace zb {

/// The game's coarse mode. Values are fixed (traces name them); saved nowhere.
enum class GameState : int32_t {
    MainMenu = 0,
    Gameplay = 1,
    LevelComplete = 2,
    LevelFailed = 3,
    Shop = 4,
};

/// "MainMenu", "Gameplay" ..., for traces and logs.
constexpr const char* ToString(GameState state) {
    switch (state) {
        case GameState::MainMenu:
            return "MainMenu";
        case GameState::Gameplay:
            return "Gameplay";
        case GameState::LevelComplete:
            return "LevelComplete";
        case GameState::LevelFailed:
            return "LevelFailed";
        case GameState::Shop:
            return "Shop";
    }
    return "Unknown";
}

}  // namespace zb
