#pragma once
#include "src/save/UpgradeData.h"

namespace zb {

/// The three upgrade tables of data/catalogues/upgrades.json.
struct UpgradeTables {
    UpgradeData upgradeHpData;
    UpgradeData upgradeAttackData;
    UpgradeData upgradeSpeedData;
};

}  // namespace zb
