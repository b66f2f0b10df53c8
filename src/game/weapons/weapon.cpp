/*
 * Runs a gun from trigger to muzzle and keeps its stats and looks in line with its upgrade level.
 * TryToShoot checks the time since the last shot, stores the shot's details in members and
 * schedules a named call. That call, ShootPlayerBullets or ShootEnemyBullets, settles the accuracy
 * and lets ShootBullets take bullets from the pool. The stats come from a private copy derived
 * from the shared base record, made on first use or by UpdateWeaponSettings. Missing partners such
 * as the camera, the room or the hub are tolerated through neutral values.
 */
#include "game/weapons/weapon.h"

#include <algorithm>
#include <cmath>

#include "game/abilities/ability_class.h"
#include "game/hub/hub_controller.h"
#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/player/camera_control.h"
#include "game/player/player_accuracy_system.h"
#include "game/player/player_movement.h"
#include "game/state/global_game_manager.h"
#include "game/weapons/bullet.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/pool/object_pool.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/particle_effect.h"

namespace game {

namespace {

// Without its stat record a model can neither fire nor be upgraded.
void CheckWeapon(const Weapon& weapon, vt::LoadContext& ctx) {
    if (!weapon.CurrentWeaponSetting)
        ctx.Error(
            "a weapon model needs its stat record in CurrentWeaponSetting (a WeaponSetting under weapons/)");
}

}  // namespace

VT_REFLECT(Weapon) {
    type.Field("Type", &Weapon::Type)
        .Field("CurrentWeaponSetting", &Weapon::CurrentWeaponSetting)
        .Field("WeaponNumber", &Weapon::WeaponNumber)
        .Field("_meshesToPaint", &Weapon::_meshesToPaint)
        .Field("_bulletSpawnPoint", &Weapon::_bulletSpawnPoint)
        .Field("_bulletPrefab", &Weapon::_bulletPrefab)
        .Field("_enemyBulletPrefab", &Weapon::_enemyBulletPrefab)
        .Field("_shotParticle", &Weapon::_shotParticle)
        .Field("_ejectionParticle", &Weapon::_ejectionParticle)
        .Field("_reloadParticle", &Weapon::_reloadParticle)
        .Field("_upgradesModels", &Weapon::_upgradesModels)
        .Field("_highResSkinMaterials", &Weapon::_highResSkinMaterials)
        .Field("_lowResSkinMaterials", &Weapon::_lowResSkinMaterials)
        .Field("_audiosource", &Weapon::_audiosource)
        .Field("_playerShotsSound", &Weapon::_playerShotsSound)
        .Field("_enemyShotSound", &Weapon::_enemyShotSound)
        .Field("_reloadSound", &Weapon::_reloadSound)
        .Field("_takeSound", &Weapon::_takeSound);
    // ShootPlayerBullets and ShootEnemyBullets are scheduled by these quoted names in TryToShoot,
    // so a rename has to cover both places.
    type.Method("UpdateWeaponSettings", &Weapon::UpdateWeaponSettings)
        .Method("ReloadParticleDelay", &Weapon::ReloadParticleDelay)
        .Method("DisableOutline", &Weapon::DisableOutline)
        .Method("ChangeWeaponSkin", &Weapon::ChangeWeaponSkin)
        .Method("ShootPlayerBullets", &Weapon::ShootPlayerBullets)
        .Method("ShootEnemyBullets", &Weapon::ShootEnemyBullets);
    type.Check(&CheckWeapon);
}

namespace {

// The room's ability modifiers; outside a room (the hub) every factor is neutral.
const AbilityClass& RoomAbilities(const vt::World& world) {
    // Static because the function returns a reference, which must outlive the call when there is
    // no room to supply one.
    static const AbilityClass neutral;
    const GameManager* room = GameManager::Instance(world);
    return room ? room->AbilityData : neutral;
}

}  // namespace

const WeaponSetting& Weapon::ActiveWeaponSetting() const {
    // The base record never changes, so making the copy on first use is making it at creation.
    if (!_activeSetting) {
        const WeaponSetting* base = CurrentWeaponSetting.Get();
        // Without a base record a default WeaponSetting is made, so the returned reference is
        // valid even for a model with no stats. The member is mutable to allow this in a const
        // method.
        _activeSetting = base ? WeaponSetting::ForLevel(*base, 1) : std::make_unique<WeaponSetting>();
    }
    return *_activeSetting;
}

void Weapon::UpdateWeaponSettings(int level) {
    _level = level;
    // The old copy is destroyed here, so a reference obtained earlier from ActiveWeaponSetting
    // must not be kept across this call. Without a base record only the level changes.
    if (const WeaponSetting* base = CurrentWeaponSetting.Get())
        _activeSetting = WeaponSetting::ForLevel(*base, level);
}

bool Weapon::TryToShoot(vt::Transform* target, float distance, bool enemyShot, float enemyAccuracy,
                        float enemyDamageKoef) {
    if (!CurrentWeaponSetting) return false;  // a model without stats cannot fire
    const float t = static_cast<float>(GetWorld().Time());
    const AbilityClass& abilities = RoomAbilities(GetWorld());
    // FireRate is a time between shots, not a number of shots per second: 0.2 with a factor of 1.5
    // means one shot per 0.3 s. A larger factor therefore slows the weapon down.
    const float interval =
        ActiveWeaponSetting().FireRate * (enemyShot ? abilities.EnemySlowerKoef : abilities.ShotSpeedKoef);
    // A refused shot leaves before anything is stored or played, so callers may simply keep asking
    // until the interval has passed.
    if (t - _lastShotTime < interval) return false;

    _lastShotTime = t;
    // The scheduled call takes no arguments, so target, distance, accuracy and damage factor wait
    // in members until the bullets leave.
    _currentTarget = target;
    _currentDistance = distance;
    if (enemyShot) {
        _currentAccuracy = enemyAccuracy;
        // Enemies early in the game hit softer, as they miss more: their progress factor scales their
        // bullets. A factor that is not a finite positive number leaves the damage as it is.
        _currentDamageKoef = std::isfinite(enemyDamageKoef) && enemyDamageKoef > 0 ? enemyDamageKoef : 1;
        Invoke("ShootEnemyBullets", ENEMY_BULLETS_DELAY);
    } else {
        // Only the player's shots move the camera, and they do so at once, ahead of the bullets.
        KickCamera();
        Invoke("ShootPlayerBullets", PLAYER_BULLETS_DELAY);
    }
    PlayWithRandomPitch(enemyShot ? _enemyShotSound.Get() : _playerShotsSound.Get());
    return true;
}

void Weapon::KickCamera() {
    CameraControl* camera = CameraControl::Instance(GetWorld());
    if (!camera) return;
    // The shake strength belongs to the weapon, while the rotation kick below belongs to the room.
    // Without a room only the shake happens.
    camera->CameraShake(ActiveWeaponSetting().ShakeAmplitude, SHOT_SHAKE_TIME);
    if (const GameManager* room = GameManager::Instance(GetWorld())) {
        camera->CameraRotateShake(room->CameraShakeX, room->CameraShakeY, room->CameraShakeTimer);
    }
}

float Weapon::PlayerBulletAccuracy(WeaponType type, float squaredSpeed, float currentAccuracy,
                                   float accuracyKoef) {
    // Rifles ignore the accuracy system and the room's factor. The limit is a squared speed, so 10
    // stands for about 3.16 units per second; exactly 10 still counts as steady and gives 0, a
    // perfect shot.
    if (type == WeaponType::Rifle)
        return squaredSpeed > RIFLE_STEADY_SQUARED_SPEED ? RIFLE_MOVING_ACCURACY : 0;
    // For example, an accuracy of 0.04 with a factor of 0.5 gives a miss radius of 0.02; smaller
    // is better.
    return currentAccuracy * accuracyKoef;
}

// Without the partners: a standing player with perfect aim, and no hub.
float Weapon::PlayerSquaredSpeed() const {
    const PlayerMovement* player = PlayerMovement::Instance(GetWorld());
    // The value is passed on unconverted and compared with a squared limit, so GetSpeed has to
    // deliver the squared speed.
    return player ? player->GetSpeed() : 0;
}
float Weapon::PlayerCurrentAccuracy() const {
    const PlayerAccuracySystem* accuracy = PlayerAccuracySystem::Instance(GetWorld());
    return accuracy ? accuracy->CurrentAccuracy() : 0;
}
bool Weapon::HubIsOpen() const {
    return HubController::Instance(GetWorld()) != nullptr;
}

void Weapon::ShootPlayerBullets() {
    // Movement and accuracy are read now, not when the trigger was accepted, so a rifleman who
    // stops within the 0.03 s delay still gets the steady shot.
    const float accuracy = PlayerBulletAccuracy(Type, PlayerSquaredSpeed(), PlayerCurrentAccuracy(),
                                                RoomAbilities(GetWorld()).AccuracyKoef);
    ShootBullets(_bulletPrefab.Get(), false, accuracy);
}

void Weapon::ShootEnemyBullets() {
    ShootBullets(_enemyBulletPrefab.Get(), true, _currentAccuracy);
}

void Weapon::ShootBullets(Bullet* prefab, bool enemyShot, float accuracy) {
    // The ejection effect comes before the test below, so it plays even when there is no prefab or
    // muzzle to fire from.
    if (vt::ParticleEffect* ejection = _ejectionParticle.Get()) ejection->Play();
    const vt::Transform* muzzle = _bulletSpawnPoint.Get();
    if (!prefab || !muzzle) return;
    const WeaponSetting& stats = ActiveWeaponSetting();
    vt::ObjectPool& pool = GetWorld().System<vt::ObjectPool>();
    for (int b = 0; b < stats.BulletPerShot; ++b) {
        // The muzzle pose is read at this moment, so bullets start where the gun is after the
        // delay.
        vt::GameObject& copy = pool.Spawn(prefab->GetGameObject(), muzzle->Position(), muzzle->Rotation());
        // Each bullet gets its index and the total, along with the full Damage, which is not split
        // between them. Enemy damage is scaled: 10 with a factor of 0.5 arrives as 5, while the
        // player's stays 10.
        if (Bullet* bullet = copy.GetComponent<Bullet>())
            bullet->SetSettings(enemyShot, _currentTarget.Get(), stats.BulletSpeed, accuracy,
                                _currentDistance, b, stats.BulletPerShot,
                                enemyShot ? stats.Damage * _currentDamageKoef : stats.Damage,
                                stats.SpreadAngle);
        if (vt::ParticleEffect* flash = _shotParticle.Get()) flash->Play();
    }
}

void Weapon::PlayWithRandomPitch(vt::AudioClip* clip) {
    GlobalGameManager* game = GlobalGameManager::Instance(GetWorld());
    if (!game || !game->SoundIsReady()) return;
    vt::AudioSource* source = _audiosource.Get();
    if (!source) return;
    // The spread of 10 percent either way keeps repeated shots from sounding identical.
    source->pitch = GetWorld().Rng().Range(0.9f, 1.1f);
    source->PlayOneShot(clip);
}

void Weapon::ReloadParticleDelay(float delay) {
    PlayWithRandomPitch(_reloadSound.Get());
    // The sound above is requested in either case, but the delayed effect is started only for a
    // weapon that is active in the scene.
    if (vt::ParticleEffect* effect = _reloadParticle.Get(); effect && GetGameObject().ActiveInHierarchy())
        StartRoutine(QuarnLibrary::PlayParticleDelay(effect->GetGameObject(), delay));
}

void Weapon::DisableOutline() {
    PlayWithRandomPitch(_takeSound.Get());
}

size_t Weapon::ShownAttachments(int level, size_t available) {
    // Upgrades have no upper limit, the attachments do: past the last one the weapon looks its best.
    const int count = level / LEVELS_PER_ATTACHMENT;
    // Whole division adds one attachment per five levels: level 4 shows 0, 5 shows 1, 14 shows 2,
    // and 50 with three available shows 3. Zero and negative counts are caught before the cast to
    // size_t.
    return count <= 0 ? 0 : std::min(static_cast<size_t>(count), available);
}

void Weapon::UpdateWeaponLook(int level, int skinNum) {
    const size_t shown = ShownAttachments(level, _upgradesModels.size());
    for (size_t i = 0; i < shown; ++i) {
        vt::GameObject* attachment = _upgradesModels[i].Get();
        // Attachments already on are skipped so that they do not pop again at every update. None
        // is switched off here, so a lower level leaves earlier ones showing.
        if (!attachment || attachment->ActiveSelf()) continue;
        attachment->SetActive(true);
        // A weapon out of sight (a template, a hidden stand) shows it at once.
        if (GetGameObject().ActiveInHierarchy())
            StartRoutine(QuarnLibrary::PopScaleFromZero(attachment->GetTransform(), ATTACHMENT_POP_TIME));
    }
    // The skin is applied on every call, even when no attachment was added.
    ChangeWeaponSkin(skinNum);
}

void Weapon::ChangeWeaponSkin(int skinNum) {
    // The same skin index picks from one of two lists, the detailed one while a hub exists and the
    // light one elsewhere, so both need the same order.
    const auto& materials = HubIsOpen() ? _highResSkinMaterials : _lowResSkinMaterials;
    // An index with no entry, such as -1, leaves the current material on the meshes.
    if (skinNum < 0 || static_cast<size_t>(skinNum) >= materials.size()) return;
    const vt::Ref<vt::Material>& material = materials[static_cast<size_t>(skinNum)];
    if (!material) return;
    for (const vt::Ref<vt::MeshRenderer>& mesh : _meshesToPaint)
        if (vt::MeshRenderer* renderer = mesh.Get()) renderer->SetMaterial(material);
}

}  // namespace game
