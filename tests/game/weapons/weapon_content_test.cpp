// The authored weapons: every model and both bullet templates load as the game expects, and a real
// weapon fires pooled bullets that fly at the target and come back to the pool.

#include <gtest/gtest.h>

#include <string>

#include "game/weapons/bullet.h"
#include "game/weapons/weapon.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/pool/object_pool.h"
#include "platform/ui/particle_effect.h"
#include "support/test_world.h"

namespace game {
namespace {

// Stands in for whatever a bullet hits: takes its damage and returns it to the pool.
class BulletCatcher : public vt::Component {
    VT_TYPE(BulletCatcher, vt::Component)

public:
    int hits = 0;
    float damage = 0;
    // Only the exact tag "Bullet" counts, so an object tagged "EnemyBullet" passes through without
    // being counted or returned. The damage is read before the object goes back to the pool, while
    // the bullet still holds the values of this flight.
    void OnTriggerEnter(vt::Collider& other) override {
        if (!other.GetGameObject().CompareTag("Bullet")) return;
        ++hits;
        damage += other.GetComponent<Bullet>()->Damage;
        GetWorld().System<vt::ObjectPool>().Return(other.GetGameObject());
    }
};

VT_REFLECT(BulletCatcher) {}

// One row of the category table. The file stem also becomes the test's name, and models is the
// highest model number, counted from 1 without gaps.
struct Category {
    const char* file;
    WeaponType type;
    int models;
};

// The stem and the type are listed separately because they don't always match: the "uzi" files
// must hold WeaponType::Semi. A new model file is tested only once its row's count is raised.
constexpr Category kCategories[] = {{"pistol", WeaponType::Pistol, 9}, {"shotgun", WeaponType::Shotgun, 9},
                                    {"uzi", WeaponType::Semi, 9},      {"auto", WeaponType::Auto, 9},
                                    {"rifle", WeaponType::Rifle, 9},   {"machine", WeaponType::Machine, 4}};

// The pistol row with number 1 gives "prefabs/weapons/pistol_1.json".
std::string PrefabPath(const Category& c, int number) {
    return "prefabs/weapons/" + std::string(c.file) + "_" + std::to_string(number) + ".json";
}

class WeaponCategoryContentTest : public ::testing::TestWithParam<Category> {};

TEST_P(WeaponCategoryContentTest, EveryModelIsCompleteAndLaterModelsAreStronger) {
    const Category& c = GetParam();
    test::TestWorld w;
    // Starting from zero makes the first model prove that its power is positive.
    float previousPower = 0;
    for (int number = 1; number <= c.models; ++number) {
        // One test walks through all models of a category, so the trace is what tells which file a
        // failure belongs to.
        SCOPED_TRACE(PrefabPath(c, number));
        vt::GameObject* prefab = w->GetAssets().LoadPrefab(PrefabPath(c, number));
        // A failed ASSERT leaves the whole test, so the category's later models go unchecked; a
        // failed EXPECT lets the loop go on.
        ASSERT_NE(prefab, nullptr);
        const Weapon* weapon = prefab->GetComponent<Weapon>();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->Type, c.type);
        EXPECT_EQ(weapon->WeaponNumber, number);
        // The record is dereferenced on the next line, so an empty reference has to stop the test
        // here.
        ASSERT_TRUE(weapon->CurrentWeaponSetting);
        const WeaponSetting& stats = *weapon->CurrentWeaponSetting;
        EXPECT_EQ(stats.Number, number);
        EXPECT_FALSE(stats.WeaponName.empty());
        EXPECT_TRUE(weapon->_bulletSpawnPoint && weapon->_bulletPrefab && weapon->_enemyBulletPrefab);
        EXPECT_TRUE(weapon->_shotParticle && weapon->_reloadParticle && weapon->_audiosource);
        EXPECT_FALSE(weapon->_meshesToPaint.empty());
        // Six skins in both resolutions; an attachment for every five levels up to level 30, all hidden.
        EXPECT_EQ(weapon->_lowResSkinMaterials.size(), 6u);
        EXPECT_EQ(weapon->_highResSkinMaterials.size(), 6u);
        // A model may have more than six attachments, but each of them must be stored inactive.
        ASSERT_GE(weapon->_upgradesModels.size(), 6u);
        for (const auto& attachment : weapon->_upgradesModels) EXPECT_FALSE(attachment->ActiveSelf());
        // Damage per second of hits: a later model always does more.
        const float power = stats.Damage * static_cast<float>(stats.BulletPerShot) / stats.FireRate;
        // FireRate is the interval between shots, so it divides: 10 damage with 2 bullets every
        // 0.5 s gives 40. The comparison is strict, so a model that only equals the one before it
        // fails.
        EXPECT_GT(power, previousPower);
        previousPower = power;
    }
    // The error list is read once at the end and covers all the loads made in this world.
    EXPECT_TRUE(w->GetAssets().Errors().empty());
}

// The stems serve as test names, so they must stay unique and hold only characters that googletest
// accepts in a name.
INSTANTIATE_TEST_SUITE_P(Categories, WeaponCategoryContentTest, ::testing::ValuesIn(kCategories),
                         [](const auto& info) { return std::string(info.param.file); });

// The tag does triple duty: it is the expected object tag, the expected layer name and the test's
// name.
struct BulletTemplateCase {
    const char* file;
    const char* tag;
};

class BulletTemplateTest : public ::testing::TestWithParam<BulletTemplateCase> {};

TEST_P(BulletTemplateTest, IsASmallFastKinematicTriggerWithItsSidesTag) {
    test::TestWorld w;
    vt::GameObject* prefab = w->GetAssets().LoadPrefab(GetParam().file);
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(prefab->tag, GetParam().tag);
    EXPECT_EQ(w->GetAssets().LayerName(prefab->layer), GetParam().tag);
    const auto* bullet = prefab->GetComponent<Bullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_GT(bullet->_overallSpeedKoef, 0);
    const auto* collider = prefab->GetComponent<vt::SphereCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_LE(collider->radius, 0.1f);
    const auto* body = prefab->GetComponent<vt::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
}

INSTANTIATE_TEST_SUITE_P(Templates, BulletTemplateTest,
                         ::testing::Values(BulletTemplateCase{"prefabs/weapons/bullet.json", "Bullet"},
                                           BulletTemplateCase{"prefabs/weapons/enemy_bullet.json",
                                                              "EnemyBullet"}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST(WeaponScenarioTest, AShotgunsPooledPelletsFlyAtTheTargetAndComeBackToThePool) {
    test::TestWorld w;
    vt::GameObject* prefab = w->GetAssets().LoadPrefab("prefabs/weapons/shotgun_1.json");
    ASSERT_NE(prefab, nullptr);
    Weapon& weapon = *w->Instantiate(*prefab, {0, 1, 0}, vt::Quat::Identity()).GetComponent<Weapon>();
    const WeaponSetting& stats = weapon.ActiveWeaponSetting();
    // With a single pellet the counts below could not tell pellets from shots.
    ASSERT_GT(stats.BulletPerShot, 1);

    vt::GameObject& target = w.Create("Target");
    target.GetTransform().SetPosition({0, 1, 10});
    target.AddComponent<vt::BoxCollider>().size = {12, 4, 1};  // wide enough for the whole spread
    BulletCatcher& catcher = target.AddComponent<BulletCatcher>();

    vt::ObjectPool& pool = w->System<vt::ObjectPool>();
    // The pool counts free objects per template, so the key has to be the very object the weapon
    // fires from.
    const vt::GameObject& bulletTemplate = weapon._bulletPrefab->GetGameObject();
    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        // Waiting a little longer than the fire interval keeps the rate limit from refusing either
        // shot.
        w.Advance(stats.FireRate + 0.1);
        ASSERT_TRUE(weapon.TryToShoot(&target.GetTransform(), 10, false, 0, 1));
        // Counted after the shot is accepted but before time moves on. Pellets leave with a delay,
        // so objects created for them would show up as a difference.
        const size_t objectsBefore = w->Objects().size();
        w.Advance(1);
        // The catcher's totals run on over both shots: with 5 pellets a shot it must read 5, then
        // 10.
        EXPECT_EQ(catcher.hits, shot * stats.BulletPerShot);
        EXPECT_FLOAT_EQ(catcher.damage, static_cast<float>(shot * stats.BulletPerShot) * stats.Damage);
        // The free count stays at one shot's worth after both rounds. Twice that number would mean
        // the second shot had made new pellets.
        EXPECT_EQ(pool.FreeCount(bulletTemplate), static_cast<size_t>(stats.BulletPerShot));
        // The second shot reuses the first shot's pellets.
        if (shot == 2) {
            EXPECT_EQ(w->Objects().size(), objectsBefore);
        }
    }
}

}  // namespace
}  // namespace game
