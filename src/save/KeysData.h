#pragma once
#include "engine/scene/Component.h"

namespace zb {

/// Scene marker with no data; the key count lives in GameSaveData::KeysForChests.
class KeysData : public Component {};

}  // namespace zb
