// libFuzzer target: arbitrary bytes as SaveData.json and Settings.json. Whatever parses must be
// brought into range, written, and read back to the same record; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"
#include "src/save/GameSaveDataSanitizer.h"
#include "src/save/GameSaveDataWriter.h"
#include "src/save/SaveRecordJson.h"

// Takes each input through two separate round trips, first as game save data and then as settings.
// Text a reader rejects skips that branch and still returns 0, while a broken expectation ends in
// std::abort, which libFuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        zb::Log::SetMinLevel(zb::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<std::string> notes;

    if (auto d = zb::SaveRecordJson::ReadGameSaveData(text, error, notes)) {
        // Must come before the first write: the comparisons below use the corrected record.
        zb::GameSaveDataSanitizer::Sanitize(*d, {15, 6, 6, 21, 8});
        const std::string written = zb::SaveRecordJson::Write(*d);
        zb::GameSaveDataWriter writer;
        // The same writer runs twice, so state left over from its first call that altered the
        // second output would be caught too.
        if (writer.Write(*d) != written || writer.Write(*d) != written) std::abort();
        std::vector<std::string> again;
        auto back = zb::SaveRecordJson::ReadGameSaveData(written, error, again);
        // Reading back our own output must also leave no notes.
        if (!back || !(*back == *d) || !again.empty()) std::abort();
    }
    if (auto s = zb::SaveRecordJson::ReadSettingsSaveData(text, error, notes)) {
        std::vector<std::string> again;
        auto back = zb::SaveRecordJson::ReadSettingsSaveData(zb::SaveRecordJson::Write(*s), error, again);
        if (!back || !(*back == *s)) std::abort();
    }
    return 0;
}
