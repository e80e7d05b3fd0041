/*
 * Holds texts per term and language, read from JSON, and picks the language they are looked up in.
 * Loading ends in Read, which gathers terms in local variables and changes the table once the
 * document's structure is accepted; mistakes in single terms are reported without stopping it. A
 * full load replaces terms, languages and default and then chooses the language again, while a
 * merge adds terms alone. Load the main table before merging, because a merge compares its
 * languages with those in force.
 */
#include "engine/text/Localization.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/Prefs.h"

namespace zb {

// This first choice knows just the built-in languages. A stored "fr" gives "en" here and is picked
// up when a table that lists "fr" is loaded.
Localization::Localization(Prefs* prefs) : _prefs(prefs) {
    ChooseStartLanguage();
}

// The stored choice wins over the device's language, and that over the default. Nothing is written
// to the preferences, so a language taken from the device is not kept as a choice.
void Localization::ChooseStartLanguage() {
    std::string stored = _prefs ? _prefs->GetString(kLanguagePref, "") : std::string();
    auto known = [this](const std::string& l) {
        return !l.empty() && std::find(_languages.begin(), _languages.end(), l) != _languages.end();
    };
    if (known(stored))
        _language = stored;
    else if (known(_device))
        _language = _device;
    else
        _language = _default;
}

void Localization::SetDeviceLanguage(const std::string& language) {
    // "zh_CN" becomes "zh" and "en-US" becomes "en"; without a separator the whole text is kept.
    std::string code = language.substr(0, language.find_first_of("_-.@"));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    _device = code;
    const std::string before = _language;
    ChooseStartLanguage();
    // The loop runs over a temporary copy, so listeners may change the list meanwhile; one removed
    // during the pass is still called.
    if (before != _language)
        for (auto& [id, fn] : std::vector<std::pair<int, Listener>>(_listeners)) fn();
}

std::string Localization::TranslateOr(const std::string& text) const {
    auto t = TryTranslate(text);
    return t ? *t : text;
}

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file, Localization::LoadResult& r) {
    std::string error;
    std::optional<std::string> text = DurableFile::ReadText(file, DurableFile::kMaxDataFileBytes, error);
    if (!text) {
        r.errors.push_back(error + "; cannot load the localisation file");
        Log::Error(r.errors.back());
        return std::nullopt;
    }
    return text;
}

}  // namespace

Localization::LoadResult Localization::LoadFile(const std::filesystem::path& file) {
    LoadResult r;
    auto text = ReadFile(file, r);
    return text ? LoadJson(*text, file.string()) : r;
}

Localization::LoadResult Localization::MergeFile(const std::filesystem::path& file) {
    LoadResult r;
    auto text = ReadFile(file, r);
    return text ? MergeJson(*text, file.string()) : r;
}

Localization::LoadResult Localization::LoadJson(std::string_view json, const std::string& src) {
    return Read(json, src, false);
}

Localization::LoadResult Localization::MergeJson(std::string_view json, const std::string& src) {
    return Read(json, src, true);
}

Localization::LoadResult Localization::LoadAll(const std::filesystem::path& mainFile,
                                               const std::filesystem::path& folder) {
    // The result's ok stays that of the main file; merges contribute their errors. If the main
    // file fails, the folder is still merged into the table that was there before.
    LoadResult all = LoadFile(mainFile);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return all;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified and the first text of a term wins, so sorting keeps the
    // result the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        LoadResult r = MergeFile(file);
        all.errors.insert(all.errors.end(), r.errors.begin(), r.errors.end());
    }
    all.terms = static_cast<int>(_terms.size());
    return all;
}

Localization::LoadResult Localization::Read(std::string_view json, const std::string& src, bool merge) {
    LoadResult r;
    auto fail = [&](const std::string& msg) {
        r.errors.push_back(src + ": " + msg);
        Log::Error(r.errors.back());
    };
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        fail("not valid JSON");
        return r;
    }
    if (!doc.is_object()) {
        fail("expected an object at the top level");
        return r;
    }
    std::vector<std::string> languages;
    if (auto it = doc.find("languages"); it != doc.end()) {
        if (!it->is_array()) {
            fail("field \"languages\": expected an array of language codes");
        } else {
            for (auto& l : *it)
                if (l.is_string() && !l.get<std::string>().empty())
                    languages.push_back(l.get<std::string>());
                else
                    fail("field \"languages\": every entry must be a non-empty string");
        }
    } else {
        fail("missing field \"languages\"");
    }
    if (languages.empty()) languages = {"en", "zh"};
    // Order counts too: ["zh", "en"] does not match ["en", "zh"]. A file without the field is
    // compared as ["en", "zh"].
    if (merge && languages != _languages) {
        fail("field \"languages\": must be the main table's languages");
        return r;
    }
    // The first language is the default unless the file names another from its list. A merge
    // checks the field but does not apply it.
    std::string def = languages.front();
    if (auto it = doc.find("default"); it != doc.end()) {
        if (it->is_string() &&
            std::find(languages.begin(), languages.end(), it->get<std::string>()) != languages.end())
            def = it->get<std::string>();
        else
            fail("field \"default\": must be one of \"languages\"");
    }
    auto termsIt = doc.find("terms");
    if (termsIt == doc.end() || !termsIt->is_object()) {
        fail("missing field \"terms\" (an object of term → texts)");
        return r;
    }
    std::map<std::string, std::map<std::string, std::string>> terms;
    for (auto& [key, value] : termsIt->items()) {
        std::string field = "terms." + key;
        if (merge && _terms.count(key)) {
            fail("field \"" + field + "\": the term is already defined; the first text is kept");
            continue;
        }
        if (!value.is_object()) {
            fail("field \"" + field + "\": expected an object of language → text");
            continue;
        }
        // The term is entered before its texts are checked, so one without a usable text still
        // exists but translates to nothing.
        auto& entry = terms[key];
        for (const std::string& lang : languages) {
            auto t = value.find(lang);
            if (t == value.end())
                fail("field \"" + field + "." + lang + "\" is missing");
            else if (!t->is_string())
                fail("field \"" + field + "." + lang + "\": expected a string");
            else
                entry[lang] = t->get<std::string>();
        }
    }
    if (merge) {
        // Terms already in the table were skipped above, so every entry gathered here moves
        // across.
        _terms.merge(terms);
        _reportedMissing.clear();
        r.ok = true;
        r.terms = static_cast<int>(_terms.size());
        return r;
    }
    _terms = std::move(terms);
    _languages = std::move(languages);
    _default = def;
    _reportedMissing.clear();
    std::string before = _language;
    // Needs the new _languages and _default in place, as the stored language is checked against
    // them.
    ChooseStartLanguage();
    r.ok = true;
    r.terms = static_cast<int>(_terms.size());
    // Comes last, so listeners that translate see the finished table. New texts in an unchanged
    // language notify no one.
    if (before != _language)
        for (auto& [id, fn] : std::vector<std::pair<int, Listener>>(_listeners)) fn();
    return r;
}

std::optional<std::string> Localization::Lookup(const std::string& key, const std::string& lang) const {
    auto it = _terms.find(key);
    if (it == _terms.end()) return std::nullopt;
    auto t = it->second.find(lang);
    if (t == it->second.end()) return std::nullopt;
    return t->second;
}

std::optional<std::string> Localization::TryTranslate(const std::string& key) const {
    // An empty string in the table counts as a text and ends the search.
    if (auto t = Lookup(key, _language)) return t;
    return Lookup(key, _default);
}

std::string Localization::Translate(const std::string& key) const {
    if (auto t = TryTranslate(key)) return *t;
    // The insert succeeds just the first time for a key, so a lookup repeated each frame logs once
    // until the next load.
    if (_reportedMissing.insert(key).second) Log::Warning("localisation: no text for term \"" + key + "\"");
    return {};
}

bool Localization::SetLanguage(const std::string& language) {
    if (std::find(_languages.begin(), _languages.end(), language) == _languages.end()) {
        Log::Warning("localisation: unknown language \"" + language + "\"");
        return false;
    }
    if (language == _language) return true;
    _language = language;
    if (_prefs) _prefs->SetString(kLanguagePref, language);
    // A copy, so a listener may add or remove listeners.
    auto listeners = _listeners;
    for (auto& [id, fn] : listeners) fn();
    return true;
}

int Localization::AddLanguageChangedListener(Listener listener) {
    int id = _nextListener++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void Localization::RemoveLanguageChangedListener(int id) {
    // An unknown id removes nothing. Ids count upwards, so an old one does not match a later
    // listener.
    _listeners.erase(
        std::remove_if(_listeners.begin(), _listeners.end(), [id](auto& p) { return p.first == id; }),
        _listeners.end());
}

}  // namespace zb
