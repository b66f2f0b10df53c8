#include "game/player/player_health_system.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/player/camera_control.h"
#include "game/state/global_game_manager.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"

namespace game {

namespace {
constexpr float FLOAT_MAX = std::numeric_limits<float>::max();
// A thrown-off piece flies up and to a random side, then sinks out of sight.
constexpr float THROW_SIDE_SPEED = 5;
constexpr float THROW_UP_SPEED = 3;
constexpr float THROWN_SINK = -2;
constexpr float THROWN_SINK_TIME = 1;
constexpr float THROWN_SINK_DELAY = 2;
// The tutorial's one part breaks at once and vanishes quickly.
constexpr float TUTORIAL_SINK = -6;
constexpr float TUTORIAL_SINK_TIME = 0.1f;
// The body flies away from the bullet and up.
constexpr float DEATH_PUSH = 25;
constexpr float SHIELD_SHAKE = 1, SHIELD_SHAKE_TIME = 0.5f;
constexpr float HEALTH_SHAKE = 1.5f, HEALTH_SHAKE_TIME = 0.7f;

float Finite(float value) {
    return std::isnan(value) ? 0 : std::clamp(value, -FLOAT_MAX, FLOAT_MAX);
}

float Share(float part, float full) {
    return full > 0 ? vt::Clamp01(part / full) : 0;
}

// Shortest text that reads back as the same float: "4", "0.5".
std::string FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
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
    const float newMaximum = Finite(maximum * Finite(koef));
    if (maximum == 0) return {health, newMaximum};
    return {Finite(health / maximum * newMaximum), newMaximum};
}

vt::Vec3 PlayerHealthSystem::ShieldBarPosition(int32_t index, int32_t count, float spacing, float y) {
    return {spacing * static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f * spacing, y, 0};
}

bool PlayerHealthSystem::RecoveryTick(float& timer, float deltaTime) {
    timer -= deltaTime;
    if (timer > 0) return false;
    timer = RECOVERY_PERIOD;
    return true;
}

void PlayerHealthSystem::SetHealth(float value) {
    if (!std::isnan(value)) _health = Finite(value);
}

float PlayerHealthSystem::GetLostArmorPoints() const {
    float lost = 0;
    for (float full : _shieldFullParts) lost += full;
    for (float part : _shieldParts) lost -= std::max(part, 0.0f);
    return lost;
}

// ---------------------------------------------------------------- creation and room start

void PlayerHealthSystem::Awake() {
    GetWorld().RegisterInstance(*this);
    if (vt::Transform* canvas = _healthCanvas.Get()) {
        _deltaHealthCanvas = canvas->Position() - GetTransform().Position();
        SetScale(canvas, _healthCanvasDefaultScale);
    }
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
    LayOutShieldBars();
    _isAbilityHolderActive = AbilityHolderExists();
}

void PlayerHealthSystem::StartDefaultRoom() {
    _health = _totalHealth = DEFAULT_HEALTH;
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    const ArmorDataClass& armor = ggm->armorData;
    for (size_t piece = 0; piece < ArmorDataClass::kPartCount; ++piece) {
        if (!armor.havingArmor[piece]) continue;
        const int32_t level = armor.armorLevels[piece];
        AddShieldPart(piece, static_cast<float>(level) * SHIELD_POINTS_PER_LEVEL, static_cast<size_t>(level));
    }
    RecordModelPieces();
    ProgressDataClass& progress = ggm->progressData;
    const auto count = static_cast<int32_t>(_shieldParts.size());
    if (progress.IsFirstLevel) {
        progress.CurrentShieldParts = _shieldParts;
        _activeShieldArmorNum = count - 1;
        progress.CurrentHealth = _health;
    } else {
        vt::Log::Debug("Это не первый уровень, считываем броню");
        _activeShieldArmorNum = -1;
        const size_t stored = std::min(_shieldParts.size(), progress.CurrentShieldParts.size());
        for (size_t k = 0; k < stored; ++k) {
            _shieldParts[k] = progress.CurrentShieldParts[k];
            ShowShieldPart(k);
            if (_shieldParts[k] > 0) _activeShieldArmorNum = static_cast<int32_t>(k);
        }
        if (_activeShieldArmorNum < 0) SetShieldPanelShown(false);
        _health = _totalHealth = progress.CurrentHealth;
    }
    ggm->SaveProgressData();
}

void PlayerHealthSystem::StartTutorialRoom() {
    _health = TUTORIAL_HEALTH;
    _totalHealth = DEFAULT_HEALTH;
    AddShieldPart(0, 1, 0);
    RecordModelPieces();
    // The tutorial shows a shield that has just been shot away.
    _shieldParts[0] = 0;
    ShowShieldPart(0);
    DetachModelPiece(0);
    HideModelPiece(0, TUTORIAL_SINK, TUTORIAL_SINK_TIME, 0);
    _activeShieldArmorNum = 0;
}

void PlayerHealthSystem::AddShieldPart(size_t piece, float points, size_t colour) {
    _shieldParts.push_back(points);
    _shieldFullParts.push_back(points);
    // Fillers and colours are authored lists: a missing entry leaves the bar as authored.
    if (piece < _shieldFillers.size() && colour < _shieldFillerColors.size()) {
        if (vt::Image* filler = _shieldFillers[piece].Get()) filler->color = _shieldFillerColors[colour];
    }
    if (const auto* models = ArmorModelPieces(piece)) {
        for (const vt::Ref<vt::GameObject>& model : *models) {
            if (model) model->SetActive(true);
            _shieldPartsModels.push_back(model);
        }
    }
}

void PlayerHealthSystem::RecordModelPieces() {
    const size_t count = _shieldPartsModels.size();
    _shieldPartsParents.assign(count, nullptr);
    _shieldPartsModelsPositions.assign(count, vt::Vec3{});
    _shieldPartsModelsRotations.assign(count, vt::Quat{});
    _shieldPartsHides.assign(count, vt::RoutineHandle{});
    for (size_t i = 0; i < count; ++i) {
        const vt::GameObject* model = _shieldPartsModels[i].Get();
        if (!model) continue;
        const vt::Transform& t = model->GetTransform();
        _shieldPartsParents[i] = t.Parent();
        _shieldPartsModelsPositions[i] = t.LocalPosition();
        _shieldPartsModelsRotations[i] = t.LocalRotation();
    }
}

const std::vector<vt::Ref<vt::GameObject>>* PlayerHealthSystem::ArmorModelPieces(size_t piece) const {
    switch (piece) {
        case 0:
            return &_armorHeadParts;
        case 1:
            return &_armorBodyParts;
        case 2:
            return &_armorShouldersParts;
        case 3:
            return &_armorHandsParts;
        case 4:
            return &_armorHipsParts;
        default:
            return nullptr;
    }
}

void PlayerHealthSystem::LayOutShieldBars() {
    const auto count = static_cast<int32_t>(_shieldParts.size());
    const vt::Transform* second = _shieldBars.size() > 1 ? _shieldBars[1].Get() : nullptr;
    const float spacing = second ? second->LocalPosition().x : 0;
    for (size_t i = 0; i < _shieldBars.size(); ++i) {
        vt::Transform* bar = _shieldBars[i].Get();
        if (!bar) continue;
        const auto index = static_cast<int32_t>(i);
        if (index >= count) {
            bar->GetGameObject().SetActive(false);
            continue;
        }
        bar->SetLocalPosition(ShieldBarPosition(index, count, spacing, bar->LocalPosition().y));
    }
}

// ---------------------------------------------------------------- every frame

void PlayerHealthSystem::Update() {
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
    if (abilities.AutoHealthRecovery > 0 && RecoveryTick(_healthRecoveryTimer, deltaTime)) {
        SetHealth(std::min(_health + abilities.AutoHealthRecovery, _totalHealth));
        UpdateHealthPanel(_health, _totalHealth);
    }
    if (abilities.AutoArmorRecovery > 0 && RecoveryTick(_armorRecoveryTimer, deltaTime))
        UpdateAndRecoveryShield(abilities.AutoArmorRecovery);
}

// ---------------------------------------------------------------- damage

void PlayerHealthSystem::GetDamageFromBullet(vt::Vec3 damagePos, float damage) {
    if (!_isHealthSystemActive) return;
    if (std::isnan(damage)) return;
    damage = Finite(damage);
    const GameManager* room = GameManager::Instance(GetWorld());
    const float evadeChance = room ? room->AbilityData.EvadeChance : 0;
    if (GetWorld().Rng().Range(0.0f, 1.0f) <= evadeChance) return;

    while (_activeShieldArmorNum >= 0 && _shieldParts[static_cast<size_t>(_activeShieldArmorNum)] == 0)
        --_activeShieldArmorNum;
    if (_activeShieldArmorNum >= 0 && _shieldParts[static_cast<size_t>(_activeShieldArmorNum)] > 0) {
        const auto part = static_cast<size_t>(_activeShieldArmorNum);
        // The part takes the whole bullet; what it cannot hold is lost.
        _shieldParts[part] = std::max(_shieldParts[part] - damage, 0.0f);
        ShowShieldPart(part);
        if (_shieldParts[part] == 0) {
            ThrowModelPiece(part);
            if (--_activeShieldArmorNum < 0) SetShieldPanelShown(false);
        }
        PlayShieldDamageEffect();
        ShakeCamera(SHIELD_SHAKE, SHIELD_SHAKE_TIME);
        return;
    }

    if (_health <= 0) return;
    SetHealth(_health - damage);
    if (_health <= 0) Die(damagePos);
    UpdateHealthPanel(_health, _totalHealth);
    PlayHealthDamageEffect();
    ShakeCamera(HEALTH_SHAKE, HEALTH_SHAKE_TIME);
}

void PlayerHealthSystem::Die(vt::Vec3 damagePos) {
    _health = 0;
    SetBodyColliders(false);
    if (vt::GameObject* base = _shieldBase.Get()) base->SetActive(false);
    if (GameManager* room = GameManager::Instance(GetWorld())) room->PlayerOnGameOver();
    SetLimp(true);
    if (vt::Rigidbody* body = _bodyPart.Get()) {
        const vt::Vec3 away = (GetTransform().Position() - damagePos).Normalized();
        body->velocity = away * DEATH_PUSH + vt::Vec3{0, DEATH_PUSH, 0};
    }
}

vt::GameObject* PlayerHealthSystem::DetachModelPiece(size_t part) {
    vt::GameObject* model = part < _shieldPartsModels.size() ? _shieldPartsModels[part].Get() : nullptr;
    if (model) model->GetTransform().SetParent(nullptr);
    return model;
}

void PlayerHealthSystem::ThrowModelPiece(size_t part) {
    vt::GameObject* model = DetachModelPiece(part);
    if (!model) return;
    if (auto* collider = model->GetComponent<vt::Collider>()) collider->SetEnabled(true);
    if (auto* body = model->GetComponent<vt::Rigidbody>()) {
        vt::Random& rng = GetWorld().Rng();
        const float x = rng.Range(-THROW_SIDE_SPEED, THROW_SIDE_SPEED);
        const float z = rng.Range(-THROW_SIDE_SPEED, THROW_SIDE_SPEED);
        body->isKinematic = false;
        body->useGravity = true;
        body->velocity = {x, THROW_UP_SPEED, z};
    }
    HideModelPiece(part, THROWN_SINK, THROWN_SINK_TIME, THROWN_SINK_DELAY);
}

void PlayerHealthSystem::HideModelPiece(size_t part, float deltaY, float time, float delay) {
    vt::GameObject* model = part < _shieldPartsModels.size() ? _shieldPartsModels[part].Get() : nullptr;
    if (!model) return;
    StopRoutine(_shieldPartsHides[part]);
    _shieldPartsHides[part] = StartRoutine(QuarnLibrary::HideDetailWithDelay(*model, deltaY, time, delay));
}

// ---------------------------------------------------------------- recovery

void PlayerHealthSystem::UpdateAndRecoveryShield(float armorPoint) {
    vt::Log::Debug("Подобрали " + FloatText(armorPoint) + " очков брони");
    if (std::isnan(armorPoint)) return;
    if (_activeShieldArmorNum < 0) _activeShieldArmorNum = 0;
    SetShieldPanelShown(true);
    const auto count = static_cast<int32_t>(_shieldParts.size());
    while (_activeShieldArmorNum < count && armorPoint > 0) {
        const auto n = static_cast<size_t>(_activeShieldArmorNum);
        const float missing = _shieldFullParts[n] - _shieldParts[n];
        if (missing > armorPoint) {
            _shieldParts[n] += armorPoint;
            armorPoint = 0;
            ShowShieldPart(n);
        } else {
            _shieldParts[n] = _shieldFullParts[n];
            armorPoint -= missing;
            ShowShieldPart(n);
            ++_activeShieldArmorNum;
        }
    }
    if (_activeShieldArmorNum >= count) _activeShieldArmorNum = count - 1;
    for (int32_t i = 0; i < _activeShieldArmorNum; ++i) ReattachModelPiece(static_cast<size_t>(i));
}

void PlayerHealthSystem::ReattachModelPiece(size_t part) {
    vt::GameObject* model = part < _shieldPartsModels.size() ? _shieldPartsModels[part].Get() : nullptr;
    if (!model) return;
    // A piece still falling would otherwise keep sinking after it is back on the body.
    StopRoutine(_shieldPartsHides[part]);
    model->SetActive(true);
    vt::Transform& t = model->GetTransform();
    t.SetParent(_shieldPartsParents[part].Get(), false);
    t.SetLocalPosition(_shieldPartsModelsPositions[part]);
    t.SetLocalRotation(_shieldPartsModelsRotations[part]);
    if (auto* collider = model->GetComponent<vt::Collider>()) collider->SetEnabled(false);
    if (auto* body = model->GetComponent<vt::Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
}

// ---------------------------------------------------------------- panels

void PlayerHealthSystem::UpdateHealthPanel(float current, float total) {
    if (current <= 0) {
        HideHealth();
        return;
    }
    if (vt::Image* filler = _healthBarFiller.Get()) filler->fillAmount = Share(current, total);
}

void PlayerHealthSystem::ShowShieldPart(size_t part) {
    const auto bar = static_cast<int32_t>(_shieldParts.size() - 1 - part);
    UpdateShieldBar(bar, Share(_shieldParts[part], _shieldFullParts[part]));
}

void PlayerHealthSystem::UpdateShieldBar(int32_t shieldBarNumber, float data) {
    if (shieldBarNumber < 0 || static_cast<size_t>(shieldBarNumber) >= _shieldFillers.size()) return;
    if (vt::Image* filler = _shieldFillers[static_cast<size_t>(shieldBarNumber)].Get())
        filler->fillAmount = data;
}

void PlayerHealthSystem::SetShieldPanelShown(bool shown) {
    SetScale(_shieldBarPanel.Get(), shown ? 1.0f : 0.0f);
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
    if (room && room->State == GameState::Tutorial) return;
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (!ggm) return;
    ProgressDataClass& progress = ggm->progressData;
    const size_t count = std::min(_shieldParts.size(), progress.CurrentShieldParts.size());
    std::copy_n(_shieldParts.begin(), count, progress.CurrentShieldParts.begin());
    progress.IsFirstLevel = false;
    ggm->SaveProgressData();
}

void PlayerHealthSystem::UpdateHealth() {
    const GameManager* room = GameManager::Instance(GetWorld());
    const float koef = room ? room->AbilityData.HealthKoef : 1;
    const HealthAndMaximum scaled = ScaledHealth(_health, _totalHealth, koef);
    _health = scaled.health;
    _totalHealth = scaled.maximum;
    UpdateHealthPanel(_health, _totalHealth);
}

void PlayerHealthSystem::RestoreHealth() {
    SetLimp(false);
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
    return nullptr;  // the transform of PlayerSearchSphere's instance
}

bool PlayerHealthSystem::AbilityHolderExists() const {
    return false;  // AbilitiesHolder's instance exists
}

void PlayerHealthSystem::PlayShieldDamageEffect() {
    // ShieldDamageEffect of the heads-up display
}

void PlayerHealthSystem::PlayHealthDamageEffect() {
    // HealthDamageEffect of the heads-up display
}

}  // namespace game
