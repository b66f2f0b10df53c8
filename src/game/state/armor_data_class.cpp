/*
 * Converts the armour record to and from JSON through a single member list, so saving and loading
 * can't drift apart.
 */
#include "game/state/armor_data_class.h"

#include "game/state/record_json.h"

namespace game {
namespace {

// The strings are the saved keys: renaming one cuts existing saves off from that member.
template <class Record, class Visitor>
void Members(Record& r, Visitor&& visit) {
    visit("havingArmor", r.havingArmor);
    visit("armorLevels", r.armorLevels);
    visit("CurrentUpgradedArmorType", r.CurrentUpgradedArmorType);
    visit("TotalArmorLevel", r.TotalArmorLevel);
}

}  // namespace

nlohmann::ordered_json ArmorDataClass::ToJson() const {
    MemberWriter writer;
    Members(*this, writer);
    return writer.Take();
}

ArmorDataClass ArmorDataClass::FromJson(const nlohmann::json& json) {
    ArmorDataClass record;
    Members(record, MemberReader(json));
    return record;
}

}  // namespace game
