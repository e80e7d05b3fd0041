#pragma once
#include <string>

namespace zb {

/// The gameplay screen's praise badge: a random praise when the slow-motion zoom starts, or a
/// given text (the first level's hint). The interface binds it in the game scene's scope.
class SlowMoPraiseSeam {
public:
    virtual ~SlowMoPraiseSeam() = default;
    virtual void ShowPraise() = 0;
    virtual void ShowPraise(const std::string& text) = 0;
};

}  // namespace zb
