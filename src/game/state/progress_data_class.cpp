/*
 * Converts the run's state to and from JSON through one shared Members list, which fixes the saved
 * keys and their order for both directions.
 */
#include "game/state/progress_data_class.h"

#include "game/state/record_json.h"

namespace game {
namespace {

template <class Record, class Visitor>
void Members(Record& r, Visitor&& visit) {
    // A vector, so the saved array sets the length too: three entries in the save leave three
    // here, not the default five.
    visit("CurrentShieldParts", r.CurrentShieldParts);
    visit("CurrentHealth", r.CurrentHealth);
    visit("CollectedMoney", r.CollectedMoney);
    visit("CollectedExp", r.CollectedExp);
    visit("CurrentWeaponType", r.CurrentWeaponType);
    visit("LoseInRoomCounter", r.LoseInRoomCounter);
    visit("LastAbilityRoomNumber", r.LastAbilityRoomNumber);
    visit("NoLoseRowCounter", r.NoLoseRowCounter);
    visit("Tutorial", r.Tutorial);
    visit("IsFirstLevel", r.IsFirstLevel);
    visit("IsGreenBlood", r.IsGreenBlood);
    visit("FirstOfferBuyed", r.FirstOfferBuyed);
    visit("FirstOfferClosed", r.FirstOfferClosed);
}

}  // namespace

nlohmann::ordered_json ProgressDataClass::ToJson() const {
    MemberWriter writer;
    Members(*this, writer);
    return writer.Take();
}

ProgressDataClass ProgressDataClass::FromJson(const nlohmann::json& json) {
    ProgressDataClass record;
    Members(record, MemberReader(json));
    return record;
}

}  // namespace game
