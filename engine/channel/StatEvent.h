#pragma once
#include <map>
#include <string>

namespace zb {

/// One statistics event handed to the channel SDK.
struct StatEvent {
    enum class Kind { Custom, LevelStart, LevelFail, LevelFinish };
    Kind kind = Kind::Custom;
    std::string id;                            ///< custom events: the event id
    std::map<std::string, std::string> attrs;  ///< custom events: text attributes
    std::string level;                         ///< level events: the level as decimal text
    std::string reason;                        ///< fail and finish: the reason (may be empty)

    static const char* KindName(Kind k) {
        switch (k) {
            case Kind::Custom:
                return "custom";
            case Kind::LevelStart:
                return "level_start";
            case Kind::LevelFail:
                return "level_fail";
            case Kind::LevelFinish:
                return "level_finish";
        }
        return "?";
    }
};

}  // namespace zb
