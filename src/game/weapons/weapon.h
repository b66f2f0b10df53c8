#pragma once
// A weapon model: the component on every gun, whether a category template, a stand's display or the gun
// a player or an enemy holds. It derives the stats in force from the model's record for an upgrade
// level, decides whether a shot may go now, fires pooled bullets a moment later, plays its shot, reload
// and take sounds with their effects, shows the attachments of the upgrade level and paints the skin.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/weapons/weapon_setting.h"
#include "game/weapons/weapon_type.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"

namespace vt {
class AudioSource;
class MeshRenderer;
class ParticleEffect;
}  // namespace vt

namespace game {

class Bullet;

class Weapon : public vt::Component {
    VT_TYPE(Weapon, vt::Component)

public:
    WeaponType Type = WeaponType::Pistol;
    vt::Ref<WeaponSetting> CurrentWeaponSetting;  // the model's base stats, shared by every copy
    int32_t WeaponNumber = 1;                     // model number within the category, from 1
    std::vector<vt::Ref<vt::MeshRenderer>> _meshesToPaint;
    vt::Ref<vt::Transform> _bulletSpawnPoint;  // the muzzle
    vt::Ref<Bullet> _bulletPrefab, _enemyBulletPrefab;
    vt::Ref<vt::ParticleEffect> _shotParticle, _ejectionParticle, _reloadParticle;
    std::vector<vt::Ref<vt::GameObject>> _upgradesModels;  // one more shown every 5 upgrade levels
    std::vector<vt::Ref<vt::Material>> _highResSkinMaterials, _lowResSkinMaterials;  // by skin index
    vt::Ref<vt::AudioSource> _audiosource;
    vt::Ref<vt::AudioClip> _playerShotsSound, _enemyShotSound, _reloadSound, _takeSound;

    static constexpr float ENEMY_BULLETS_DELAY = 0.05f;
    static constexpr float PLAYER_BULLETS_DELAY = 0.03f;
    static constexpr float SHOT_SHAKE_TIME = 0.4f;
    static constexpr float ATTACHMENT_POP_TIME = 0.3f;
    static constexpr int LEVELS_PER_ATTACHMENT = 5;
    static constexpr float RIFLE_MOVING_ACCURACY = 0.05f;
    static constexpr float RIFLE_STEADY_SQUARED_SPEED = 10;

    // The stats in force. Until the first UpdateWeaponSettings they are the base stats; templates, which
    // never wake, have them too.
    const WeaponSetting& ActiveWeaponSetting() const;
    // A fresh active copy with the stats of the upgrade level.
    void UpdateWeaponSettings(int level);
    // The level the active stats were last derived for.
    int UpgradeLevel() const { return _level; }

    // True when a shot was fired: bullets leave the muzzle 0.05 s (enemy) or 0.03 s (player) later, aimed
    // at the target as it is then. enemyDamageKoef is accepted for the enemies' calls and changes nothing.
    bool TryToShoot(vt::Transform* target, float distance, bool enemyShot, float enemyAccuracy,
                    float enemyDamageKoef);
    // The reload sound now and the reload effect after `delay` seconds.
    void ReloadParticleDelay(float delay);
    // The take sound of a weapon picked up from a stand.
    void DisableOutline();
    // Shows the attachments of the upgrade level (popping new ones up) and paints the skin.
    void UpdateWeaponLook(int level, int skinNum);
    void ChangeWeaponSkin(int skinNum);

    // Named delayed calls of an accepted shot.
    void ShootPlayerBullets();
    void ShootEnemyBullets();

    // The miss radius a player bullet is armed with: a rifle misses only while its holder moves; other
    // weapons use the holder's current accuracy with the room's factor.
    static float PlayerBulletAccuracy(WeaponType type, float squaredSpeed, float currentAccuracy,
                                      float accuracyKoef);
    // How many of `available` attachments an upgrade level shows.
    static size_t ShownAttachments(int level, size_t available);

private:
    void ShootBullets(Bullet* prefab, bool enemyShot, float accuracy);
    // A player shot shakes the play camera and kicks its rotation by the room's amounts.
    void KickCamera();
    // Plays a clip at a random pitch, when the game grants a sound slot.
    void PlayWithRandomPitch(vt::AudioClip* clip);
    // What the partners tell; without them, a standing player with perfect aim and no hub.
    float PlayerSquaredSpeed() const;
    float PlayerCurrentAccuracy() const;
    bool HubIsOpen() const;

    mutable std::unique_ptr<WeaponSetting> _activeSetting;
    int _level = 1;
    vt::Ref<vt::Transform> _currentTarget;
    float _currentDistance = 0;
    float _currentAccuracy = 0;
    float _currentDamageKoef = 1;  // the enemy's progress factor on the pending enemy shot's damage
    float _lastShotTime = 0;
};

}  // namespace game
