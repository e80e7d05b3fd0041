#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zb {

/// The town's price and income table (data/catalogues/town.json): one entry per lot id.
class MetaConfig {
public:
    struct BuildingSettings {
        int32_t _id = 0;
        double _priceInCoins = 0;       ///< of the coin variant
        double _priceInGems = 0;        ///< of the gem variant
        double _coinsIncomePerMin = 0;  ///< of the coin and video variants
        double _gemsIncomePerMin = 0;   ///< of the gem variant

        int32_t ID() const { return _id; }
        double PriceInCoins() const { return _priceInCoins; }
        double PriceInGems() const { return _priceInGems; }
        double CoinsIncomePerMin() const { return _coinsIncomePerMin; }
        double GemsIncomePerMin() const { return _gemsIncomePerMin; }
    };

    MetaConfig() = default;
    explicit MetaConfig(std::vector<BuildingSettings> settings)
        : _buildingSettingsArray2(std::move(settings)) {}

    const std::vector<BuildingSettings>& BuildingSettingsArray2() const { return _buildingSettingsArray2; }
    /// The last entry with that id, or nullptr.
    const BuildingSettings* GetBuildingSettingsByID(int32_t id) const;

    /// Reads the table. It is checked whole: ids 0 to count - 1 each once, prices and incomes
    /// finite and not negative, and as many entries as the town has lots (`lotCount`). Any fault
    /// gives nullopt and an error naming the file and field.
    static std::optional<MetaConfig> Load(const std::filesystem::path& file, int lotCount,
                                          std::string& error);
    static std::optional<MetaConfig> Parse(std::string_view text, const std::string& fileName, int lotCount,
                                           std::string& error);

private:
    std::vector<BuildingSettings> _buildingSettingsArray2;
};

}  // namespace zb
