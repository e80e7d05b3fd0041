#pragma once
#include <string>

namespace zb {

/// The address of a loadable level or environment template (its asset id, as the content loader
/// resolves it); an empty id is an empty reference.
struct LevelTemplateRef {
    std::string assetId;
    bool IsEmpty() const { return assetId.empty(); }
    bool operator==(const LevelTemplateRef&) const = default;
};

}  // namespace zb
