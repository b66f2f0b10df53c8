/*
 * Saves and loads the weapon collection through one Members list and decodes the owned-skins
 * codes. Loading overwrites a default-built record, so a member absent from the save keeps its
 * starting prices, levels or ownership.
 */
#include "game/state/weapon_data_class.h"

#include "game/state/record_json.h"

namespace game {
namespace {

// Fixed-size arrays must match their saved length exactly, so changing a model count makes
// existing saves throw on load. The machine category mixes sizes: prices, levels and favourite
// skins hold nine entries, while ownership, unlock levels and owned skins hold four.
template <class Record, class Visitor>
void Members(Record& r, Visitor&& visit) {
    visit("havingPistols", r.havingPistols);
    visit("havingShotguns", r.havingShotguns);
    visit("havingUZIs", r.havingUZIs);
    visit("havingAutos", r.havingAutos);
    visit("havingRifles", r.havingRifles);
    visit("havingMachines", r.havingMachines);
    visit("pistolPrices", r.pistolPrices);
    visit("shotgunPrices", r.shotgunPrices);
    visit("uziPrices", r.uziPrices);
    visit("autoPrices", r.autoPrices);
    visit("riflePrices", r.riflePrices);
    visit("machinePrices", r.machinePrices);
    visit("pistolUnlockLevels", r.pistolUnlockLevels);
    visit("shotgunUnlockLevels", r.shotgunUnlockLevels);
    visit("uziUnlockLevels", r.uziUnlockLevels);
    visit("autoUnlockLevels", r.autoUnlockLevels);
    visit("rifleUnlockLevels", r.rifleUnlockLevels);
    visit("machineUnlockLevels", r.machineUnlockLevels);
    visit("pistolLevels", r.pistolLevels);
    visit("shotgunLevels", r.shotgunLevels);
    visit("uziLevels", r.uziLevels);
    visit("autoLevels", r.autoLevels);
    visit("rifleLevels", r.rifleLevels);
    visit("machineLevels", r.machineLevels);
    visit("pistolFavouriteSkins", r.pistolFavouriteSkins);
    visit("shotgunFavouriteSkins", r.shotgunFavouriteSkins);
    visit("uziFavouriteSkins", r.uziFavouriteSkins);
    visit("autoFavouriteSkins", r.autoFavouriteSkins);
    visit("rifleFavouriteSkins", r.rifleFavouriteSkins);
    visit("machineFavouriteSkins", r.machineFavouriteSkins);
    visit("havingPistolSkins", r.havingPistolSkins);
    visit("havingShotgunSkins", r.havingShotgunSkins);
    visit("havingUziSkins", r.havingUziSkins);
    visit("havingAutoSkins", r.havingAutoSkins);
    visit("havingRifleSkins", r.havingRifleSkins);
    visit("havingMachineSkins", r.havingMachineSkins);
    visit("favouriteWeapons", r.favouriteWeapons);
}

}  // namespace

bool WeaponDataClass::HasSkin(int32_t skinsCode, int skin) {
    if (skin == 0) return true;
    // Bounds the weight below to 100000, which fits an int32.
    if (skin < 0 || skin >= kSkinsPerModel) return false;
    int32_t weight = 1;
    for (int n = 0; n < skin; ++n) weight *= 10;
    // Dividing drops the digits below the skin's own and % 10 drops those above. Code 101 with
    // skin 2 gives 101 / 100 % 10 = 1, owned; with skin 1 it gives 10 % 10 = 0, not owned. A digit
    // other than 1 counts as not owned.
    return skinsCode / weight % 10 == 1;
}

nlohmann::ordered_json WeaponDataClass::ToJson() const {
    MemberWriter writer;
    Members(*this, writer);
    return writer.Take();
}

WeaponDataClass WeaponDataClass::FromJson(const nlohmann::json& json) {
    WeaponDataClass record;
    Members(record, MemberReader(json));
    return record;
}

}  // namespace game
