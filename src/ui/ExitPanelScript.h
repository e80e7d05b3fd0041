#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Button;
class GameObject;
class GameSaveManager;
class SettingsList;
class UIFacade;
class UiFactory;

/// The game's own quit confirmation, shown by the back key (Escape on desktop) when the channel
/// has no exit dialog. Shown, it pauses the game and puts up the "exit_game" interstitial and the
/// bottom message slot; hidden, it gives back the time scale that was in force when it opened and
/// the main menu's ad slots. Showing and hiding is activating and deactivating its object.
class ExitPanelScript : public Component {
public:
    static constexpr const char* ExitInterstitial = "exit_game";
    static constexpr const char* MsgSlot = "load_msg";

    Ref<Button> m_closeBtn;
    Ref<Button> m_sureBtn;
    Ref<Button> m_cancelBtn;
    /// The time scale in force when the panel was shown, given back when it hides.
    float timescaleRecord = 1;
    Ref<UIFacade> uIFacade;
    GameSaveManager* _gameSaveManager = nullptr;

    /// Builds the panel (hidden) on its own canvas under `root` and hands it to the channel
    /// manager as its exit panel.
    static ExitPanelScript& Build(UiFactory& ui, GameObject& root);

    void Construct(GameSaveManager* gameSaveManager);
    void Inject(const Container& container) override;
    /// Wires "bg/close", "bg/sure" and "bg/cancel".
    void Awake() override;
    void Init() {}
    void OnEnable() override;
    void OnDisable() override;

    void Hide();
    void Quit();

private:
    Button* FindButton(const char* path) const;
    Ref<SettingsList> _settings;
    bool _pausedGame = false;
};

}  // namespace zb
