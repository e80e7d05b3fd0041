#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zb {

class Localization;
class Text;

/// Keeps the Text of its object showing a localisation term (with optional fixed text before
/// and after it), and redraws it when the language changes.
class LocalizedText : public Component {
public:
    std::string term;
    std::string prefix;
    std::string suffix;

    void SetTerm(std::string newTerm);
    /// Changes the fixed text after the term (a level number, say) and redraws.
    void SetSuffix(std::string newSuffix);
    void Refresh();

    void Awake() override;
    void OnDestroy() override;

private:
    Localization* _localization = nullptr;
    int _listener = 0;
};

}  // namespace zb
