/*
 * Holds preferences in an in-memory map and saves the whole map as one JSON object. Load fills the
 * map during construction; later changes mark it dirty and call Notify. EndFrame, WriteNow and
 * Flush turn the map into text and hand that to BackgroundWriter, so the worker does not touch the
 * map itself. Dirty means there are changes not yet handed over, or that the last Flush failed.
 */
#include "engine/prefs/Prefs.h"

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/prefs/BackgroundWriter.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/JsonReader.h"
#include "engine/prefs/PosixFileSystem.h"

namespace zb {
namespace {
// A real preference file is a few kilobytes; anything far larger is not ours.
constexpr size_t kMaxPrefsBytes = 1 << 20;
}  // namespace

Prefs::Prefs(std::filesystem::path file, FileSystem* fs)
    : Prefs(std::move(file), fs, std::chrono::seconds(1)) {}

Prefs::Prefs(std::filesystem::path file, FileSystem* fs, std::chrono::steady_clock::duration minWriteInterval,
             UtcNow utcNow)
    : _file(std::move(file)), _fs(fs ? fs : &PosixFileSystem::Instance()), _utcNow(std::move(utcNow)) {
    // Without a path there is no writer, and the preferences live in memory alone.
    if (_file.empty()) return;
    // Runs before the writer exists, so no write can overlap with reading the file or moving it
    // aside.
    Load();
    _writer = std::make_unique<BackgroundWriter>(*_fs, minWriteInterval);
}

// Covers changes not yet handed over; records already queued are flushed by the writer's own
// destructor.
Prefs::~Prefs() {
    if (_dirty) Flush();
}

void Prefs::Load() {
    DurableFile::ReadResult read = DurableFile::Read(*_fs, _file, kMaxPrefsBytes);
    // A missing or empty file is treated as a first start: nothing is logged or moved.
    if (read.status == DurableFile::ReadStatus::Missing ||
        (read.status == DurableFile::ReadStatus::Ok && read.text.empty()))
        return;
    std::string why;
    std::optional<nlohmann::json> doc;
    if (read.status == DurableFile::ReadStatus::Error) {
        why = read.Describe();
    } else {
        doc = JsonReader::ParseUnordered(read.text, why);  // sets `why` when it fails
        if (doc && !doc->is_object()) why = "not a JSON object";
    }

    // Read errors, bad JSON and a non-object such as `[1]` all end here. Moving the file away
    // keeps its content from being replaced by the next save.
    if (!why.empty()) {
        std::error_code e;
        auto moved = DurableFile::MoveAside(*_fs, _file, ReadUtcNow(_utcNow), e);
        Log::Error("The preferences file " + _file.string() + " was invalid (" + why + "); " +
                   (moved ? "moved to " + moved->string() : "could not move it aside: " + e.message()) +
                   ". Starting with empty preferences.");
        return;
    }
    for (auto& [key, v] : doc->items()) {
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // is checked in its own type. 3000000000 exceeds 2147483647 and is dropped with the
        // warning below instead of wrapping.
        if (v.is_number_integer()) {
            // Stored as int64 or uint64 by the parser; a preference int is 32-bit.
            bool fits = v.is_number_unsigned()
                            ? v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                            : (v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                               v.get<int64_t>() <= std::numeric_limits<int>::max());
            if (fits) {
                _values[key] = static_cast<int>(v.get<int64_t>());
                continue;
            }
        } else if (v.is_number_float()) {
            double d = v.get<double>();
            // Checked before narrowing, because converting a double outside the float range is
            // undefined.
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
                _values[key] = static_cast<float>(d);
                continue;
            }
        } else if (v.is_string()) {
            _values[key] = v.get<std::string>();
            continue;
        }
        Log::Warning("Preferences file " + _file.string() + ": key \"" + key + "\" holds " + v.dump() +
                     ", not an int, float or string; dropped");
    }
}

// The getters do not convert between types: a key holding the float 1.0 gives `defaultValue` here,
// just like an absent key.
int Prefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

// Values of different types compare unequal, so int 1 over float 1.0 is a change. NaN does not
// equal itself, so storing it again counts as one too. Notify runs whether or not the value
// changed.
void Prefs::Store(const std::string& key, Value value) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        it = _values.emplace(key, std::move(value)).first;
        _dirty = true;
        ++_changes;
    } else if (!(it->second == value)) {
        it->second = std::move(value);
        _dirty = true;
        ++_changes;
    }
    // Writing the value a key already holds changes nothing to save: the store as last handed
    // to the writer has it, or this frame's hand-over will.
    Notify(key, &it->second);
}

void Prefs::SetInt(const std::string& key, int value) {
    Store(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    Store(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    Store(key, value);
}

bool Prefs::HasKey(const std::string& key) const {
    return _values.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
    // Deleting an absent key causes neither a save nor a notification.
    if (!_values.erase(key)) return;
    _dirty = true;
    ++_changes;
    Notify(key, nullptr);
}

void Prefs::DeleteAll() {
    if (_values.empty()) return;
    _dirty = true;
    ++_changes;
    std::map<std::string, Value> gone;
    // Emptied before the notifications, so code run by Notify sees an empty store, and anything it
    // sets does not disturb the loop over `gone`.
    gone.swap(_values);
    for (const auto& entry : gone) Notify(entry.first, nullptr);
}

// Keys come out in the map's sorted order, so equal contents give equal text. A float widens to
// double exactly: 1.0f is written as 1.0 and 0.1f as 0.10000000149011612, which narrows back to
// the same float.
std::string Prefs::Serialise() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    for (auto& [key, v] : _values) {
        std::visit(
            [&](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                // Whole floats keep a decimal point, so they read back as floats and not ints.
                if constexpr (std::is_same_v<T, float>)
                    doc[key] = static_cast<double>(x);
                else
                    doc[key] = x;
            },
            v);
    }
    // Non-finite floats are written as null and dropped on the next load.
    return doc.dump();
}

// However many changes a frame made, the map is serialised once. Dirty can be cleared at the
// hand-over because the writer keeps the record until it is on disk.
void Prefs::EndFrame() {
    if (!_dirty) return;
    if (_writer) _writer->Submit(_file, Serialise());
    _dirty = false;
}

// Skips the interval but does not wait for the disk; Flush is the call that blocks.
void Prefs::WriteNow() {
    if (!_writer) return;
    if (_dirty)
        _writer->Submit(_file, Serialise(), BackgroundWriter::When::Now);
    else
        _writer->Expedite(_file);  // a change of an earlier frame still waiting for the interval
    _dirty = false;
}

bool Prefs::Flush() {
    if (!_writer) {
        _dirty = false;
        return true;
    }
    if (_dirty) _writer->Submit(_file, Serialise(), BackgroundWriter::When::Now);
    // Called even when nothing is dirty, since a record from an earlier frame may still be queued
    // or waiting for a retry.
    const bool ok = _writer->Flush();
    _dirty = !ok;  // handed over again by the next flush
    return ok;
}

}  // namespace zb
