#pragma once
// Owns the ability record of the run and the authored names, descriptions and icons of every ability.
// Lives from the first scene that brings one and survives scene loads; picks accumulate in its record
// over the rooms of a level, and the room controller is handed a copy once a pick is applied.
//
// Groups: 0 hero, 1 fight, 2 enemy. Entry i of a group's three collections describes ability i of that
// group; the icon collection's length is the number of abilities the group offers.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/abilities/ability_class.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace game {

class AbilitiesHolder : public vt::Component {
    VT_TYPE(AbilitiesHolder, vt::Component)

public:
    using SpriteList = std::vector<vt::Ref<vt::Sprite>>;
    using TextList = std::vector<std::string>;

    static constexpr int32_t HERO = 0, FIGHT = 1, ENEMY = 2;
    static constexpr const char* SAVE_KEY = "AbilityData";

    // The record in force for the run; not authored.
    AbilityClass AbilityData;
    SpriteList _iconCollectionHero;
    TextList _namesCollectionHero, _descriptionCollectionHero;
    SpriteList _iconCollectionFight;
    TextList _namesCollectionFight, _descriptionCollectionFight;
    SpriteList _iconCollectionEnemy;
    TextList _namesCollectionEnemy, _descriptionCollectionEnemy;

    // The holder of that world: the first one survives scene loads, later copies stand down.
    static AbilitiesHolder* Instance(const vt::World& world) { return world.Instance<AbilitiesHolder>(); }

    // Marks the ability taken and applies its change; a group other than 0, 1, 2 does nothing.
    void ApplyAbility(int32_t groupNum, int32_t abilityNum);
    void ClearAbilitiesToDefault();
    void SaveAbilities();
    // Reads the saved record; a missing or damaged one gives the defaults.
    void LoadAbilities();
    // The room's readers see the record from now on, and the soldier wears the extra shield the record
    // says is active (an earlier room's pick carries over into this room's new soldier).
    void ShareWithRoom();
    // Group 2 enemy, 1 fight, anything else hero; an entry the group lacks is empty.
    std::string GetFullDescription(int32_t group, int32_t element) const;
    // The taken abilities, for i = 0 to 11: hero i, fight i, enemy i; both lists in the same order.
    SpriteList GetActiveAbilitiesSprites() const;
    TextList GetActiveAbilitiesNames() const;

    // A group's icons and names (hero for an unknown group, as GetFullDescription reads it).
    std::span<const vt::Ref<vt::Sprite>> Icons(int32_t group) const;
    std::span<const std::string> Names(int32_t group) const;

protected:
    void Awake() override;

private:
    // Calls `visit(group, index)` for every taken ability the group's icons describe, in list order.
    template <class Visit>
    void ForEachActive(Visit&& visit) const;
};

}  // namespace game
