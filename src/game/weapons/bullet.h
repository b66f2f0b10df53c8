#pragma once
// A pooled projectile. Taken from the pool at a muzzle and armed with SetSettings, it turns toward its
// target with a random deviation and flies straight on, level with the floor, until whatever it hits
// (the player, an enemy, a wall, a prop, the shield) returns it to the pool. It has no lifetime of its
// own: rooms are closed by walls.

#include "platform/core/component.h"

namespace game {

class Bullet : public vt::Component {
    VT_TYPE(Bullet, vt::Component)

public:
    float _overallSpeedKoef = 1;  // authored per template
    float Damage = 0;             // read by whatever the bullet hits

    // Aims and arms a bullet just taken from the pool. Without a target (it died before the shot left
    // the muzzle) the bullet keeps the muzzle's heading. The template's tag tells the sides apart, so
    // isEnemyShot changes nothing here.
    void SetSettings(bool isEnemyShot, const vt::Transform* target, float speed, float accuracy,
                     float distance, int bulletNum, int totalBulletNum, float damage, float spreadAngle);

    // The largest heading deviation in degrees of bullet `bulletNum` of a shot of `totalBulletNum`: for a
    // single bullet 0.9 of the angle under which the miss radius `accuracy` is seen at `distance`; for
    // several, from almost half the spread angle for the first down to 0.4 of it for the last.
    static float MaxDeviation(float accuracy, float distance, int bulletNum, int totalBulletNum,
                              float spreadAngle);

    bool IsActive() const { return _isActive; }
    float Speed() const { return _speed; }

protected:
    void Update() override;
    // Back in the pool: a bullet taken again waits for its new settings.
    void OnDisable() override { _isActive = false; }

private:
    float _speed = 0;
    bool _isActive = false;
};

}  // namespace game
