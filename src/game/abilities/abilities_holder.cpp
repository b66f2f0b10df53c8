/*
 * Keeps the record of the abilities picked during a run and applies each new pick to it. A pick is
 * looked up in a fixed catalogue that says which factor of the record changes and how, and whether
 * the player must react at once. The holder outlives scene changes, while the level works from its
 * own copy of the record, which ShareWithRoom refreshes. Saving is a separate call, so a pick
 * reaches the save file only through SaveAbilities. The lists of icons and names for display are
 * built from the taken marks of the same record.
 */
#include "game/abilities/abilities_holder.h"

#include <algorithm>
#include <limits>

#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"
#include "platform/core/log.h"
#include "platform/storage/save_stores.h"

namespace game {

VT_REFLECT(AbilitiesHolder) {
    type.Field("_iconCollectionHero", &AbilitiesHolder::_iconCollectionHero)
        .Field("_namesCollectionHero", &AbilitiesHolder::_namesCollectionHero)
        .Field("_descriptionCollectionHero", &AbilitiesHolder::_descriptionCollectionHero)
        .Field("_iconCollectionFight", &AbilitiesHolder::_iconCollectionFight)
        .Field("_namesCollectionFight", &AbilitiesHolder::_namesCollectionFight)
        .Field("_descriptionCollectionFight", &AbilitiesHolder::_descriptionCollectionFight)
        .Field("_iconCollectionEnemy", &AbilitiesHolder::_iconCollectionEnemy)
        .Field("_namesCollectionEnemy", &AbilitiesHolder::_namesCollectionEnemy)
        .Field("_descriptionCollectionEnemy", &AbilitiesHolder::_descriptionCollectionEnemy);
    type.Method("ClearAbilitiesToDefault", &AbilitiesHolder::ClearAbilitiesToDefault)
        .Method("SaveAbilities", &AbilitiesHolder::SaveAbilities)
        .Method("LoadAbilities", &AbilitiesHolder::LoadAbilities);
}

namespace {

enum class Op { Multiply, Add, Set };
// What a pick does to the player at once, besides changing the record.
enum class Then { Nothing, UpdateHealth, EnableShield };

// One catalogue row. The pointer to member lets a single Apply serve every factor, so a new
// ability of this kind needs a row and no code.
struct Change {
    float AbilityClass::*field;  // null: the change is `then` alone (the shield) or there is none
    Op op;
    float value;
    Then then = Then::Nothing;
};

using A = AbilityClass;
// ApplyAbility uses the group number directly as the first index, so the blocks below must stay in
// the order of the HERO, FIGHT and ENEMY constants. Moving a row within a block changes what an
// already numbered ability does.
constexpr size_t GROUPS = 3;

// The catalogue: row i of a group is ability i of that group.
const Change CATALOGUE[GROUPS][AbilityClass::ABILITIES_PER_GROUP] = {
    {
        {&A::IncreaseSpeedKoef, Op::Multiply, 1.2f},
        {&A::EvadeChance, Op::Add, 0.15f},
        {&A::EnemyDamageKoef, Op::Multiply, 0.85f},
        {&A::HealthKoef, Op::Multiply, 1.3f, Then::UpdateHealth},
        {nullptr, Op::Set, 1, Then::EnableShield},
        {&A::AutoHealthRecovery, Op::Set, 0.2f},
        {&A::AutoArmorRecovery, Op::Set, 0.4f},
        {&A::SpeedWhenLowHealthKoef, Op::Multiply, 1.3f},
        {&A::AidRecoveryKoef, Op::Multiply, 10},
        {&A::ArmorRecoveryKoef, Op::Multiply, 20},
        {&A::ReloadTimerKoef, Op::Multiply, 0.7f},
        {&A::MagazineSizeKoef, Op::Multiply, 1.4f},
    },
    {
        {&A::AccuracyKoef, Op::Multiply, 0.8f},
        {&A::DamageKoef, Op::Multiply, 1.3f},
        {&A::ShotSpeedKoef, Op::Multiply, 0.7f},
        {&A::AddHealthByKill, Op::Add, 0.5f},
        {&A::AddArmorByKill, Op::Add, 1},
        {&A::DamageByRifle, Op::Multiply, 1.3f},
        {&A::DamageByPistol, Op::Multiply, 1.3f},
        {&A::DamageByUZI, Op::Multiply, 1.3f},
        {&A::DamageByAuto, Op::Multiply, 1.3f},
        {&A::DamageByShotgun, Op::Multiply, 1.3f},
        {&A::DoubleDamageWithLowHealth, Op::Multiply, 1.5f},
        {&A::DoubleEvadeChanceWithLowHealth, Op::Add, 0.2f},
    },
    {
        {&A::EnemySlowerKoef, Op::Multiply, 1.2f},
        {&A::CriticalShotChance, Op::Multiply, 1.2f},
        {&A::CriticalShotDamageKoef, Op::Add, 3},
        {&A::SleepEnemyKoef, Op::Multiply, 0.7f},
        {&A::ChanceToKillByShot, Op::Add, 0.05f},
        {&A::MoneyFromEnemyKoef, Op::Multiply, 1.5f},
        {&A::ExpFromEnemyKoef, Op::Multiply, 1.5f},
        {&A::EnemyAccuracyKoef, Op::Multiply, 1.3f},
        {&A::ChanceToFlyThrowEnemy, Op::Add, 0.4f},
        {&A::EnemyReloadTimerKoef, Op::Multiply, 1.5f},
        {&A::EnemyBleedChance, Op::Add, 0.2f},
        {nullptr, Op::Set, 0},  // the enemy group has eleven abilities
    },
};

// Repeated picks compound; the record stays finite however often one is taken.
float Saturated(float value) {
    // An overflowing result is infinite and comes back as the largest float: 3e38 times 1.3 is
    // past the limit of about 3.4e38. The record is saved as JSON, which has no way to write
    // infinity.
    constexpr float MAX = std::numeric_limits<float>::max();
    return std::clamp(value, -MAX, MAX);
}

void Apply(const Change& change, AbilityClass& record) {
    // Rows without a field, the shield and the filler at the end of the enemy group, leave the
    // record's factors alone.
    if (!change.field) return;
    float& value = record.*change.field;
    switch (change.op) {
        case Op::Multiply:
            value = Saturated(value * change.value);
            break;
        case Op::Add:
            value = Saturated(value + change.value);
            break;
        case Op::Set:
            value = change.value;
            break;
    }
}

// A template so that it serves both a record being changed and a const one being read; the pointer
// it returns is const in the second case. An unknown group gives null, cast to the same pointer
// type because all returns of an auto function must agree.
template <class Record>
auto* TakenOf(Record& record, int32_t group) {
    using Array = decltype(&record.heroAbilityArray);
    switch (group) {
        case AbilitiesHolder::HERO:
            return &record.heroAbilityArray;
        case AbilitiesHolder::FIGHT:
            return &record.fightAbilityArray;
        case AbilitiesHolder::ENEMY:
            return &record.enemyAbilityArray;
        default:
            return static_cast<Array>(nullptr);
    }
}

// Returns a copy of the entry, or the fallback for a negative index or one past the end, so lists
// shorter than the catalogue do no harm.
template <class List>
auto EntryOr(const List& list, int32_t index, typename List::value_type fallback) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                  : fallback;
}

}  // namespace

void AbilitiesHolder::Awake() {
    AbilityData = AbilityClass();
    // When a holder is already registered, for instance because its scene was loaded again, this
    // one switches itself off and returns before it is kept across scenes or loads anything. The
    // first holder and its picks stay in charge.
    if (!GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst)) {
        GetGameObject().SetActive(false);
        return;
    }
    GetWorld().DontDestroyOnLoad(GetGameObject());
    // A run resumed in the middle of a level keeps the picks it made before the game was closed.
    LoadAbilities();
}

// Marks the ability as taken, changes the record, and only then lets the player react, since the
// reaction depends on the changed values. An unknown group or an ability number out of range does
// nothing. Picking the same ability again leaves the mark at 1 but applies its change once more.
void AbilitiesHolder::ApplyAbility(int32_t groupNum, int32_t abilityNum) {
    AbilityClass::TakenArray* taken = TakenOf(AbilityData, groupNum);
    if (!taken || abilityNum < 0 || static_cast<size_t>(abilityNum) >= taken->size()) return;
    (*taken)[static_cast<size_t>(abilityNum)] = 1;
    const Change& change = CATALOGUE[groupNum][abilityNum];
    Apply(change, AbilityData);
    // For most abilities the work ends here: only this record has changed, and the level's copy
    // follows at the next ShareWithRoom.
    if (change.then == Then::Nothing) return;
    PlayerHealthSystem* player = PlayerHealthSystem::Instance(GetWorld());
    if (change.then == Then::UpdateHealth) {
        // The player reads its factor from the room, which would otherwise still hold the record as it
        // was before this pick.
        ShareWithRoom();
        if (player) player->UpdateHealth();
    } else {
        // The shield has no factor in the catalogue, so its flag is set by hand. As part of the
        // record it lets ShareWithRoom switch the shield on again for a later player.
        AbilityData.IsAdditionalShield = true;
        if (player) player->EnableShield();
    }
}

// The level receives a copy, so this has to be called again after further picks for it to see
// them. The two halves are independent: the shield is enabled on a present player even when there
// is no level manager.
void AbilitiesHolder::ShareWithRoom() {
    if (GameManager* room = GameManager::Instance(GetWorld())) room->AbilityData = AbilityData;
    if (PlayerHealthSystem* player = PlayerHealthSystem::Instance(GetWorld());
        player && AbilityData.IsAdditionalShield)
        player->EnableShield();
}

void AbilitiesHolder::ClearAbilitiesToDefault() {
    AbilityData.DefaultData();
    // Saved at once, or the next load would bring the cleared picks back.
    SaveAbilities();
}

void AbilitiesHolder::SaveAbilities() {
    GetWorld().System<vt::SaveStores>().Files().Save(SAVE_KEY, AbilityData.ToJson());
}

void AbilitiesHolder::LoadAbilities() {
    // The reset comes first, so the record holds the defaults, not leftovers of earlier picks,
    // whenever the callback below is not run.
    AbilityData = AbilityClass();
    GetWorld().System<vt::SaveStores>().Files().Load(
        SAVE_KEY, [&](const nlohmann::json& json) { AbilityData = AbilityClass::FromJson(json); });
}

// Any group other than ENEMY and FIGHT gets the hero list, here as in Names and
// GetFullDescription. The span is a view of the holder's own list and must not be kept past a
// change to it.
std::span<const vt::Ref<vt::Sprite>> AbilitiesHolder::Icons(int32_t group) const {
    if (group == ENEMY) return _iconCollectionEnemy;
    if (group == FIGHT) return _iconCollectionFight;
    return _iconCollectionHero;
}

std::span<const std::string> AbilitiesHolder::Names(int32_t group) const {
    if (group == ENEMY) return _namesCollectionEnemy;
    if (group == FIGHT) return _namesCollectionFight;
    return _namesCollectionHero;
}

std::string AbilitiesHolder::GetFullDescription(int32_t group, int32_t element) const {
    const TextList& list = group == ENEMY   ? _descriptionCollectionEnemy
                           : group == FIGHT ? _descriptionCollectionFight
                                            : _descriptionCollectionHero;
    return EntryOr(list, element, std::string());
}

// Visits the taken abilities, those whose mark is zero or more, by ability number first and by
// group within it. With hero ability 2 and enemy ability 0 taken, the enemy one comes first. The
// icon and name lists are both built through this walk, which is what keeps them matched entry by
// entry.
template <class Visit>
void AbilitiesHolder::ForEachActive(Visit&& visit) const {
    for (size_t i = 0; i < AbilityClass::ABILITIES_PER_GROUP; ++i) {
        for (int32_t group : {HERO, FIGHT, ENEMY}) {
            // An ability without an icon is not offered, so it is not listed either.
            if ((*TakenOf(AbilityData, group))[i] >= 0 && i < Icons(group).size())
                visit(group, static_cast<int32_t>(i));
        }
    }
}

AbilitiesHolder::SpriteList AbilitiesHolder::GetActiveAbilitiesSprites() const {
    SpriteList sprites;
    // The index needs no check here, as the walk skips abilities beyond the end of the icon list.
    ForEachActive([&](int32_t group, int32_t i) { sprites.push_back(Icons(group)[static_cast<size_t>(i)]); });
    return sprites;
}

AbilitiesHolder::TextList AbilitiesHolder::GetActiveAbilitiesNames() const {
    TextList names;
    ForEachActive([&](int32_t group, int32_t i) {
        const std::span<const std::string> list = Names(group);
        // A missing name becomes an empty string instead of being left out; dropping it would
        // shift every later name against its icon.
        names.push_back(static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : std::string());
    });
    return names;
}

}  // namespace game
