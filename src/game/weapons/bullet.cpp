/*
 * Aims and moves a pooled bullet. SetSettings turns it once, by a random angle within
 * MaxDeviation, and arms it; from then on Update carries it straight ahead each frame.
 */
#include "game/weapons/bullet.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace game {

VT_REFLECT(Bullet) {
    type.Field("_overallSpeedKoef", &Bullet::_overallSpeedKoef);
}

float Bullet::MaxDeviation(float accuracy, float distance, int bulletNum, int totalBulletNum,
                           float spreadAngle) {
    // With a spread of 30 degrees and three bullets, the first gets (0.5 - 0.1 / 3) * 30 = 14
    // degrees and the last 0.4 * 30 = 12.
    if (totalBulletNum > 1)
        return std::fabs(
            (static_cast<float>(bulletNum + 1) * -0.1f / static_cast<float>(totalBulletNum) + 0.5f) *
            spreadAngle);
    // atan2 is atan(accuracy / distance) for a target in front, and stays finite at distance 0.
    return std::atan2(std::fabs(accuracy), std::fabs(distance)) * 57.29578f * 0.9f;
}

void Bullet::SetSettings(bool /*isEnemyShot*/, const vt::Transform* target, float speed, float accuracy,
                         float distance, int bulletNum, int totalBulletNum, float damage, float spreadAngle) {
    vt::Transform& t = GetTransform();
    // Only the heading of the look toward the target counts: bullets fly level.
    float heading = t.EulerAngles().y;
    if (target) {
        const vt::Vec3 to = target->Position() - t.Position();
        // A target directly above, below or at the bullet gives no heading, so the current one is
        // kept.
        if (to.x != 0 || to.z != 0) heading = std::atan2(to.x, to.z) * vt::kRad2Deg;
    }
    const float m = MaxDeviation(accuracy, distance, bulletNum, totalBulletNum, spreadAngle);
    heading += GetWorld().Rng().Range(-m, m);
    t.SetRotation(vt::Quat::Euler(0, heading, 0));
    Damage = damage;
    _speed = speed;
    _isActive = true;
}

void Bullet::Update() {
    // Until SetSettings has run there is no valid speed or heading to fly with.
    if (!_isActive) return;
    vt::Transform& t = GetTransform();
    t.Translate(t.Forward() * (_speed * GetWorld().DeltaTime() * _overallSpeedKoef));
}

}  // namespace game
