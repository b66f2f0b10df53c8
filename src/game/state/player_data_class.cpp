/*
 * Builds the default level tables and converts the player record to and from JSON. Both directions
 * run through the one Members list, so a field added there is saved and loaded alike.
 */
#include "game/state/player_data_class.h"

#include <cmath>

#include "game/state/record_json.h"
#include "game/state/truncate_to_int32.h"

namespace game {
namespace {

// Record is deduced as const when writing and mutable when reading. The strings are the keys in
// the save: after a rename, an old save's value is ignored and the default stays.
template <class Record, class Visitor>
void Members(Record& r, Visitor&& visit) {
    visit("Money", r.Money);
    visit("HardMoney", r.HardMoney);
    visit("Expierence", r.Expierence);
    visit("PlayerLevel", r.PlayerLevel);
    visit("PlayedLevelCount", r.PlayedLevelCount);
    visit("TutorialHubPassed1", r.TutorialHubPassed1);
    visit("TutorialHubPassed2", r.TutorialHubPassed2);
    visit("TutorialFirstLevelsPassed", r.TutorialFirstLevelsPassed);
    visit("TutorialCurrentLevel", r.TutorialCurrentLevel);
    visit("ExpierenceLevelTable", r.ExpierenceLevelTable);
    visit("MoneyRewardLevelTable", r.MoneyRewardLevelTable);
    visit("HardRewardLevelTable", r.HardRewardLevelTable);
    visit("CurrentSkinNumber", r.CurrentSkinNumber);
    visit("HavingSkins", r.HavingSkins);
    visit("SkinsPrices", r.SkinsPrices);
}

}  // namespace

PlayerDataClass::PlayerDataClass() {
    for (std::size_t k = 0; k < kLevelTableLength; ++k) {
        // Single precision throughout: the curve's saved values depend on float rounding.
        float exponent = 0.43465f * static_cast<float>(k + 1);
        // Level 1 gives 65.329 * e^0.43465, about 100.9, stored as 100. From level 40 on the curve
        // passes the int32 range and the entries saturate at its maximum.
        ExpierenceLevelTable[k] = TruncateToInt32(65.329f * std::exp(exponent));
        MoneyRewardLevelTable[k] = 500 * static_cast<int32_t>(k + 1);
        HardRewardLevelTable[k] = 10 * static_cast<int32_t>(k + 1);
    }
}

nlohmann::ordered_json PlayerDataClass::ToJson() const {
    MemberWriter writer;
    Members(*this, writer);
    return writer.Take();
}

PlayerDataClass PlayerDataClass::FromJson(const nlohmann::json& json) {
    PlayerDataClass record;
    Members(record, MemberReader(json));
    return record;
}

}  // namespace game
