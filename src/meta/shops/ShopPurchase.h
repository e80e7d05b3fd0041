#pragma once
#include "src/save/CurrencyType.h"
#include "src/save/SkinType.h"

namespace zb {

class GameSaveManager;

/// Buys a locked skin: the payment and the skin's owned state are saved together, then it is
/// equipped. False (nothing changed) when the balance is short.
bool BuySkin(GameSaveManager& save, CurrencyType currency, double price, SkinType type, int id);

/// Raises the four skin updates (weapon, body form, hat, material): the hero puts the equipped
/// skins on again and drops any try-on.
void RaiseSkinUpdates();

}  // namespace zb
