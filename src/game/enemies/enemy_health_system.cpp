/*
 * Keeps an enemy's health and armour and turns bullet hits and bleeding into damage, effects and
 * thrown-off armour. A set-up call first fixes the totals, the share of damage per armour piece
 * and the shield icons. A bullet then passes from OnTriggerEnter through TakeBulletHit to
 * GetDamage, which spends armour before health and ends in Death at zero. Bleeding enters at
 * GetDamage too, through a delayed call that schedules itself again. The _isActive flag gates all
 * damage, and the armour value, the icon list and the piece index must move together.
 */
#include "game/enemies/enemy_health_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/autotest/auto_training_controller.h"
#include "game/enemies/enemy_animation_system.h"
#include "game/enemies/enemy_hit_rules.h"
#include "game/enemies/enemy_movement_system.h"
#include "game/enemies/enemy_remains.h"
#include "game/enemies/enemy_search_player.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/player/player_enemies_searcher.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_shot_system.h"
#include "game/state/global_game_manager.h"
#include "game/state/truncate_to_int32.h"
#include "game/weapons/weapon.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/sprite_renderer.h"

namespace game {

VT_REFLECT(EnemyHealthSystem) {
    type.Field("_moneyPrefab", &EnemyHealthSystem::_moneyPrefab)
        .Field("_expPrefab", &EnemyHealthSystem::_expPrefab)
        .Field("_armorParticle", &EnemyHealthSystem::_armorParticle)
        .Field("_bloodParticle", &EnemyHealthSystem::_bloodParticle)
        .Field("_greenBloodParticle", &EnemyHealthSystem::_greenBloodParticle)
        .Field("_bloodStartPoint", &EnemyHealthSystem::_bloodStartPoint)
        .Field("UseShield", &EnemyHealthSystem::UseShield)
        .Field("_shieldInHand", &EnemyHealthSystem::_shieldInHand)
        .Field("_audiosource", &EnemyHealthSystem::_audiosource)
        .Field("_useThisValues", &EnemyHealthSystem::_useThisValues)
        .Field("_health", &EnemyHealthSystem::_health)
        .Field("_armorHealth", &EnemyHealthSystem::_armorHealth)
        .Field("_healthbarCanvas", &EnemyHealthSystem::_healthbarCanvas)
        .Field("_shieldContainer", &EnemyHealthSystem::_shieldContainer)
        .Field("_shieldIconPrefab", &EnemyHealthSystem::_shieldIconPrefab)
        .Field("_healthbarFiller", &EnemyHealthSystem::_healthbarFiller)
        .Field("_armorParts", &EnemyHealthSystem::_armorParts)
        .Field("_helmetParts", &EnemyHealthSystem::_helmetParts)
        .Field("_armorBase", &EnemyHealthSystem::_armorBase)
        .Field("_bodyPart", &EnemyHealthSystem::_bodyPart)
        .Field("_colliderParts", &EnemyHealthSystem::_colliderParts)
        .Field("_rigidbodyParts", &EnemyHealthSystem::_rigidbodyParts)
        .Method("GetBleedDamage", &EnemyHealthSystem::GetBleedDamage)
        .Method("DisableRagdoll", &EnemyHealthSystem::DisableRagdoll)
        .Method("TryDeathSound", &EnemyHealthSystem::TryDeathSound)
        .Method("DecreaseEnemyCount", &EnemyHealthSystem::DecreaseEnemyCount)
        .Method("StopTakeDamage", &EnemyHealthSystem::StopTakeDamage)
        .Method("StartTakeDamage", &EnemyHealthSystem::StartTakeDamage)
        .Method("ShowHealthCanvas", &EnemyHealthSystem::ShowHealthCanvas)
        .Method("HideHealthCanvas", &EnemyHealthSystem::HideHealthCanvas);
}

namespace {

constexpr float kMaxFloat = std::numeric_limits<float>::max();

// Damage as a finite number: nothing for NaN, the largest float for an endless amount.
float FiniteDamage(float damage) {
    // Tested first because std::clamp compares, and a NaN would come back from it unchanged.
    if (std::isnan(damage)) return 0;
    // With a finite amount, armour minus damage stays finite as well, so the overflow that
    // DamageArmor hands on to health is a real number.
    return std::clamp(damage, -kMaxFloat, kMaxFloat);
}

void SetActive(const vt::Ref<vt::GameObject>& object, bool active) {
    if (vt::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void EnemyHealthSystem::Start() {
    _system = GetComponent<EnemySystemHolder>();
    // The authored scales are recorded here because HideHealthCanvas shrinks both parts to zero,
    // and ShowHealthCanvas needs the sizes to return to.
    if (vt::Transform* bar = _healthbarCanvas.Get()) _healthbarCanvasScale = bar->LocalScale();
    if (vt::Transform* row = _shieldContainer.Get()) _shieldContainerScale = row->LocalScale();

    if (const GameManager* manager = GameManager::Instance(GetWorld())) {
        switch (manager->State) {
            case GameState::Tutorial:
                // Calls SetUpHealth directly, so the tutorial gets its icons but neither the
                // denser icon grid nor the helmet draw.
                SetUpHealth(_health, _armorHealth);
                CreateShieldIcons();
                break;
            case GameState::Default:
                // Without _useThisValues the numbers are expected from SetHealth. With it,
                // SetHealth returns at once, so the authored values stay in force.
                if (_useThisValues) SetUpHealthAndArmor(_health, _armorHealth);
                if (IsBoss()) {
                    const GlobalGameManager* global = GlobalGameManager::Instance(GetWorld());
                    // Without a global manager the level counts as 0 for the drop amounts.
                    const int32_t level = global ? global->Level : 0;
                    _moneyCount = BossDropCount(_moneyCount, level);
                    _expCount = BossDropCount(_expCount, level);
                }
                if (UseShield) {
                    SetActive(_shieldInHand, true);
                    if (EnemyAnimationSystem* animation = _system ? _system->AnimationSystem.Get() : nullptr)
                        animation->EnableShield();
                }
                break;
            case GameState::Arena:
                break;
        }
    }
    if (const GlobalGameManager* global = GlobalGameManager::Instance(GetWorld())) {
        // Either flag is enough. The result is read once here, and DamageHealth picks its blood
        // effect by it.
        _isGreenBlood = global->progressData.IsGreenBlood || global->IsGreenBlood;
    }
}

void EnemyHealthSystem::SetHealth(int32_t health, float armor) {
    if (_useThisValues) return;
    SetArenaHealth(health, armor);
}

// Skips the _useThisValues test of SetHealth, so these numbers replace the authored ones even when
// that flag is set.
void EnemyHealthSystem::SetArenaHealth(int32_t health, float armor) {
    SetUpHealthAndArmor(static_cast<float>(health), armor);
}

void EnemyHealthSystem::SetUpHealthAndArmor(float health, float armor) {
    // Has to come first: it computes _totalArmor, which the grid and the icons below depend on,
    // and it empties the icon list.
    SetUpHealth(health, armor);
    ApplyIconGrid();
    // Decided by whole icons, not by the raw value: armour of 0.7 truncates to 0, so its pieces
    // are hidden and no icons are made.
    if (_totalArmor > 0) {
        CreateShieldIcons();
        DrawHelmet();
        return;
    }
    for (const auto& part : _armorParts) SetActive(part, false);
    for (const auto& part : _helmetParts) SetActive(part, false);
    SetActive(_armorBase, false);
}

void EnemyHealthSystem::SetUpHealth(float health, float armor) {
    // Armour that is no number, or endless, counts as none: health never sees a NaN, and the row is
    // never asked for billions of icons.
    if (!std::isfinite(armor)) armor = 0;
    _health = health;
    _armorHealth = armor;
    _totalHealth = health;
    // Armour of 2.9 gives two icons, and a negative value gives none.
    _currentArmor = _totalArmor = std::max(0, TruncateToInt32(armor));
    _armorPartCurrentSize = 0;
    // Damage each piece withstands before it falls: 10 armour over 4 pieces is 2.5. With no pieces
    // this floating-point division yields infinity or NaN, which ThrowOffArmorParts tests for.
    _armorPartOff = static_cast<float>(_totalArmor) / static_cast<float>(_armorParts.size());
    // Icons of an earlier set-up would otherwise stay on the row beside the new ones.
    for (const auto& icon : _shieldIconsList) {
        // The icon objects are destroyed before the list is cleared, since the list is what leads
        // to them here.
        if (vt::GameObject* o = icon.Get()) GetWorld().Destroy(*o);
    }
    _shieldIconsList.clear();
    _shieldIconsList.reserve(static_cast<size_t>(_totalArmor));
}

void EnemyHealthSystem::ApplyIconGrid() {
    vt::Transform* row = _shieldContainer.Get();
    auto* grid = row ? row->GetComponent<vt::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    // Works from the grid's present cell size and column count, so it needs _totalArmor but no
    // icons yet. A row without a grid keeps its layout.
    const IconGrid denser = DenserIconGrid({grid->cellSize, grid->constraintCount}, _totalArmor);
    grid->cellSize = denser.CellSize;
    grid->constraintCount = denser.ConstraintCount;
}

void EnemyHealthSystem::CreateShieldIcons() {
    const vt::GameObject* prefab = _shieldIconPrefab.Get();
    vt::Transform* row = _shieldContainer.Get();
    // Without a prefab or a row the list stays empty although _totalArmor is above zero, so code
    // that walks the icons must go by the size of the list.
    if (!prefab || !row) return;
    for (int32_t i = 0; i < _totalArmor; ++i)
        _shieldIconsList.emplace_back(GetWorld().Instantiate(*prefab, row));
}

void EnemyHealthSystem::DrawHelmet() {
    // The outcome is kept because BreakArmor throws off helmet parts only if they were shown.
    _isHelmet = GetWorld().Rng().Range(0, 2) == 0;
    for (const auto& part : _helmetParts) SetActive(part, _isHelmet);
}

// ---------------------------------------------------------------- damage

void EnemyHealthSystem::OnTriggerEnter(vt::Collider& other) {
    vt::GameObject& bullet = other.GetGameObject();
    if (!bullet.CompareTag("Bullet")) return;
    // The shot is gathered at the moment of impact, so the weapon held then decides the damage,
    // not the one held when the bullet left.
    TakeBulletHit(bullet, GatherPlayerShot());
}

void EnemyHealthSystem::TakeBulletHit(vt::GameObject& bullet, const std::optional<PlayerShot>& shot) {
    const AbilityClass& a = Abilities();
    const vt::Vec3 bulletPosition = bullet.GetTransform().Position();
    // The distance is taken between player and enemy, not from the bullet. A hit beyond the limit
    // does no damage, but the bullet still goes on to the return test at the end.
    if (_isActive && shot &&
        (GetTransform().Position() - shot->PlayerPosition).Length() < RANGE_KOEF * shot->SearchDistance) {
        const float base = BaseShotDamage(a, shot->Type, shot->Damage, shot->IsLowHealth);
        const ShotRoll roll = RollShot(a, base, GetWorld().Rng().Value());
        // Armour is emptied before GetDamage runs, so the rolled damage goes straight to health.
        // Unlike BreakArmor, this path throws no pieces off.
        if (roll.KillByShot) {
            _armorHealth = 0;
            HideShieldIcons();
        }
        // The flag lets only the first bleeding hit start the delayed calls; otherwise each
        // further one would add a second chain and multiply the damage.
        if (!_isBleeding && roll.Bleed) {
            _isBleeding = true;
            Invoke("GetBleedDamage", BLEED_DELAY);
        }
        // Comes before the damage, which may already end in Death.
        if (EnemyMovementSystem* movement = Movement()) movement->TryToStartFollowPlayer(true);
        GetDamage(roll.Damage, bulletPosition);
        // Play-testing counts every hit of an enemy in play.
        if (const GameManager* room = GameManager::Instance(GetWorld()); room && room->AutoTraining) {
            if (AutoTrainingController* training = AutoTrainingController::Instance(GetWorld()))
                training->Hits += 1;
        }
    }
    // Stands outside the damage test, so bullets that did no harm are returned as well. With a
    // chance of 0.3, a draw of 0.5 returns the bullet and a draw of 0.2 lets it fly on.
    if (GetWorld().Rng().Value() > a.ChanceToFlyThrowEnemy)
        GetWorld().System<vt::ObjectPool>().Return(bullet);
}

void EnemyHealthSystem::GetDamage(float damage, vt::Vec3 shotPosition) {
    damage = FiniteDamage(damage);
    // Runs at most twice. With 3 armour, 10 health and 5 damage, the first pass breaks the armour
    // and leaves 2, and the second brings health to 8. Damage that exactly equals the armour
    // leaves 0 over and does not touch health.
    while (_isActive) {
        if (_armorHealth > 0) {
            damage = DamageArmor(damage, shotPosition);
            if (damage > 0) continue;
            return;
        }
        DamageHealth(damage, shotPosition);
        return;
    }
}

float EnemyHealthSystem::DamageArmor(float damage, vt::Vec3 shotPosition) {
    _armorHealth -= damage;
    // Collects damage across hits until it is enough for the next piece to fall.
    _armorPartCurrentSize += damage;
    SpawnHitEffect(*this, _armorParticle.Get(), shotPosition, _bloodStartPoint.Get(), ARMOR_PARTICLE_TIME);
    ThrowOffArmorParts();

    if (_armorHealth > 0) {
        const int32_t icons = ArmorIconCount(_armorHealth);
        // Limited by the list as well as by the count, because the row may hold fewer icons than
        // _currentArmor says. With 5 shown and 3 left, the icons at index 3 and 4 go off.
        const int32_t shown = std::min<int32_t>(_currentArmor, static_cast<int32_t>(_shieldIconsList.size()));
        for (int32_t i = std::max(icons, 0); i < shown; ++i)
            SetActive(_shieldIconsList[static_cast<size_t>(i)], false);
        _currentArmor = icons;
        // Zero tells GetDamage that the armour took the whole hit, so health is left alone.
        return 0;
    }
    // Must be read before BreakArmor, which sets _armorHealth to 0 and would lose the amount meant
    // for health.
    const float overflow = -_armorHealth;
    BreakArmor();
    return overflow;
}

void EnemyHealthSystem::ThrowOffArmorParts() {
    // A share of nothing (no armour icons, or no pieces to share it) throws nothing off: it would
    // otherwise never stop counting. Once the pieces are gone, only the remainder toward the next one counts.
    if (!(_armorPartOff > 0) || std::isinf(_armorPartOff)) return;
    // One heavy hit can cost several pieces: with a share of 2.5 and 6 collected, two fall and 1
    // stays toward the next.
    while (_armorPartCurrentSize >= _armorPartOff) {
        if (_currentArmorPart >= _armorParts.size()) {
            // Takes the remainder in one step. Subtracting a small share from a huge float may not
            // change it at all, and the loop would then not end.
            _armorPartCurrentSize = std::fmod(_armorPartCurrentSize, _armorPartOff);
            return;
        }
        if (vt::GameObject* piece = _armorParts[_currentArmorPart].Get())
            ThrowOffPiece(*this, *piece, LevelContainer(), ARMOR_PIECE_THROW);
        // An empty slot still uses up its share, so the index moves on whether or not a piece was
        // thrown.
        ++_currentArmorPart;
        _armorPartCurrentSize -= _armorPartOff;
    }
}

void EnemyHealthSystem::BreakArmor() {
    _armorHealth = 0;
    HideShieldIcons();
    SetActive(_armorBase, false);
    vt::Transform* container = LevelContainer();
    for (const auto& part : _armorParts) {
        vt::GameObject* piece = part.Get();
        // A piece already under the level container is taken as thrown off earlier and is not
        // thrown a second time.
        if (piece && piece->GetTransform().Parent() != container)
            ThrowOffPiece(*this, *piece, container, ARMOR_PIECE_THROW);
    }
    // Helmet parts that were not drawn for this enemy are hidden and must not drop.
    if (!_isHelmet) return;
    for (const auto& part : _helmetParts) {
        if (vt::GameObject* piece = part.Get()) ThrowOffPiece(*this, *piece, container, HELMET_PART_THROW);
    }
}

void EnemyHealthSystem::HideShieldIcons() {
    for (const auto& icon : _shieldIconsList) SetActive(icon, false);
    // Only the list is emptied here; the icon objects are switched off, not destroyed. Later
    // armour hits then find no icons to switch.
    _shieldIconsList.clear();
    if (vt::Transform* row = _shieldContainer.Get()) row->GetGameObject().SetActive(false);
}

void EnemyHealthSystem::DamageHealth(float damage, vt::Vec3 shotPosition) {
    // The floor makes the test for zero below exact: 3 health and 5 damage give 0, not -2. The bar
    // and the blood effect are updated first, so the killing hit shows too.
    _health = std::max(_health - damage, 0.0f);
    if (vt::SpriteRenderer* filler = _healthbarFiller.Get()) filler->fillAmount = HealthPercent();
    SpawnHitEffect(*this, (_isGreenBlood ? _greenBloodParticle : _bloodParticle).Get(), shotPosition,
                   _bloodStartPoint.Get(), BLOOD_PARTICLE_TIME);
    if (_health == 0) Death();
}

void EnemyHealthSystem::GetBleedDamage() {
    // Returning without a new Invoke ends the chain, so an enemy that is dead or has stopped
    // taking damage receives no more bleeding calls.
    if (!_isActive || !(_armorHealth > 0 || _health > 0)) return;
    GetDamage(_bleedDamage, GetTransform().Position());
    // Scheduled even if this tick was the last one; the next call then finds neither armour nor
    // health and stops.
    Invoke("GetBleedDamage", BLEED_DELAY);
}

// ---------------------------------------------------------------- switches and the bar

void EnemyHealthSystem::StopTakeDamage() {
    _isActive = false;
}

void EnemyHealthSystem::StartTakeDamage() {
    // An enemy at zero health must not be switched back on, or it could be hit and die again.
    if (_health > 0) _isActive = true;
}

void EnemyHealthSystem::ShowHealthCanvas() {
    ScaleHealthCanvas(_healthbarCanvasScale, _shieldContainerScale);
}

void EnemyHealthSystem::HideHealthCanvas() {
    // Shrinks the parts instead of deactivating them, so ShowHealthCanvas only has to scale them
    // up again.
    ScaleHealthCanvas(vt::Vec3::Zero(), vt::Vec3::Zero());
}

void EnemyHealthSystem::ScaleHealthCanvas(vt::Vec3 barScale, vt::Vec3 rowScale) {
    // A new motion replaces one still running on the same part.
    const auto scale = [this](const vt::Ref<vt::Transform>& part, vt::RoutineHandle& motion, vt::Vec3 to) {
        // Bar and row are handled separately, so a missing one does not hold up the other.
        vt::Transform* t = part.Get();
        if (!t) return;
        StopRoutine(motion);
        motion = StartRoutine(QuarnLibrary::LocalScale(*t, to, HEALTH_CANVAS_TIME));
    };
    scale(_healthbarCanvas, _healthbarMotion, barScale);
    scale(_shieldContainer, _shieldContainerMotion, rowScale);
}

void EnemyHealthSystem::Update() {
    if (!_isActive) return;
    // Set each frame because the enemy's own turning would otherwise carry the bar with it; a
    // fixed tilt of 65 degrees keeps it at one angle.
    if (vt::Transform* bar = _healthbarCanvas.Get()) bar->SetRotation(vt::Quat::Euler(65, 0, 0));
}

// ---------------------------------------------------------------- partners

const AbilityClass& EnemyHealthSystem::Abilities() const {
    // Static because the method returns a reference, which must outlive the call. Without a
    // manager, all enemies share these default abilities.
    static const AbilityClass neutral;
    const GameManager* manager = GameManager::Instance(GetWorld());
    return manager ? manager->AbilityData : neutral;
}

vt::Transform* EnemyHealthSystem::LevelContainer() const {
    const GameManager* manager = GameManager::Instance(GetWorld());
    return manager ? manager->LevelContainer.Get() : nullptr;
}

EnemyMovementSystem* EnemyHealthSystem::Movement() const {
    // The hub is found in Start, so this is null before then as well as without a hub; callers
    // have to check.
    return _system ? _system->MovementSystem.Get() : nullptr;
}

// The boss is the enemy that starts on a boss patrol.
bool EnemyHealthSystem::IsBoss() const {
    const EnemyMovementSystem* movement = Movement();
    return movement && movement->State == EnemyState::BossPatrol;
}

// A bullet only hurts while the player holds a weapon: its kind, damage and reach decide the hit.
std::optional<EnemyHealthSystem::PlayerShot> EnemyHealthSystem::GatherPlayerShot() const {
    const PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld());
    const Weapon* weapon = shot ? shot->MyWeapon.Get() : nullptr;
    const std::optional<vt::Vec3> position = PlayerPosition();
    // An empty result makes TakeBulletHit skip the damage, while the bullet is still dealt with.
    if (!weapon || !position) return std::nullopt;
    // Optional, unlike the weapon and the position: without it the player simply does not count as
    // low on health.
    const PlayerHealthSystem* health = PlayerHealthSystem::Instance(GetWorld());
    const WeaponSetting& stats = weapon->ActiveWeaponSetting();
    return PlayerShot{.Type = weapon->Type,
                      .Damage = stats.Damage,
                      .SearchDistance = stats.SearchDistance,
                      .PlayerPosition = *position,
                      .IsLowHealth = health && health->IsLowHealth()};
}

std::optional<vt::Vec3> EnemyHealthSystem::PlayerPosition() const {
    const PlayerMovement* player = PlayerMovement::Instance(GetWorld());
    if (!player) return std::nullopt;
    return player->GetTransform().Position();
}

// The push of the player's weapon; without the player's shooting a body falls without one.
float EnemyHealthSystem::RagdollForce() const {
    const PlayerShotSystem* shot = PlayerShotSystem::Instance(GetWorld());
    return shot ? shot->GetRagdollForce() : 0;
}

}  // namespace game
