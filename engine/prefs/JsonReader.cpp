#include "engine/prefs/JsonReader.h"

namespace zb {
namespace {
struct TooDeep {};
}  // namespace

std::optional<nlohmann::ordered_json> JsonReader::Parse(std::string_view text, std::string& error, int maxDepth) {
    using Json = nlohmann::ordered_json;
    auto limit = [maxDepth](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= maxDepth)
            throw TooDeep{};  // stop at once rather than skim the rest
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit);
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const Json::exception& e) {
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace zb
