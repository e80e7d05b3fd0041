/*
 * Turns the notifications JSON document into a settings value and collects problems as text
 * instead of throwing. Load reads the file under a size cap, parses it, then takes the two
 * identity fields and the list in turn. An unusable document or list ends the load early with
 * whatever has been gathered so far, while a bad identity field or entry costs only itself.
 */
#include "src/core/startup/NotificationSettings.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PosixFileSystem.h"

namespace zb {
namespace {

// The type test has to come first, because get_ref throws on a value that is not a string. Length
// is counted in bytes.
bool Text(const nlohmann::json& j, size_t max) {
    return j.is_string() && !j.get_ref<const std::string&>().empty() &&
           j.get_ref<const std::string&>().size() <= max;
}

}  // namespace

NotificationSettings NotificationSettings::Load(const std::filesystem::path& file,
                                                std::vector<std::string>& errors) {
    NotificationSettings s;
    auto error = [&](const std::string& field, const std::string& what) {
        errors.push_back(file.string() + ": field '" + field + "' " + what);
    };
    auto read = DurableFile::Read(PosixFileSystem::Instance(), file, 256 * 1024);
    if (read.status != DurableFile::ReadStatus::Ok) {
        error("(document)", read.status == DurableFile::ReadStatus::Missing
                                ? "is missing; no notifications"
                                : "cannot be read (" + read.error.message() + "); no notifications");
        return s;
    }
    // With exceptions switched off, malformed text yields a discarded value. That is not an object
    // either, so the next check covers both cases.
    auto doc = nlohmann::json::parse(read.text, nullptr, false);
    if (!doc.is_object()) {
        error("(document)", "is not a JSON object; no notifications");
        return s;
    }
    // `out` refers to the field inside `s`, which still holds its default here, so the error text
    // quotes the value that stays in force. A field that is absent keeps its default without an
    // error.
    for (const char* field : {"applicationId", "productName"}) {
        std::string& out = std::string(field) == "applicationId" ? s.applicationId : s.productName;
        auto it = doc.find(field);
        if (it == doc.end()) continue;
        if (Text(*it, 128))
            out = it->get<std::string>();
        else
            error(field, "must be a text of 1 to 128 characters; using \"" + out + "\"");
    }
    auto list = doc.find("notifications");
    if (list == doc.end() || !list->is_array()) {
        error("notifications", "must be a list of {\"Title\", \"Message\"}; no notifications");
        return s;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& n = (*list)[i];
        const std::string at = "notifications[" + std::to_string(i) + "]";
        // The limit counts accepted entries, not positions: with two bad entries among the first
        // 62, the error names notifications[62]. It is reported once, then the loop ends.
        if (s.notifications.size() == kMaxNotifications) {
            error(at, "is past the first 60; the rest are ignored");
            break;
        }
        // value() throws on anything but an object, hence the order of the tests. Its null default
        // fails Text, so an absent key and a wrong type are reported alike.
        if (!n.is_object() || !Text(n.value("Title", nlohmann::json()), kMaxText) ||
            !Text(n.value("Message", nlohmann::json()), kMaxText)) {
            error(at, "must have a Title and a Message of 1 to 512 characters; skipped");
            continue;
        }
        s.notifications.push_back({n["Title"].get<std::string>(), n["Message"].get<std::string>()});
    }
    return s;
}

}  // namespace zb
