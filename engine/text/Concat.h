#pragma once
#include <string>
#include <string_view>

namespace zb {

/// Joins texts into one string, sized once and filled by appending. Use it for a literal before a
/// string ("+" + amount): GCC 12 at -O3 inlines that operator+ into false -Wrestrict reports.
template <class... Parts>
std::string Concat(const Parts&... parts) {
    std::string out;
    out.reserve((std::string_view(parts).size() + ...));
    (out.append(std::string_view(parts)), ...);
    return out;
}

}  // namespace zb
