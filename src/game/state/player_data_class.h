#pragma once
// The player's saved balances, levels, tutorial flags, level tables and character skins.

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace game {

struct PlayerDataClass {
    static constexpr std::size_t kLevelTableLength = 50;
    static constexpr std::size_t kSkinCount = 5;
    using LevelTable = std::array<int32_t, kLevelTableLength>;

    int32_t Money = 0;
    int32_t HardMoney = 0;
    int32_t Expierence = 0;  // gathered inside the current player level
    int32_t PlayerLevel = 1;
    int32_t PlayedLevelCount = 0;
    bool TutorialHubPassed1 = false;
    bool TutorialHubPassed2 = false;
    bool TutorialFirstLevelsPassed = false;
    int32_t TutorialCurrentLevel = 0;
    LevelTable ExpierenceLevelTable{};  // entry L - 1: experience needed to leave player level L
    LevelTable MoneyRewardLevelTable{};
    LevelTable HardRewardLevelTable{};
    int32_t CurrentSkinNumber = 0;
    std::array<bool, kSkinCount> HavingSkins{true, false, false, false, false};
    std::array<int32_t, kSkinCount> SkinsPrices{0, 5000, 5000, 5000, 5000};

    // Fills the three level tables with their default curves.
    PlayerDataClass();

    bool operator==(const PlayerDataClass&) const = default;

    nlohmann::ordered_json ToJson() const;
    // Starts from the defaults; see MemberReader for what a missing or damaged member does.
    static PlayerDataClass FromJson(const nlohmann::json& json);
};

}  // namespace game
