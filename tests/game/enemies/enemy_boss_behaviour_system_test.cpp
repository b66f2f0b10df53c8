/*
 * Plays the boss's phrase scene in a small room and checks the boss system together with the room
 * controller, the movement agent, the health bar and the phrase panel. BossRoom wires them all
 * before its first frame, with the boss number already set. That number chooses the body and, once
 * a phrase is shown, the panel's entry. The later tests start the phrase from the room controller
 * and follow it through time.
 */
#include "game/enemies/enemy_boss_behaviour_system.h"

#include <gtest/gtest.h>

#include <string>

#include "enemy_test_scene.h"
#include "game/enemies/boss_phrase_canvas.h"
#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_system_holder.h"
#include "game/level/game_manager.h"
#include "game/player/camera_control.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text_mesh.h"

namespace game {
namespace {

using enemy_test::Room;
using vt::Vec3;

// A room with its controller and the boss camera, and a boss built the way its prefab is: the enemy's
// body, agent and movement walking a path, its hub and health bar, three bodies and its phrase panel
// hanging over it.
struct BossRoom {
    // The boss number must be given here, because the bodies are checked straight after
    // construction, with no later frame to apply a change.
    explicit BossRoom(int skinNumber) : r(false) {
        vt::GameObject& roomObject = r.w.Create("Room");
        room = &roomObject.AddComponent<GameManager>();
        room->LevelContainer = r.w.Create("LevelContainer").GetTransform();
        auto& rig = r.w.Create("CameraRig").AddComponent<CameraControl>();
        bossCamera = &r.w.Create("BossCamera").GetTransform();
        bossCamera->SetPosition({0, 5, -12});
        rig._bossCamera = bossCamera;
        r.Player({0, 0, -10});

        e = r.AddEnemy({0, 0, 0}, EnemyState::BossPatrol);
        // The path is a parent whose two children are the points to walk to; without them the boss
        // would have nowhere to go in the timed tests.
        vt::Transform& path = r.Point({0, 0, 0});
        r.Point({10, 0, 10}, &path);
        r.Point({-10, 0, 10}, &path);
        e.movement->_pathsContainer = &path;
        e.movement->_hidePointsContainer = &r.Point({0, 0, 0});
        vt::GameObject& boss = *e.root;
        health = e.health;  // the test room gives every enemy its health system and hub
        healthBar = &r.w.Create("HealthBar", &boss.GetTransform()).GetTransform();
        health->_healthbarCanvas = healthBar;

        system = &boss.AddComponent<EnemyBossBehaviourSystem>();
        system->_currentBossSkinNumber = skinNumber;
        for (int i = 1; i <= 3; ++i) {
            vt::GameObject& body = r.w.Create("Body" + std::to_string(i), &boss.GetTransform());
            body.SetActive(i == 1);  // the prefab shows the first body
            system->_bossSkinMeshes.emplace_back(body);
        }

        vt::GameObject& panelObject = r.w.Create("Panel", &boss.GetTransform());
        panelObject.GetTransform().SetLocalPosition({0, 3, 0});
        panel = &panelObject.AddComponent<BossPhraseCanvas>();
        panel->_bossNamePanel = r.w.Create("NamePanel", &panelObject.GetTransform()).GetTransform();
        panel->_bossTextPanel = r.w.Create("TextPanel", &panelObject.GetTransform()).GetTransform();
        panel->_bossNameText = &r.w.Create("Name", panel->_bossNamePanel.Get()).AddComponent<vt::TextMesh>();
        panel->_bossText = &r.w.Create("Phrase", panel->_bossTextPanel.Get()).AddComponent<vt::TextMesh>();
        panel->_bossAvatar =
            &r.w.Create("Avatar", &panelObject.GetTransform()).AddComponent<vt::SpriteRenderer>();
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            portraits.push_back(r.w->GetAssets().Load<vt::Sprite>("sprites/bosses/boss_" + n + ".png"));
            panel->_bossAvatarsCollection.emplace_back(portraits.back());
            panel->_bossNames.push_back("Boss " + n);
            panel->_bossPhrases.push_back("Line " + n);
        }
        system->_bossPhraseCanvas = panel;

        // The wiring above has to be complete before this frame, and the cancelling has to follow
        // it, since it can only drop calls that are already scheduled.
        r.w.Frames(1);
        // The tests play the boss scene themselves, without the room's start sequence choosing enemies.
        room->CancelInvoke();
    }

    // Takes the boss number, counted from 1, and does not check it: only 1 to 3 are valid here.
    bool BodyShown(int number) const { return system->_bossSkinMeshes[number - 1]->ActiveSelf(); }
    // One axis of the name panel stands for the whole panel's growth.
    float NameScale() const { return panel->_bossNamePanel->LocalScale().x; }

    Room r;
    enemy_test::Enemy e{};
    GameManager* room = nullptr;
    vt::Transform* bossCamera = nullptr;
    EnemyHealthSystem* health = nullptr;
    vt::Transform* healthBar = nullptr;
    EnemyBossBehaviourSystem* system = nullptr;
    BossPhraseCanvas* panel = nullptr;
    std::vector<vt::Sprite*> portraits;
};

TEST(EnemyBossBehaviourSystemTest, BossNumberTwoShowsTheSecondBodyNameLineAndPortrait) {
    BossRoom b(2);
    EXPECT_EQ(EnemyBossBehaviourSystem::Instance(*b.r.w), b.system);
    EXPECT_FALSE(b.BodyShown(1));
    EXPECT_TRUE(b.BodyShown(2));
    EXPECT_FALSE(b.BodyShown(3));

    // Only the duration is passed; the boss number comes from the system's own field.
    b.system->ShowBossPhrase(4.5f);
    EXPECT_EQ(b.panel->_bossNameText->text, "Boss 2");
    EXPECT_EQ(b.panel->_bossText->text, "Line 2");
    // Without this check a portrait that failed to load would equal an empty avatar, and the
    // comparison below would pass for nothing.
    ASSERT_NE(b.portraits[1], nullptr);
    EXPECT_EQ(b.panel->_bossAvatar->sprite.Get(), b.portraits[1]);
}

class BossNumberWithoutEntryTest : public ::testing::TestWithParam<int> {};

// A number with no body leaves the authored look (the first body) instead of hiding every body, and the
// panel's texts as they were.
TEST_P(BossNumberWithoutEntryTest, KeepsTheAuthoredBody) {
    BossRoom b(GetParam());
    EXPECT_TRUE(b.BodyShown(1));
    EXPECT_FALSE(b.BodyShown(2));
    EXPECT_FALSE(b.BodyShown(3));
    b.system->ShowBossPhrase(4.5f);
    EXPECT_EQ(b.panel->_bossNameText->text, "");
}

// 0 and 4 lie just outside the bodies 1 to 3; the largest int would overflow if one were added to
// it.
INSTANTIATE_TEST_SUITE_P(Numbers, BossNumberWithoutEntryTest, ::testing::Values(0, 4, -1, 2147483647));

TEST(EnemyBossBehaviourSystemTest, TheRoomsBossPhraseReachesTheBossAndEndsAfterFourAndAHalfSeconds) {
    BossRoom b(1);
    b.r.w.Advance(1);
    // The boss must be walking first, or finding it stopped later would prove nothing.
    ASSERT_FALSE(b.e.agent->IsStopped());

    b.room->ShowBossPhrase();
    // 1.05 s covers the panel's full second of growth, and by then the health bar has shrunk away.
    b.r.w.Advance(1.05);
    EXPECT_TRUE(b.e.agent->IsStopped());
    EXPECT_NEAR(b.healthBar->LocalScale().x, 0, 1e-4f);
    EXPECT_NEAR(b.NameScale(), 1, 1e-4f);
    EXPECT_EQ(b.panel->_bossNameText->text, "Boss 1");

    b.r.w.Advance(3.4);  // 4.45 s in: still speaking
    EXPECT_TRUE(b.e.agent->IsStopped());
    EXPECT_NEAR(b.NameScale(), 1, 1e-4f);
    // 4.55 s in, just past the 4.5 s phrase: the boss may walk again, while the scales are left
    // for the next step.
    b.r.w.Advance(0.1);
    EXPECT_FALSE(b.e.agent->IsStopped());
    // 5.15 s in, which leaves 0.65 s after the phrase for the panel to shrink and the health bar
    // to grow back.
    b.r.w.Advance(0.6);
    EXPECT_NEAR(b.NameScale(), 0, 1e-4f);
    EXPECT_NEAR(b.healthBar->LocalScale().x, 1, 1e-4f);
}

TEST(EnemyBossBehaviourSystemTest, ThePanelStaysWhereItWasShownWhenTheBossWalksOn) {
    BossRoom b(1);
    b.r.w.Advance(1);
    b.room->ShowBossPhrase();
    // Both positions are read after the phrase has started, so they are the places where the panel
    // was left and the boss stopped.
    const Vec3 shownAt = b.panel->GetTransform().Position();
    const Vec3 bossAt = b.e.root->GetTransform().Position();
    // The boss stands still for the 4.5 s of the phrase, which leaves about 3 s of walking.
    b.r.w.Advance(4.5 + 3);
    // Fatal on purpose: if the boss had hardly moved, a panel still attached to it would pass the
    // next check too.
    ASSERT_GT(vt::Distance(b.e.root->GetTransform().Position(), bossAt), 2);
    EXPECT_LT(vt::Distance(b.panel->GetTransform().Position(), shownAt), 1e-4f);
}

}  // namespace
}  // namespace game
