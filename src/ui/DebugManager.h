#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/ui/DebugKeySettings.h"

namespace zb {

class CanvasGroup;
class ContentLoader;
class GameSaveManager;
class Input;
class UIFacade;

/// Developer keyboard shortcuts, when DebugKeySettings (bound in the services; else the build's
/// default) allows them: Shift+R wipes the progress and reloads the game scene, R restarts the
/// level, S and A step the level forward and back, Q hides the interface, 1 toggles pause, 2 and
/// 3 speed the game up.
class DebugManager : public Component {
public:
    Ref<CanvasGroup> masterCanvas;  ///< the group opacity on the switchboard's object

    void Construct(GameSaveManager* gameSaveManager, ContentLoader* contentLoader, UIFacade* uIFacade);
    void Inject(const Container& container) override;
    void Update() override;

private:
    bool ShiftHeld(const Input& input) const;

    bool _keysEnabled = DebugKeySettings::kBuildDefault;
    GameSaveManager* _gameSaveManager = nullptr;
    ContentLoader* _contentLoader = nullptr;
    UIFacade* _uIFacade = nullptr;
};

}  // namespace zb
