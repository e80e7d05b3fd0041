#pragma once
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/LoadResult.h"

namespace zb {

/// Reads a data file and hands the parsed document to `T::Parse(doc, path)`. A file that cannot be
/// read or is not JSON fails with an error naming the file. Include from .cpp files only.
template <class T>
LoadResult<T> LoadJsonFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return LoadResult<T>::Fail(path + ": cannot be read");
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) return LoadResult<T>::Fail(path + ": is not valid JSON");
    return T::Parse(doc, path);
}

}  // namespace zb
