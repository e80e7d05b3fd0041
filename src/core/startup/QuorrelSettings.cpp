/*
 * Reads the kit's settings document into an optional value. An unusable document gives nullopt,
 * whereas a bad field only adds an error and leaves the default in place.
 */
#include "src/core/startup/QuorrelSettings.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/DurableFile.h"
#include "engine/prefs/PosixFileSystem.h"

namespace zb {

std::optional<QuorrelSettings> QuorrelSettings::Load(const std::filesystem::path& file,
                                                     std::vector<std::string>& errors) {
    auto read = DurableFile::Read(PosixFileSystem::Instance(), file, 64 * 1024);
    // A missing file adds no error text here; the empty result alone tells the caller.
    if (read.status == DurableFile::ReadStatus::Missing) return std::nullopt;
    auto error = [&](const std::string& field, const std::string& what) {
        errors.push_back(file.string() + ": field '" + field + "' " + what);
    };
    if (read.status == DurableFile::ReadStatus::Error) {
        error("(document)", "cannot be read (" + read.error.message() + ")");
        return std::nullopt;
    }
    // Parsing without exceptions gives a discarded value for malformed text, which the object test
    // then rejects.
    auto doc = nlohmann::json::parse(read.text, nullptr, false);
    if (!doc.is_object()) {
        error("(document)", "is not a JSON object");
        return std::nullopt;
    }
    QuorrelSettings s;
    if (auto it = doc.find("pushNotificationTime"); it == doc.end()) {
        error("pushNotificationTime", "is missing; using \"" + s.pushNotificationTime + "\"");
    } else if (!it->is_string() || it->get_ref<const std::string&>().size() > 32) {
        error("pushNotificationTime",
              "must be a text \"hh:mm\" or \"skip\"; using \"" + s.pushNotificationTime + "\"");
    } else {
        s.pushNotificationTime = it->get<std::string>();
    }
    if (auto it = doc.find("gameGenre"); it != doc.end()) {
        // The range is tested as long long before narrowing to int; otherwise a value such as
        // 4294967296 could wrap to 0 and pass as a valid genre. Numbers written as 1.0 and
        // booleans are not integers here and are refused.
        if (it->is_number_integer() && (it->get<long long>() == 0 || it->get<long long>() == 1))
            s.gameGenre = static_cast<GameGenre>(it->get<int>());
        else
            error("gameGenre", "must be 0 (Hypercasual) or 1 (Idle); using 0");
    }
    return s;
}

}  // namespace zb
