#pragma once

namespace zb {

/// The one thing the channel manager needs of the save manager: paying the second-video bonus
/// in coins. The save manager (or a thin adapter over it) implements it.
class CoinWallet {
public:
    virtual ~CoinWallet() = default;
    /// Adds `amount` soft currency, saves and announces it.
    virtual void AddCoins(int amount) = 0;
};

}  // namespace zb
