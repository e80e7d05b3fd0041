#pragma once

namespace zb {

/// The gameplay screen's slow-motion praise ("COOL!" and friends), shown when the slow-motion
/// zoom starts. The praise feature implements it and binds it in the game scene's scope.
class SlowMoPraiseSeam {
public:
    virtual ~SlowMoPraiseSeam() = default;
    virtual void ShowPraise() = 0;
};

}  // namespace zb
