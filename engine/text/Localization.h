#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

class Prefs;

/// The translation table: term key → text per language ("en", "zh", ...), read from
/// data/localization.json:
///   {"languages": ["en", "zh"], "default": "en",
///    "terms": {"LOADING": {"en": "LOADING", "zh": "加载中"}, ...}}
/// The chosen language persists in the preference "Language". Listeners registered for the
/// language change run after every change, in registration order.
class Localization {
public:
    struct LoadResult {
        bool ok = false;                  ///< the file was read and parsed (terms may still have errors)
        std::vector<std::string> errors;  ///< each names the file and the field
        int terms = 0;                    ///< terms loaded
    };
    using Listener = std::function<void()>;
    static constexpr const char* kLanguagePref = "Language";

    /// `prefs` (may be null) keeps the chosen language across runs.
    explicit Localization(Prefs* prefs = nullptr);

    /// Replaces the table with the file's; errors are logged and returned. On a file that cannot
    /// be read or parsed the previous table stays.
    [[nodiscard]] LoadResult LoadFile(const std::filesystem::path& file);
    [[nodiscard]] LoadResult LoadJson(std::string_view json, const std::string& sourceName);
    /// Adds the terms of a feature's own file (same format; its languages must be the table's).
    /// A term the table already has keeps its text and is reported.
    [[nodiscard]] LoadResult MergeFile(const std::filesystem::path& file);
    [[nodiscard]] LoadResult MergeJson(std::string_view json, const std::string& sourceName);
    /// `mainFile`, then every *.json of `folder` (if it exists) merged in name order.
    [[nodiscard]] LoadResult LoadAll(const std::filesystem::path& mainFile,
                                     const std::filesystem::path& folder);

    /// The text of `key` in the current language, falling back to the default language, then to
    /// the empty string (a missing key is logged once).
    std::string Translate(const std::string& key) const;
    /// The same without the final fallback: nothing when neither language has the key.
    std::optional<std::string> TryTranslate(const std::string& key) const;
    /// The term's text when the table has `text` as a term, else `text` as it stands (names and
    /// texts that may or may not be terms; nothing is logged).
    std::string TranslateOr(const std::string& text) const;
    bool HasTerm(const std::string& key) const { return _terms.count(key) > 0; }

    const std::string& language() const { return _language; }
    const std::string& defaultLanguage() const { return _default; }
    const std::vector<std::string>& languages() const { return _languages; }
    /// Switches language, stores it and notifies listeners. An unknown language is refused
    /// (returns false, logs); setting the current one again changes nothing and notifies no one.
    bool SetLanguage(const std::string& language);
    /// The device's language ("zh", "zh_CN", "en-US" ...) for a first start: used when no
    /// language was chosen before and it is one of the table's (region ignored).
    void SetDeviceLanguage(const std::string& language);

    /// Returns an id for RemoveLanguageChangedListener.
    int AddLanguageChangedListener(Listener listener);
    void RemoveLanguageChangedListener(int id);

private:
    LoadResult Read(std::string_view json, const std::string& src, bool merge);
    void ChooseStartLanguage();
    std::optional<std::string> Lookup(const std::string& key, const std::string& lang) const;

    Prefs* _prefs;
    std::map<std::string, std::map<std::string, std::string>> _terms;
    std::vector<std::string> _languages{"en", "zh"};
    std::string _default = "en";
    std::string _language = "en";
    std::string _device;  ///< language part only ("zh")
    std::vector<std::pair<int, Listener>> _listeners;
    int _nextListener = 1;
    mutable std::set<std::string> _reportedMissing;
};

}  // namespace zb
