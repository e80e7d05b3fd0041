#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/LoadResult.h"
#include "engine/prefs/DurableFile.h"

namespace zb {

/// Reads a data file and hands the parsed document to `T::Parse(doc, path)`. A file that cannot be
/// read or is not JSON fails with an error naming the file. Include from .cpp files only.
template <class T>
LoadResult<T> LoadJsonFile(const std::string& path) {
    std::string error;
    std::optional<std::string> text = DurableFile::ReadText(path, DurableFile::kMaxDataFileBytes, error);
    if (!text) return LoadResult<T>::Fail(error);
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return LoadResult<T>::Fail(path + ": is not valid JSON");
    try {
        return T::Parse(doc, path);
    } catch (const nlohmann::json::exception& e) {  // a field read the parser did not check first
        return LoadResult<T>::Fail(path + ": " + e.what());
    }
}

}  // namespace zb
