/*
 * The facade that wakes last becomes the shared Instance, replacing any earlier one.
 */
#include "src/core/level/LevelFacade.h"

namespace zb {

Ref<LevelFacade> LevelFacade::Instance;

void LevelFacade::Awake() {
    Instance = this;
}

}  // namespace zb
