#pragma once
#include <memory>
#include <string>

#include "src/save/GameSaveData.h"

namespace zb {

/// Writes the progress record as SaveRecordJson does, but keeps the JSON document between calls
/// and only refreshes its values while the lists keep their lengths. A save is made on every coin
/// picked up; rebuilding the whole document each time cost three times as much.
class GameSaveDataWriter {
public:
    GameSaveDataWriter();
    ~GameSaveDataWriter();
    GameSaveDataWriter(const GameSaveDataWriter&) = delete;
    GameSaveDataWriter& operator=(const GameSaveDataWriter&) = delete;

    /// Exactly SaveRecordJson::Write(data).
    std::string Write(const GameSaveData& data);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace zb
