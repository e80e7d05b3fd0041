#pragma once
#include <optional>
#include <string>
#include <utility>

namespace zb {

/// The outcome of reading a data file: a value, or an error that names the file and the field
/// ("data/animations/Walk.json: tracks.LeftLeg[2]: time must not decrease").
template <class T>
struct [[nodiscard]] LoadResult {
    std::optional<T> value;
    std::string error;

    bool ok() const { return value.has_value(); }
    static LoadResult Fail(std::string message) { return LoadResult{std::nullopt, std::move(message)}; }
    static LoadResult Ok(T v) { return LoadResult{std::move(v), {}}; }
};

}  // namespace zb
