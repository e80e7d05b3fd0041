/*
 * Both public functions run the ParseAs template and differ in the document type, hence in key
 * order. Depth refusals and library exceptions both become nullopt plus a text.
 */
#include "engine/prefs/JsonReader.h"

namespace zb {
namespace {
// Unrelated to the library's exception types, so the two handlers below stay distinct.
struct TooDeep {};

template <class Json>
std::optional<Json> ParseAs(std::string_view text, std::string& error, int maxDepth) {
    using Event = typename Json::parse_event_t;
    // `depth` counts the enclosing containers, starting at 0 for the outermost. With a limit of
    // 64, 64 nested arrays pass and the 65th throws.
    auto limit = [maxDepth](int depth, Event event, Json&) {
        if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
            throw TooDeep{};  // stop at once rather than skim the rest
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit);
    } catch (const TooDeep&) {
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const nlohmann::json::exception& e) {  // both document kinds share it
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::ordered_json> JsonReader::Parse(std::string_view text, std::string& error,
                                                        int maxDepth) {
    return ParseAs<nlohmann::ordered_json>(text, error, maxDepth);
}

std::optional<nlohmann::json> JsonReader::ParseUnordered(std::string_view text, std::string& error,
                                                         int maxDepth) {
    return ParseAs<nlohmann::json>(text, error, maxDepth);
}

}  // namespace zb
