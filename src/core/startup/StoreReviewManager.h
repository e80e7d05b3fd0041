#pragma once
#include "engine/routine/Routine.h"
#include "src/core/Singleton.h"

namespace zb {

class StoreReviewBackend;

/// Opens the store's in-app review flow when the player gives the game a good mark.
class StoreReviewManager : public Singleton<StoreReviewManager> {
public:
    /// Requests the review flow and, once granted, launches it. Failures are not reported.
    void AskReview();

private:
    Routine ReviewRoutine(StoreReviewBackend& backend);
};

}  // namespace zb
