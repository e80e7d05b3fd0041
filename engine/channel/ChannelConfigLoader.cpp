/*
 * Reads the channel configuration from JSON and always ends up with a usable one: whatever is
 * missing or invalid falls back to a default or is dropped, with a message added to the errors.
 * FromFile reads the file and hands its text to FromText, which parses it and lets Reader check it
 * field by field. When the file does not exist, FromFile picks a starting configuration and writes
 * it to disk. Problems are reported through the returned object's errors and flags rather than by
 * stopping at the first one.
 */
#include "engine/channel/ChannelConfigLoader.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PosixFileSystem.h"

namespace zb {
namespace {

using json = nlohmann::json;

bool IsName(const std::string& s) {
    if (s.empty() || s.size() > ChannelConfigLoader::kMaxNameLength) return false;
    // The bytes are taken as unsigned because std::isalnum is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// The wildcard needs its own test, since '*' is not among the characters IsName accepts.
bool IsTitle(const std::string& s) {
    return s == ChannelConfig::kAnyTitle || IsName(s);
}

bool IsText(const std::string& s) {
    if (s.size() > ChannelConfigLoader::kMaxValueLength) return false;
    // Rejects control characters, including tab and newline. Bytes from 0x80 up pass, so UTF-8
    // text is accepted; the length limit counts bytes, not characters.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// Reads one document into `out`, recording one message per bad field.
class Reader {
public:
    // Keeps a reference to the result, which has to outlive the reader.
    Reader(std::string file, ChannelConfigLoader& out) : _file(std::move(file)), _out(out) {}

    void Read(const json& doc) {
        const ChannelConfig d = ChannelConfig::Defaults();
        ChannelConfig& c = _out.config;
        // Starting from the defaults means that a field which is absent or rejected below simply
        // keeps its default value.
        c = d;
        if (!doc.is_object()) {
            Error("(document)", "must be a JSON object");
            return;
        }
        // An unknown field changes nothing in the configuration but still counts as an error,
        // which is enough for FromFile to turn down a template.
        for (auto& [key, _] : doc.items())
            if (key != "channel" && key != "videoSeconds" && key != "videoReady" && key != "interstitials" &&
                key != "remoteConfig" && key != "hasExitDialog" && key != "secondVideo")
                Error(key, "is not a known field; ignored");

        if (auto* v = Field(doc, "channel")) {
            if (v->is_string() && IsName(v->get<std::string>()))
                c.channel = v->get<std::string>();
            else
                Error("channel", "must be a name of 1 to 64 letters, digits, '_', '-' or '.'; using \"" +
                                     d.channel + "\"");
        }
        if (auto* v = Field(doc, "videoSeconds")) {
            if (v->is_number() && v->get<double>() >= 0 &&
                v->get<double>() <= ChannelConfigLoader::kMaxVideoSeconds)
                c.videoSeconds = v->get<double>();
            else
                Error("videoSeconds",
                      "must be a number from 0 to 60; using " + std::to_string(d.videoSeconds));
        }
        if (auto* v = Field(doc, "videoReady")) ReadVideoReady(*v, c);
        if (auto* v = Field(doc, "interstitials")) ReadInterstitials(*v, c);
        if (auto* v = Field(doc, "remoteConfig")) ReadRemote(*v, c);
        if (auto* v = Field(doc, "hasExitDialog")) {
            if (v->is_boolean())
                c.hasExitDialog = v->get<bool>();
            else
                Error("hasExitDialog", "must be true or false; using false");
        }
        if (auto* v = Field(doc, "secondVideo")) {
            if (v->is_boolean())
                c.secondVideo = v->get<bool>();
            else
                Error("secondVideo", "must be true or false; using false");
        }
    }

    void Error(const std::string& field, const std::string& what) {
        _out.errors.push_back(_file + ": field '" + field + "' " + what);
    }

private:
    // Returns a pointer into the document, valid as long as the document is, or nullptr when the
    // field is absent. A field holding JSON null counts as present, so it reaches the type checks
    // and is reported.
    static const json* Field(const json& doc, const char* name) {
        auto it = doc.find(name);
        return it == doc.end() ? nullptr : &*it;
    }

    void ReadVideoReady(const json& v, ChannelConfig& c) {
        // Checked before the map is cleared, so a value of the wrong type or with too many entries
        // leaves the defaults whole.
        if (!v.is_object() || v.size() > ChannelConfigLoader::kMaxEntries) {
            Error("videoReady",
                  "must be an object of placement → true/false (at most 512); using the defaults");
            return;
        }
        // A valid object replaces the defaults instead of adding to them, wildcard included. For
        // example, {"a": true} makes "a" ready and leaves every other title without a video,
        // unless the file lists "*" as well.
        c.videoReady.clear();
        for (auto& [title, ready] : v.items()) {
            if (!IsTitle(title)) {
                // The title failed its check and may be very long, so the message quotes at most
                // its first 64 bytes.
                Error("videoReady." + title.substr(0, 64), "is not a valid placement title; ignored");
                continue;
            }
            if (!ready.is_boolean()) {
                Error("videoReady." + title, "must be true or false; using false");
                // Stored as false rather than skipped; if it were left out, a "*" entry set to
                // true would answer for this title.
                c.videoReady[title] = false;
                continue;
            }
            c.videoReady[title] = ready.get<bool>();
        }
    }

    void ReadInterstitials(const json& v, ChannelConfig& c) {
        if (!v.is_object() || v.size() > ChannelConfigLoader::kMaxEntries) {
            Error("interstitials", "must be an object of placement → {fromLevel, every}; using the defaults");
            return;
        }
        // As with videoReady, the file's list replaces the default wildcard rule; titles it does
        // not cover never appear.
        c.interstitials.clear();
        for (auto& [title, rule] : v.items()) {
            if (!IsTitle(title)) {
                Error("interstitials." + title.substr(0, 64), "is not a valid placement title; ignored");
                continue;
            }
            const std::string at = "interstitials." + title;
            if (!rule.is_object()) {
                Error(at, "must be an object {\"fromLevel\": n, \"every\": n}; placement switched off");
                continue;
            }
            // Both parts are optional and checked separately, so a bad or missing one keeps the
            // rule's default while the other still applies.
            InterstitialRule r;
            if (auto* f = Field(rule, "fromLevel")) {
                // The range is tested on the long long value before narrowing. Read straight into
                // an int, 4294967299 would typically wrap to 3 and pass. A value written as 3.0 is
                // refused, because the parser stores it as a floating-point number.
                if (f->is_number_integer() && f->get<long long>() >= 1 &&
                    f->get<long long>() <= ChannelConfigLoader::kMaxLevel)
                    r.fromLevel = f->get<int>();
                else
                    Error(at + ".fromLevel", "must be a whole number from 1 to 1000000; using 3");
            }
            if (auto* f = Field(rule, "every")) {
                if (f->is_number_integer() && f->get<long long>() >= 1 && f->get<long long>() <= 1000)
                    r.every = f->get<int>();
                else
                    Error(at + ".every", "must be a whole number from 1 to 1000; using 1");
            }
            c.interstitials[title] = r;
        }
    }

    void ReadRemote(const json& v, ChannelConfig& c) {
        if (!v.is_object() || v.size() > ChannelConfigLoader::kMaxEntries) {
            Error("remoteConfig", "must be an object of key → text (at most 512); no remote values");
            return;
        }
        // Nothing needs clearing first, because the defaults hold no remote values. A bad entry is
        // skipped on its own and the rest are still read.
        for (auto& [key, value] : v.items()) {
            if (!IsName(key)) {
                Error("remoteConfig." + key.substr(0, 64), "is not a valid key; ignored");
                continue;
            }
            if (!value.is_string() || !IsText(value.get<std::string>())) {
                Error("remoteConfig." + key, "must be a text of at most 4096 printable characters; ignored");
                continue;
            }
            c.remoteConfig[key] = value.get<std::string>();
        }
    }

    // Label put at the start of each message: a path or a description of the source.
    std::string _file;
    ChannelConfigLoader& _out;
};

}  // namespace

// Does not touch the disk. A text that fails to parse yields the full defaults and one error; a
// text that parses may yield several errors, one for each problem found.
ChannelConfigLoader ChannelConfigLoader::FromText(const std::string& text, const std::string& fileName) {
    ChannelConfigLoader out;
    Reader reader(fileName, out);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // out_of_range too, for a number like 1e400
        // The parser's message carries the byte where it broke.
        out.config = ChannelConfig::Defaults();
        reader.Error("(document)", std::string("does not parse (") + e.what() + "); using the defaults");
        return out;
    }
    reader.Read(doc);
    return out;
}

// Three outcomes: a file that was read is parsed, a file that cannot be read gives the defaults
// and one error, and otherwise a new file is created from the template or the built-in defaults.
ChannelConfigLoader ChannelConfigLoader::FromFile(const std::filesystem::path& path,
                                                  const std::string& defaultsText) {
    FileSystem& fs = PosixFileSystem::Instance();
    auto read = DurableFile::Read(fs, path, kMaxFileBytes);
    if (read.status == DurableFile::ReadStatus::Ok) return FromText(read.text, path.string());
    // Returns before the writing step, so a file that exists but could not be read is not replaced
    // with defaults.
    if (read.status == DurableFile::ReadStatus::Error) {
        ChannelConfigLoader out;
        out.config = ChannelConfig::Defaults();
        out.errors.push_back(path.string() + ": field '(document)' cannot be read (" + read.error.message() +
                             "); using the defaults");
        return out;
    }

    // No file yet: start from the shipped template when it is sound, else from the built-in set.
    ChannelConfigLoader out;
    std::string contents;
    if (!defaultsText.empty()) {
        ChannelConfigLoader shipped = FromText(defaultsText, "channel.json template");
        // A template is taken whole or not at all: a single error, even an unknown field, rejects
        // it. An accepted template is written out as its original text, which keeps its layout.
        if (shipped.errors.empty()) {
            out.config = shipped.config;
            contents = defaultsText;
        } else {
            // The template's messages are passed on, so the caller can see why the built-in
            // defaults were used.
            out.errors = shipped.errors;
            out.config = ChannelConfig::Defaults();
        }
    } else {
        out.config = ChannelConfig::Defaults();
    }
    // Still empty when there was no template or it was rejected; the built-in defaults are then
    // written as JSON.
    if (contents.empty()) contents = out.config.ToJson();
    out.fileMissing = true;
    std::error_code ec;
    // The error_code overload reports a failure without throwing; whether the file was stored is
    // decided by the result of Replace below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    auto written = DurableFile::Replace(fs, path, contents);
    out.defaultsWritten = written.ok();
    // A failed write is logged and shows in defaultsWritten, but is not added to the errors: the
    // configuration in memory is complete and can be used for this run.
    if (!out.defaultsWritten) Log::Warning("channel: " + written.Describe(path));
    return out;
}

}  // namespace zb
