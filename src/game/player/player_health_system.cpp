/*
 * Turns bullet hits, recovery and room changes into the player's health and shield state. Awake
 * and Start measure offsets and build the shield parts for the room's state; Update then carries
 * the health canvas and search sphere along and runs the automatic recovery. GetDamageFromBullet
 * drains the part at _activeShieldArmorNum, or health when no part holds points, and Die follows
 * at zero; RestoreHealth undoes the limp state. That index and the part lists are shared with the
 * shield methods that draw bars and move model pieces. SaveCurrentHealth writes the parts to the
 * progress record, and StartDefaultRoom reads them back in a later room.
 */
#include "game/player/player_health_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/abilities/abilities_holder.h"
#include "game/level/game_manager.h"
#include "game/player/camera_control.h"
#include "game/player/player_search_sphere.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/game_ui.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace game {

namespace {
constexpr float FLOAT_MAX = std::numeric_limits<float>::max();
// The tutorial's one part breaks at once and vanishes quickly.
constexpr float TUTORIAL_SINK = -6;
constexpr float TUTORIAL_SINK_TIME = 0.1f;
// The body flies away from the bullet and up.
constexpr float DEATH_PUSH = 25;
constexpr float SHIELD_SHAKE = 1, SHIELD_SHAKE_TIME = 0.5f;
constexpr float HEALTH_SHAKE = 1.5f, HEALTH_SHAKE_TIME = 0.7f;

// NaN becomes 0 and an infinity becomes the largest float of its sign. The NaN test has to come
// first, because std::clamp would let a NaN through.
float Finite(float value) {
    return std::isnan(value) ? 0 : std::clamp(value, -FLOAT_MAX, FLOAT_MAX);
}

void SetScale(vt::Transform* t, float scale) {
    if (t) t->SetLocalScale(vt::Vec3::One() * scale);
}
}  // namespace

VT_REFLECT(PlayerHealthSystem) {
    type.Field("_healthCanvas", &PlayerHealthSystem::_healthCanvas)
        .Field("_healthCanvasDefaultScale", &PlayerHealthSystem::_healthCanvasDefaultScale)
        .Field("_colliderForEnemySearch", &PlayerHealthSystem::_colliderForEnemySearch)
        .Field("_colliderForSolidWalls", &PlayerHealthSystem::_colliderForSolidWalls)
        .Field("_healthBarPanel", &PlayerHealthSystem::_healthBarPanel)
        .Field("_healthBarFiller", &PlayerHealthSystem::_healthBarFiller)
        .Field("_shieldBarPanel", &PlayerHealthSystem::_shieldBarPanel)
        .Field("_shieldBase", &PlayerHealthSystem::_shieldBase)
        .Field("_shieldBars", &PlayerHealthSystem::_shieldBars)
        .Field("_armorHeadParts", &PlayerHealthSystem::_armorHeadParts)
        .Field("_armorBodyParts", &PlayerHealthSystem::_armorBodyParts)
        .Field("_armorShouldersParts", &PlayerHealthSystem::_armorShouldersParts)
        .Field("_armorHandsParts", &PlayerHealthSystem::_armorHandsParts)
        .Field("_armorHipsParts", &PlayerHealthSystem::_armorHipsParts)
        .Field("_shieldFillers", &PlayerHealthSystem::_shieldFillers)
        .Field("_shieldFillerColors", &PlayerHealthSystem::_shieldFillerColors)
        .Field("_abilityShield", &PlayerHealthSystem::_abilityShield)
        .Field("_bodyPart", &PlayerHealthSystem::_bodyPart)
        .Field("_colliderParts", &PlayerHealthSystem::_colliderParts)
        .Field("_ragdollBodies", &PlayerHealthSystem::_ragdollBodies);
    type.Method("SaveCurrentHealth", &PlayerHealthSystem::SaveCurrentHealth)
        .Method("RestoreHealth", &PlayerHealthSystem::RestoreHealth)
        .Method("HideHealth", &PlayerHealthSystem::HideHealth)
        .Method("UpdateHealth", &PlayerHealthSystem::UpdateHealth)
        .Method("EnableShield", &PlayerHealthSystem::EnableShield);
}

// ---------------------------------------------------------------- formulas

PlayerHealthSystem::HealthAndMaximum PlayerHealthSystem::ScaledHealth(float health, float maximum,
                                                                      float koef) {
    // The factor is cleaned before the product, and the product again, since two finite floats can
    // still overflow. Health 4 of 5 with a factor of 1.2 gives a maximum of 6 and health 4 / 5 * 6
    // = 4.8.
    const float newMaximum = Finite(maximum * Finite(koef));
    // Leaves before the division below, which would be 0 / 0 or an infinity.
    if (maximum == 0) return {health, newMaximum};
    return {Finite(health / maximum * newMaximum), newMaximum};
}

float PlayerHealthSystem::BarShare(float value, float full) {
    return full > 0 ? vt::Clamp01(value / full) : 0;
}

bool PlayerHealthSystem::RecoveryTick(float& timer, float deltaTime) {
    // The timer restarts from the full period and the overshoot is dropped, so a long frame yields
    // one tick, not several. With 0.01 left and a frame of 0.03 it reaches -0.02, returns true and
    // stands at 1 again.
    timer -= deltaTime;
    if (timer > 0) return false;
    timer = RECOVERY_PERIOD;
    return true;
}

void PlayerHealthSystem::SetHealth(float value) {
    // NaN is tested here because Finite would turn it into 0, which counts as dead.
    if (!std::isnan(value)) _health = Finite(value);
}

// ---------------------------------------------------------------- creation and room start

void PlayerHealthSystem::Awake() {
    GetWorld().RegisterInstance(*this);
    if (vt::Transform* canvas = _healthCanvas.Get()) {
        // World-space offset at creation; Update adds it to the player's position, so the canvas
        // keeps its place relative to the player without turning with them.
        _deltaHealthCanvas = canvas->Position() - GetTransform().Position();
        SetScale(canvas, _healthCanvasDefaultScale);
    }
    // The limp body stays switched off until Die turns it on.
    SetLimp(false);
}

void PlayerHealthSystem::Start() {
    _searchSphere = SearchSphere();
    if (vt::Transform* sphere = _searchSphere.Get())
        _deltaSearchSphere = sphere->Position() - GetTransform().Position();
    const GameManager* room = GameManager::Instance(GetWorld());
    const GameState state = room ? room->State : GameState::Default;
    if (state == GameState::Default) StartDefaultRoom();
    if (state == GameState::Tutorial) StartTutorialRoom();
    // The arena gives no health and no shield here.
    UpdateHealthPanel(_health, _totalHealth);
    // Needs the final number of parts, so it runs after the room-specific start has added them.
    LayOutShieldBars();
    // Looked up once: an abilities holder that appears after this point does not switch on the
    // recovery in Update.
    _isAbilityHolderActive = AbilityHolderExists();
}

void PlayerHealthSystem::StartDefaultRoom() {
    _health = _totalHealth = DEFAULT_HEALTH;
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    const ArmorDataClass& armor = ggm->armorData;
    // Parts are packed, so a part number is not an armour piece number: with only pieces 0 and 3
    // worn, they become parts 0 and 1. A piece of level 2 gives 2 * 3 = 6 points.
    for (size_t piece = 0; piece < ArmorDataClass::kPartCount; ++piece) {
        if (!armor.havingArmor[piece]) continue;
        const int32_t level = armor.armorLevels[piece];
        AddShieldPart(piece, static_cast<float>(level) * SHIELD_POINTS_PER_LEVEL, static_cast<size_t>(level));
    }
    // Comes after the loop because it sizes its lists by the model pieces added so far.
    RecordModelPieces();
    ProgressDataClass& progress = ggm->progressData;
    const auto count = static_cast<int32_t>(_shieldParts.size());
    // The first level stores the fresh, full shield and starts with the last part active. Later
    // rooms overwrite the current points with the stored ones, while _shieldFullParts keeps the
    // values worked out from the armour levels.
    if (progress.IsFirstLevel) {
        progress.CurrentShieldParts = _shieldParts;
        _activeShieldArmorNum = count - 1;
        progress.CurrentHealth = _health;
    } else {
        vt::Log::Debug("Это не первый уровень, считываем броню");
        _activeShieldArmorNum = -1;
        // The stored list may differ in length from the armour worn now; the smaller size keeps
        // both indices in range.
        const size_t stored = std::min(_shieldParts.size(), progress.CurrentShieldParts.size());
        for (size_t k = 0; k < stored; ++k) {
            _shieldParts[k] = progress.CurrentShieldParts[k];
            ShowShieldPart(k);
            // The last part holding points wins: stored points of 3, 6 and 0 make part 1 active.
            // If none holds any, the index stays at -1 and the shield panel is hidden.
            if (_shieldParts[k] > 0) _activeShieldArmorNum = static_cast<int32_t>(k);
        }
        if (_activeShieldArmorNum < 0) SetShieldPanelShown(false);
        // The stored value becomes the maximum as well, so the health bar starts full.
        _health = _totalHealth = progress.CurrentHealth;
    }
    ggm->SaveProgressData();
}

void PlayerHealthSystem::StartTutorialRoom() {
    _health = TUTORIAL_HEALTH;
    _totalHealth = DEFAULT_HEALTH;
    AddShieldPart(0, 1, 0);
    // Recorded while the model piece is still on the body, so that a refill can put it back after
    // the detaching below.
    RecordModelPieces();
    // The tutorial shows a shield that has just been shot away.
    _shieldParts[0] = 0;
    ShowShieldPart(0);
    DetachModelPiece(0);
    HideModelPiece(0, TUTORIAL_SINK, TUTORIAL_SINK_TIME, 0);
    _activeShieldArmorNum = 0;
}

// ---------------------------------------------------------------- every frame

void PlayerHealthSystem::Update() {
    // Pausing stops the followers and both recovery countdowns; GetDamageFromBullet tests the same
    // flag and ignores bullets meanwhile.
    if (!_isHealthSystemActive) return;
    const vt::Vec3 player = GetTransform().Position();
    if (vt::Transform* canvas = _healthCanvas.Get()) canvas->SetPosition(player + _deltaHealthCanvas);
    if (vt::Transform* sphere = _searchSphere.Get()) sphere->SetPosition(player + _deltaSearchSphere);
    if (_isAbilityHolderActive) RecoverAutomatically(GetWorld().DeltaTime());
}

void PlayerHealthSystem::RecoverAutomatically(float deltaTime) {
    const GameManager* room = GameManager::Instance(GetWorld());
    if (!room) return;
    const AbilityClass& abilities = room->AbilityData;
    // The ability is tested before the tick, so a countdown moves only while its ability is above
    // 0. Health and armour have separate timers and can tick in different frames.
    if (abilities.AutoHealthRecovery > 0 && RecoveryTick(_healthRecoveryTimer, deltaTime)) {
        // Capped at the maximum: 4.5 of 5 with a recovery of 1 gives 5, not 5.5.
        SetHealth(std::min(_health + abilities.AutoHealthRecovery, _totalHealth));
        UpdateHealthPanel(_health, _totalHealth);
    }
    if (abilities.AutoArmorRecovery > 0 && RecoveryTick(_armorRecoveryTimer, deltaTime))
        UpdateAndRecoveryShield(abilities.AutoArmorRecovery);
}

// ---------------------------------------------------------------- damage

void PlayerHealthSystem::GetDamageFromBullet(vt::Vec3 damagePos, float damage) {
    if (!_isHealthSystemActive) return;
    // A NaN would pass through the subtraction and fail the comparisons that follow, so such a hit
    // is dropped before anything changes.
    if (std::isnan(damage)) return;
    damage = Finite(damage);
    const GameManager* room = GameManager::Instance(GetWorld());
    float evadeChance = room ? room->AbilityData.EvadeChance : 0;
    // The low-health evade ability counts below LOW_HEALTH_SHARE of the maximum (IsLowHealth, which the
    // enemies' damage factor reads, holds almost always).
    if (room && _health < LOW_HEALTH_SHARE * _totalHealth)
        evadeChance += room->AbilityData.DoubleEvadeChanceWithLowHealth;
    // One roll decides the whole hit. An evaded bullet touches neither shield nor health and plays
    // no effect or shake.
    if (GetWorld().Rng().Range(0.0f, 1.0f) <= evadeChance) return;

    // The active part may be empty: the tutorial starts that way, and a refill that exactly fills
    // one part moves the index on to the next, perhaps empty, one. Stepping back finds a part that
    // still holds points, or ends at -1 when there is none.
    while (_activeShieldArmorNum >= 0 && _shieldParts[static_cast<size_t>(_activeShieldArmorNum)] == 0)
        --_activeShieldArmorNum;
    if (_activeShieldArmorNum >= 0 && _shieldParts[static_cast<size_t>(_activeShieldArmorNum)] > 0) {
        const auto part = static_cast<size_t>(_activeShieldArmorNum);
        // The part takes the whole bullet; what it cannot hold is lost.
        _shieldParts[part] = std::max(_shieldParts[part] - damage, 0.0f);
        ShowShieldPart(part);
        // The std::max above yields exactly 0 for an emptied part, so comparing with == is enough.
        if (_shieldParts[part] == 0) {
            ThrowModelPiece(part);
            if (--_activeShieldArmorNum < 0) SetShieldPanelShown(false);
        }
        PlayShieldDamageEffect();
        ShakeCamera(SHIELD_SHAKE, SHIELD_SHAKE_TIME);
        // A hit taken by the shield ends here, so health never drops from the same bullet.
        return;
    }

    // Further bullets on a dead player stop here; otherwise each would run Die and report game
    // over again.
    if (_health <= 0) return;
    SetHealth(_health - damage);
    // Die comes before the panel update: it sets health to 0, and UpdateHealthPanel then hides the
    // panels.
    if (_health <= 0) Die(damagePos);
    UpdateHealthPanel(_health, _totalHealth);
    PlayHealthDamageEffect();
    ShakeCamera(HEALTH_SHAKE, HEALTH_SHAKE_TIME);
}

void PlayerHealthSystem::Die(vt::Vec3 damagePos) {
    // The last bullet may have pushed health below zero; a dead player holds exactly 0.
    _health = 0;
    SetBodyColliders(false);
    if (vt::GameObject* base = _shieldBase.Get()) base->SetActive(false);
    if (GameManager* room = GameManager::Instance(GetWorld())) room->PlayerOnGameOver();
    // Has to precede the push, since it takes the ragdoll bodies out of their kinematic state.
    SetLimp(true);
    if (vt::Rigidbody* body = _bodyPart.Get()) {
        // Points from the hit toward the player: a player at (2, 0, 0) hit at (1, 0, 0) gets the
        // direction (1, 0, 0) and a velocity of (25, 25, 0).
        const vt::Vec3 away = (GetTransform().Position() - damagePos).Normalized();
        body->velocity = away * DEATH_PUSH + vt::Vec3{0, DEATH_PUSH, 0};
    }
}

// ---------------------------------------------------------------- panels

void PlayerHealthSystem::UpdateHealthPanel(float current, float total) {
    // A later call with health above 0 refills the bar but does not scale the panel back up;
    // RestoreHealth does that.
    if (current <= 0) {
        HideHealth();
        return;
    }
    if (vt::Image* filler = _healthBarFiller.Get()) filler->fillAmount = BarShare(current, total);
}

void PlayerHealthSystem::HideHealth() {
    SetScale(_healthBarPanel.Get(), 0);
    SetShieldPanelShown(false);
}

void PlayerHealthSystem::EnableShield() {
    if (vt::GameObject* shield = _abilityShield.Get()) shield->SetActive(true);
}

// ---------------------------------------------------------------- between rooms, revive

void PlayerHealthSystem::SaveCurrentHealth() {
    const GameManager* room = GameManager::Instance(GetWorld());
    // The tutorial's single part does not come from worn armour, so it must not overwrite the
    // stored shield.
    if (room && room->State == GameState::Tutorial) return;
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    ProgressDataClass& progress = ggm->progressData;
    // The stored list is not resized here, so only as many parts are written as it already has.
    // Health is not written either: CurrentHealth keeps its earlier value.
    const size_t count = std::min(_shieldParts.size(), progress.CurrentShieldParts.size());
    std::copy_n(_shieldParts.begin(), count, progress.CurrentShieldParts.begin());
    // Sends the next StartDefaultRoom down the branch that reads the stored parts. Both changes
    // have to be made before the save below.
    progress.IsFirstLevel = false;
    ggm->SaveProgressData();
}

void PlayerHealthSystem::UpdateHealth() {
    const GameManager* room = GameManager::Instance(GetWorld());
    // Without a room the factor is 1 and the values stay as they are.
    const float koef = room ? room->AbilityData.HealthKoef : 1;
    const HealthAndMaximum scaled = ScaledHealth(_health, _totalHealth, koef);
    _health = scaled.health;
    _totalHealth = scaled.maximum;
    UpdateHealthPanel(_health, _totalHealth);
}

void PlayerHealthSystem::RestoreHealth() {
    SetLimp(false);
    // Set before UpdateHealth, which keeps the proportion: full health stays full under the new
    // maximum. The shield's points are not refilled here.
    _health = _totalHealth;
    UpdateHealth();
    SetScale(_healthBarPanel.Get(), 1);
    SetBodyColliders(true);
    if (vt::GameObject* base = _shieldBase.Get()) base->SetActive(true);
}

void PlayerHealthSystem::SetBodyColliders(bool enabled) {
    if (vt::Collider* search = _colliderForEnemySearch.Get()) search->SetEnabled(enabled);
    if (vt::Collider* walls = _colliderForSolidWalls.Get()) walls->SetEnabled(enabled);
}

// Limp means colliders on and bodies moved by physics with gravity; otherwise the colliders are
// off and the bodies kinematic. Empty entries in either list are skipped.
void PlayerHealthSystem::SetLimp(bool limp) {
    for (const vt::Ref<vt::Collider>& collider : _colliderParts) {
        if (collider) collider->SetEnabled(limp);
    }
    for (const vt::Ref<vt::Rigidbody>& body : _ragdollBodies) {
        if (!body) continue;
        body->isKinematic = !limp;
        body->useGravity = limp;
    }
}

void PlayerHealthSystem::ShakeCamera(float intensity, float time) {
    if (CameraControl* camera = CameraControl::Instance(GetWorld())) camera->CameraShake(intensity, time);
}

// ---------------------------------------------------------------- partners

vt::Transform* PlayerHealthSystem::SearchSphere() const {
    PlayerSearchSphere* sphere = PlayerSearchSphere::Instance(GetWorld());
    return sphere ? &sphere->GetTransform() : nullptr;
}

bool PlayerHealthSystem::AbilityHolderExists() const {
    return AbilitiesHolder::Instance(GetWorld()) != nullptr;
}

void PlayerHealthSystem::PlayShieldDamageEffect() {
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->ShieldDamageEffect();
}

void PlayerHealthSystem::PlayHealthDamageEffect() {
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->HealthDamageEffect();
}

}  // namespace game
