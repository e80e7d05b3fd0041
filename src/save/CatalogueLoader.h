#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "src/save/RewardCatalogue.h"
#include "src/save/ShopData.h"
#include "src/save/SkinCatalogue.h"
#include "src/save/UpgradeTables.h"

namespace zb {

/// Reads the authored catalogues under data/catalogues. They are checked whole: any fault gives
/// nullopt and one error naming the file and the field ("skins.json: WeaponData[3].ID: ...").
class CatalogueLoader {
public:
    static std::optional<SkinCatalogue> LoadSkins(const std::filesystem::path& file, std::string& error);
    static std::optional<UpgradeTables> LoadUpgrades(const std::filesystem::path& file, std::string& error);
    static std::optional<RewardCatalogue> LoadRewards(const std::filesystem::path& file, std::string& error);
    static std::optional<ShopData> LoadShopData(const std::filesystem::path& file, std::string& error);

    /// The same from text; `fileName` only names the source in errors.
    static std::optional<SkinCatalogue> ParseSkins(std::string_view text, const std::string& fileName,
                                                   std::string& error);
    static std::optional<UpgradeTables> ParseUpgrades(std::string_view text, const std::string& fileName,
                                                      std::string& error);
    static std::optional<RewardCatalogue> ParseRewards(std::string_view text, const std::string& fileName,
                                                       std::string& error);
    static std::optional<ShopData> ParseShopData(std::string_view text, const std::string& fileName,
                                                 std::string& error);
};

}  // namespace zb
