/*
 * Rewrites the Text beside it as prefix, translated term and suffix, on Awake, through the setters
 * and on each language change.
 */
#include "src/ui/kit/LocalizedText.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

namespace zb {

void LocalizedText::Awake() {
    _localization = world().services().TryResolve<Localization>();
    if (_localization) _listener = _localization->AddLanguageChangedListener([this] { Refresh(); });
    Refresh();
}

void LocalizedText::OnDestroy() {
    // The listener captures this, so it has to be removed before the component goes; 0 means none
    // is registered.
    if (_localization && _listener) _localization->RemoveLanguageChangedListener(_listener);
    _listener = 0;
}

void LocalizedText::SetTerm(std::string newTerm) {
    term = std::move(newTerm);
    Refresh();
}

void LocalizedText::SetSuffix(std::string newSuffix) {
    suffix = std::move(newSuffix);
    Refresh();
}

// Assigning the public strings directly redraws nothing until this runs. Before Awake has fetched
// the table, the term appears untranslated.
void LocalizedText::Refresh() {
    Text* text = gameObject().GetComponent<Text>();
    if (!text) return;
    // Without a table the key itself is the best text there is.
    std::string body = term.empty() ? "" : _localization ? _localization->Translate(term) : term;
    text->text = prefix + body + suffix;
}

}  // namespace zb
