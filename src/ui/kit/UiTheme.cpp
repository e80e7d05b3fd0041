/*
 * Turns theme JSON into a UiTheme, starting from the built-in defaults and overwriting only the
 * fields that pass their checks. Load reads the file and hands its text to Parse, which walks one
 * table of colours and one of font sizes, each pairing a JSON name with the member it sets.
 * Problems are appended to the caller's error list and reading goes on, so one bad field does not
 * cost the others.
 */
#include "src/ui/kit/UiTheme.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/prefs/DurableFile.h"

namespace zb {
namespace {

using Json = nlohmann::json;

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so the short form without alpha digits is opaque.
    unsigned v[4] = {0, 0, 0, 255};
    // Each pass reads one pair of digits. Length 7 gives i = 0 to 2 and length 9 gives i = 0 to 3,
    // so v is never overrun.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned byte = 0;
        for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
            char c = text[k];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            // Leaving here keeps out untouched, which is how a malformed colour retains its
            // default.
            if (d < 0) return false;
            // The first digit ends up as the high one: "8F" gives 8 * 16 + 15 = 143.
            byte = byte * 16 + unsigned(d);
        }
        v[i] = byte;
    }
    out = Color::FromBytes(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
    return true;
}

}  // namespace

UiTheme UiTheme::Load(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::string error;
    std::optional<std::string> text = DurableFile::ReadText(file, DurableFile::kMaxDataFileBytes, error);
    if (!text) {
        errors.push_back(error + "; the built-in theme is used");
        return {};
    }
    return Parse(*text, file.string(), errors);
}

UiTheme UiTheme::Parse(const std::string& json, const std::string& sourceName,
                       std::vector<std::string>& errors) {
    UiTheme theme;
    // The false argument makes the library return a discarded value on a syntax error instead of
    // throwing.
    Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(sourceName + ": not a JSON object; the built-in theme is used");
        return theme;
    }
    // A new colour member needs a row here as well; without one its key is never read and is
    // reported as unknown.
    const std::pair<const char*, Color UiTheme::*> colors[] = {
        {"panel", &UiTheme::panel},
        {"panelEdge", &UiTheme::panelEdge},
        {"accent", &UiTheme::accent},
        {"accentDim", &UiTheme::accentDim},
        {"button", &UiTheme::button},
        {"text", &UiTheme::text},
        {"textDim", &UiTheme::textDim},
        {"title", &UiTheme::title},
        {"off", &UiTheme::off},
        {"backdrop", &UiTheme::backdrop},
        {"curtain", &UiTheme::curtain},
        {"curtainTrim", &UiTheme::curtainTrim},
        {"progressBack", &UiTheme::progressBack},
        {"progressFill", &UiTheme::progressFill},
        {"toast", &UiTheme::toast},
        {"videoBackdrop", &UiTheme::videoBackdrop},
    };
    if (auto it = doc.find("colors"); it != doc.end()) {
        if (!it->is_object()) {
            errors.push_back(sourceName + ": field \"colors\" must be an object");
        } else {
            for (auto& [name, member] : colors) {
                auto c = it->find(name);
                // An absent colour keeps its default and adds no error.
                if (c == it->end()) continue;
                // The type test comes first because get<std::string>() throws on any other JSON
                // type. ParseHexColor then writes straight into the theme member.
                if (!c->is_string() || !ParseHexColor(c->get<std::string>(), theme.*member))
                    errors.push_back(sourceName + ": field \"colors." + name +
                                     "\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
            }
            // The second pass goes the other way, from the file to the table, so a misspelt name
            // is reported rather than silently ignored.
            for (auto& [name, value] : it->items()) {
                bool known = false;
                for (auto& entry : colors) known = known || name == entry.first;
                if (!known) errors.push_back(sourceName + ": unknown field \"colors." + name + "\"");
            }
        }
    }
    // These names are separate from the colour names: "title" here sets titleSize, while "title"
    // under "colors" sets the title colour.
    const std::pair<const char*, float UiTheme::*> sizes[] = {{"title", &UiTheme::titleSize},
                                                              {"heading", &UiTheme::headingSize},
                                                              {"body", &UiTheme::bodySize},
                                                              {"small", &UiTheme::smallSize}};
    if (auto it = doc.find("fontSizes"); it != doc.end()) {
        if (!it->is_object()) {
            errors.push_back(sourceName + ": field \"fontSizes\" must be an object");
        } else {
            for (auto& [name, member] : sizes) {
                auto s = it->find(name);
                if (s == it->end()) continue;
                // Sizes outside this range are typos, not styles.
                if (!s->is_number() || s->get<double>() < 8 || s->get<double>() > 400)
                    errors.push_back(sourceName + ": field \"fontSizes." + name +
                                     "\" must be a number from 8 to 400");
                else
                    theme.*member = s->get<float>();
            }
        }
    }
    return theme;
}

}  // namespace zb
