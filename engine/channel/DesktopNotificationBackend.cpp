/*
 * Keeps notification channels and a schedule in memory and mirrors them to a JSON file. Load fills
 * the maps once, from the constructor; later edits mark the state changed, and Flush turns it into
 * text and replaces the file when that text differs from _onDisk. Nothing here shows a
 * notification: one counts as fired when the clock reaches its time, and Find, Pending and
 * Serialise all draw that line at the same point. A channel has to be registered, or loaded,
 * before Schedule accepts its id.
 */
#include "engine/channel/DesktopNotificationBackend.h"

#include <algorithm>
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/channel/LocalDateTime.h"
#include "engine/log/Log.h"
#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PosixFileSystem.h"

namespace zb {
namespace {

using json = nlohmann::json;

// The type is tested first because get_ref throws when the value is not a string. The limit counts
// bytes, not characters.
bool ShortText(const json& j, size_t max) {
    return j.is_string() && j.get_ref<const std::string&>().size() <= max;
}

}  // namespace

DesktopNotificationBackend::DesktopNotificationBackend(std::filesystem::path file, NowFn now)
    : _file(std::move(file)), _now(std::move(now)) {
    // Load needs both members set: _file to read from, and _now for the time passed on when a bad
    // file is moved aside.
    Load();
}

DesktopNotificationBackend::~DesktopNotificationBackend() {
    Flush();
}

LocalDateTime DesktopNotificationBackend::Now() const {
    return _now ? _now() : LocalDateTime::Now();
}

bool DesktopNotificationBackend::HasChannel(const std::string& channelId) const {
    return _channels.count(channelId) > 0;
}

// Registering an id again replaces its entry. If nothing in it differs, Flush finds the same text
// and skips the write.
void DesktopNotificationBackend::RegisterChannel(const NotificationChannel& channel) {
    _channels[channel.id] = channel;
    MarkChanged();
}

int DesktopNotificationBackend::Schedule(const std::string& channelId, const std::string& title,
                                         const std::string& text, const LocalDateTime& fireTime) {
    // Each refusal returns 0, which cannot be mistaken for a notification because ids start at 1.
    if (!HasChannel(channelId)) {
        Log::Warning("notifications: no channel \"" + channelId + "\"; not scheduled");
        return 0;
    }
    if (!fireTime.IsValid()) {
        Log::Warning("notifications: invalid fire time " + fireTime.ToString() + "; not scheduled");
        return 0;
    }
    // Incrementing past INT_MAX would be undefined. INT_MAX - 1 is the last id handed out; _nextId
    // then rests at INT_MAX and further requests are refused.
    if (_nextId == INT_MAX) {
        Log::Error("notifications: ids exhausted in " + _file.string());
        return 0;
    }
    int id = _nextId++;
    _scheduled[id] = ScheduledNotification{id, channelId, title, text, fireTime};
    MarkChanged();
    return id;
}

std::optional<ScheduledNotification> DesktopNotificationBackend::Find(int id) const {
    auto it = _scheduled.find(id);
    // A fired entry stays in the map until Serialise prunes it, so it has to be hidden here. One
    // set for 09:00:00 is already gone when the clock reads 09:00:00.
    if (it == _scheduled.end() || it->second.fireTime <= Now()) return std::nullopt;
    return it->second;
}

void DesktopNotificationBackend::Cancel(int id) {
    if (_scheduled.erase(id)) MarkChanged();
}

std::vector<ScheduledNotification> DesktopNotificationBackend::Pending() const {
    std::vector<ScheduledNotification> out;
    // The clock is read once so that all entries are compared with the same moment.
    auto now = Now();
    for (auto& [id, n] : _scheduled)
        if (n.fireTime > now) out.push_back(n);
    // The map yields entries by id, not by time. Entries with equal times come out in no
    // guaranteed order.
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.fireTime < b.fireTime; });
    return out;
}

void DesktopNotificationBackend::Load() {
    FileSystem& fs = PosixFileSystem::Instance();
    auto read = DurableFile::Read(fs, _file, kMaxFileBytes);
    auto error = [&](const std::string& field, const std::string& what) {
        _loadErrors.push_back(_file.string() + ": field '" + field + "' " + what);
        Log::Error("notifications: " + _loadErrors.back());
    };
    // No file yet is a normal start, not an error: the maps stay empty and _nextId stays 1.
    if (read.status == DurableFile::ReadStatus::Missing) return;
    if (read.status == DurableFile::ReadStatus::Error) {
        error("(document)", "cannot be read (" + read.error.message() + "); schedule starts empty");
        return;
    }
    json doc = json::parse(read.text, nullptr, false);
    if (!doc.is_object()) {
        std::error_code ec;
        // Moved aside before the schedule starts empty, so that a later Flush does not write over
        // the content that failed to parse.
        auto aside = DurableFile::MoveAside(fs, _file, Now().ToTimePoint(), ec);
        error("(document)", "does not parse; " +
                                (aside ? "moved aside to " + aside->string()
                                       : "could not be moved aside (" + ec.message() + ")") +
                                ", schedule starts empty");
        return;
    }
    // This is the raw text, so a file with the same content in another layout is still rewritten
    // at the first Flush after a change.
    _onDisk = read.text;
    if (auto it = doc.find("nextId"); it != doc.end()) {
        // Compared as long long so that a value too big for int is refused, not narrowed:
        // 3000000000 fails the upper bound. _nextId then stays 1 until the scheduled entries below
        // raise it.
        if (it->is_number_integer() && it->get<long long>() >= 1 && it->get<long long>() < INT_MAX)
            _nextId = it->get<int>();
        else
            error("nextId", "must be a whole number from 1; recomputed");
    }
    // An absent key is accepted silently; the else branch reports one that is present but not a
    // list, or too long.
    if (auto it = doc.find("channels"); it != doc.end() && it->is_array() && it->size() <= kMaxEntries) {
        for (size_t i = 0; i < it->size(); ++i) {
            const json& c = (*it)[i];
            std::string at = "channels[" + std::to_string(i) + "]";
            // value() throws on anything but an object, hence the order of the tests. A missing
            // key yields null, which fails the type check and drops just this entry.
            if (!c.is_object() || !ShortText(c.value("id", json()), kMaxText) ||
                !ShortText(c.value("name", json()), kMaxText) ||
                !ShortText(c.value("description", json()), kMaxText) ||
                !c.value("importance", json()).is_number_integer()) {
                error(at, "must have id, name, description (texts) and importance (whole number); dropped");
                continue;
            }
            NotificationChannel ch{c["id"], c["name"], c["description"], c["importance"].get<int>()};
            _channels[ch.id] = ch;
        }
    } else if (it != doc.end()) {
        error("channels", "must be a list of at most 1000 channels; dropped");
    }
    if (auto it = doc.find("scheduled"); it != doc.end() && it->is_array() && it->size() <= kMaxEntries) {
        for (size_t i = 0; i < it->size(); ++i) {
            const json& n = (*it)[i];
            std::string at = "scheduled[" + std::to_string(i) + "]";
            json id = n.is_object() ? n.value("id", json()) : json();
            json fireAt = n.is_object() ? n.value("fireAt", json()) : json();
            std::optional<LocalDateTime> when;
            if (ShortText(fireAt, 32)) when = LocalDateTime::Parse(fireAt.get<std::string>());
            // For an entry that is not an object, id is null, so the chain stops here before
            // reaching the n.value calls, which would throw.
            if (!id.is_number_integer() || id.get<long long>() < 1 || id.get<long long>() >= INT_MAX ||
                !when || !ShortText(n.value("channel", json()), kMaxText) ||
                !ShortText(n.value("title", json()), kMaxText) ||
                !ShortText(n.value("text", json()), kMaxText)) {
                error(
                    at,
                    "must have id (from 1), channel, title, text and fireAt (YYYY-MM-DD HH:MM:SS); dropped");
                continue;
            }
            ScheduledNotification s{id.get<int>(), n["channel"], n["title"], n["text"], *when};
            // If two entries share an id, the later one replaces the earlier.
            _scheduled[s.id] = s;
            // Keeps new ids clear of loaded ones: with nextId 3 in the file and an entry with id
            // 7, the next id is 8. The bound checked above keeps the + 1 from overflowing.
            _nextId = std::max(_nextId, s.id + 1);
        }
    } else if (it != doc.end()) {
        error("scheduled", "must be a list of at most 1000 notifications; dropped");
    }
}

std::string DesktopNotificationBackend::Serialise() {
    // Fired notifications are history; only what is still pending is kept.
    auto now = Now();
    // erase returns the following iterator; stepping on from an erased one would be undefined.
    for (auto it = _scheduled.begin(); it != _scheduled.end();)
        it = it->second.fireTime <= now ? _scheduled.erase(it) : std::next(it);

    // Keys keep the order written here and the maps iterate in key order, so equal state gives
    // equal text, which the comparison in Flush relies on.
    nlohmann::ordered_json doc;
    doc["nextId"] = _nextId;
    doc["channels"] = nlohmann::ordered_json::array();
    for (auto& [id, c] : _channels)
        doc["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    doc["scheduled"] = nlohmann::ordered_json::array();
    for (auto& [id, n] : _scheduled)
        doc["scheduled"].push_back({{"id", n.id},
                                    {"channel", n.channelId},
                                    {"title", n.title},
                                    {"text", n.text},
                                    {"fireAt", n.fireTime.ToString()}});
    // The replace handler substitutes invalid UTF-8 instead of throwing. Flush also runs from the
    // destructor, where an escaping exception would end the program.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void DesktopNotificationBackend::Flush() {
    if (!_changed) return;
    _changed = false;
    std::string text = Serialise();
    if (text == _onDisk) return;
    std::error_code ec;
    // Passing ec keeps a failure here from throwing; the outcome that gets logged is that of
    // Replace.
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    auto written = DurableFile::Replace(PosixFileSystem::Instance(), _file, text);
    // _onDisk moves on only after a successful write, so after a failure later text is still
    // compared with what was last read or written.
    if (written.ok())
        _onDisk = std::move(text);
    else
        Log::Error("notifications: " + written.Describe(_file));
}

}  // namespace zb
