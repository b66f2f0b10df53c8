// The ability screen in authored rooms played from the boot scene: when it opens, and how a pick reaches
// the systems that read it, one kind of effect at a time (player, weapon, enemy, shield).

#include <gtest/gtest.h>

#include "game/abilities/abilities_holder.h"
#include "game/abilities/ability_button.h"
#include "game/abilities/ability_screen.h"
#include "game/abilities/ability_shield.h"
#include "game/enemies/enemy_health_system.h"
#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_shot_system.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/game_over_screen.h"
#include "game/ui/level/game_ui.h"
#include "game/ui/level/pause_screen.h"
#include "game/weapons/weapon.h"
#include "platform/core/transform.h"
#include "platform/pool/object_pool.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/authored_room.h"
#include "support/test_world.h"

namespace game {
namespace {

constexpr int32_t HERO = 0, FIGHT = 1, ENEMY = 2;

class AbilityRoomTest : public ::testing::Test {
protected:
    // Boots the game past the tutorials and opens `scene` as room `roomNumber`, after the room the
    // ability screen was last shown in.
    void Open(const char* scene, int32_t roomNumber, int32_t lastAbilityRoom = 0) {
        ggm = test::OpenAuthoredRoom(w, scene, 1, roomNumber, [&](GlobalGameManager& game) {
            game.progressData.LastAbilityRoomNumber = lastAbilityRoom;
        });
        ASSERT_NE(ggm, nullptr);
        room = GameManager::Instance(*w);
        screen = AbilityScreen::Instance(*w);
        holder = AbilitiesHolder::Instance(*w);
        ASSERT_NE(room, nullptr);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(holder, nullptr);
    }

    bool ScreenUp() const { return screen->_blackBackground->GetGameObject().ActiveSelf(); }

    // Waits for the screen, takes the ability as the free pick and plays on until it is applied.
    void Pick(int32_t group, int32_t ability) {
        w.Advance(2);
        ASSERT_TRUE(ScreenUp());
        screen->GetAbilityButtonClickEvent(group, ability);
        screen->FirstAbilityChoosen = true;
        screen->PlayButtonClick();
        w.Advance(0.6);
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    GameManager* room = nullptr;
    AbilityScreen* screen = nullptr;
    AbilitiesHolder* holder = nullptr;
};

TEST_F(AbilityRoomTest, TheScreenOpensAbout1_9SecondsInAndNotWhenTheRoomIsReplayed) {
    Open("Level1Room2", 2);
    w.Advance(1.8);
    EXPECT_FALSE(ScreenUp());
    w.Advance(0.15);
    ASSERT_TRUE(ScreenUp());
    screen->_buttons[HERO]->AbilityButtonClick();
    w.Advance(1);
    screen->PlayButtonClick();
    w.Advance(1);
    EXPECT_EQ(ggm->progressData.LastAbilityRoomNumber, 2);

    w->LoadScene("Level1Room2");  // the room again, as after a restart in it
    w.Frames(2);
    screen = AbilityScreen::Instance(*w);
    ASSERT_NE(screen, nullptr);
    w.Advance(3);
    EXPECT_FALSE(ScreenUp());
}

struct Opening {
    const char* scene;
    int32_t room, lastAbilityRoom;
    bool shown, cleared;
};

class AbilityScreenOpening : public AbilityRoomTest, public ::testing::WithParamInterface<Opening> {};

// A saved pick from earlier in the level is cleared in a level's first room only; a room the screen
// was already shown in offers nothing; tutorial levels that keep abilities out never show it.
TEST_P(AbilityScreenOpening, InTheRoomsThatOfferIt) {
    const Opening& c = GetParam();
    w.data.Write("AbilityData.json", R"({"IncreaseSpeedKoef": 1.2, "heroAbilityArray": [1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1, -1, -1]})");
    Open(c.scene, c.room, c.lastAbilityRoom);
    w.Advance(2.5);
    EXPECT_EQ(ScreenUp(), c.shown);
    EXPECT_EQ(holder->AbilityData == AbilityClass(), c.cleared);
}

INSTANTIATE_TEST_SUITE_P(Rooms, AbilityScreenOpening,
                         ::testing::Values(Opening{"Level1Room1", 1, 0, true, true},
                                           Opening{"Level1Room1", 1, 1, false, true},
                                           Opening{"Level1Room3", 3, 2, true, false},
                                           Opening{"Level1Room3", 3, 3, false, false},
                                           Opening{"TutorialLevel1", 1, 0, false, false}));

// Player: more total health at once, the current health in proportion.
TEST_F(AbilityRoomTest, APlayerPickReachesThePlayersHealth) {
    Open("Level1Room2", 2);
    PlayerHealthSystem* health = PlayerHealthSystem::Instance(*w);
    ASSERT_NE(health, nullptr);
    const float total = health->TotalHealth();
    Pick(HERO, 3);
    EXPECT_FLOAT_EQ(room->AbilityData.HealthKoef, 1.3f);
    EXPECT_FLOAT_EQ(health->TotalHealth(), total * 1.3f);
}

// Weapon: the player's weapon fires again after 0.7 of its time between shots.
TEST_F(AbilityRoomTest, AWeaponPickReachesThePlayersWeapon) {
    Open("Level1Room2", 2);
    Pick(FIGHT, 2);
    PlayerShotSystem* shot = PlayerShotSystem::Instance(*w);
    ASSERT_TRUE(shot && shot->MyWeapon);
    Weapon& weapon = *shot->MyWeapon;
    vt::Transform& target = room->Enemies.front()->GetTransform();
    const float rate = weapon.ActiveWeaponSetting().FireRate;
    ASSERT_TRUE(weapon.TryToShoot(&target, 5, false, 0, 1));
    w.Advance(rate * 0.6f);
    EXPECT_FALSE(weapon.TryToShoot(&target, 5, false, 0, 1));
    w.Advance(rate * 0.15f);
    EXPECT_TRUE(weapon.TryToShoot(&target, 5, false, 0, 1));  // 0.75 of the time between shots
}

// Enemy: a fallen enemy drops half as much money again, rounded up.
TEST_F(AbilityRoomTest, AnEnemyPickReachesWhatEnemiesDrop) {
    Open("Level1Room2", 2);
    Pick(ENEMY, 5);
    std::vector<vt::GameObject*> money;
    w->FindAllWithTag("Money", money);
    const size_t before = money.size();
    EnemyHealthSystem* enemy = room->Enemies.front()->GetComponent<EnemyHealthSystem>();
    ASSERT_NE(enemy, nullptr);
    const int32_t drops = enemy->MoneyCount();
    enemy->GetDamage(1e6f, enemy->GetTransform().Position());
    w.Frames(2);
    w->FindAllWithTag("Money", money);
    EXPECT_EQ(money.size() - before, static_cast<size_t>(std::ceil(drops * 1.5f)));
}

// Shield: the bubble around the soldier takes an enemy bullet that would have hit him.
TEST_F(AbilityRoomTest, TheShieldPickStopsAnEnemyBulletBeforeTheSoldier) {
    Open("Level1Room2", 2);
    PlayerHealthSystem* health = PlayerHealthSystem::Instance(*w);
    ASSERT_NE(health, nullptr);
    Pick(HERO, 4);
    vt::GameObject* bubble = health->_abilityShield.Get();
    ASSERT_TRUE(bubble && bubble->ActiveInHierarchy());
    AbilityShield* shield = bubble->GetComponent<AbilityShield>();
    ASSERT_NE(shield, nullptr);
    const int32_t lives = shield->_lifes;
    const float lost = health->GetLostArmorPoints(), hp = health->Health();

    const vt::GameObject* tmpl = w->GetAssets().LoadPrefab("prefabs/weapons/enemy_bullet.json");
    ASSERT_NE(tmpl, nullptr);
    const vt::Vec3 soldier = PlayerMovement::Instance(*w)->GetTransform().Position();
    vt::GameObject& bullet =
        w->System<vt::ObjectPool>().Spawn(*tmpl, soldier + vt::Vec3{0, 30, 0}, vt::Quat::Identity());
    w.Frames(1);
    bullet.GetTransform().SetPosition(soldier + vt::Vec3{0, 1, 1});  // inside the bubble, clear of the body
    w.Frames(2);
    EXPECT_FALSE(bullet.ActiveSelf());
    EXPECT_EQ(shield->_lifes, lives - 1);
    EXPECT_EQ(health->GetLostArmorPoints(), lost);
    EXPECT_EQ(health->Health(), hp);
}

// The shield taken in an earlier room is worn by this room's soldier once the room has its picks.
TEST_F(AbilityRoomTest, AShieldTakenInAnEarlierRoomIsWornAfterThisRoomsPick) {
    Open("Level1Room3", 3);
    holder->AbilityData.IsAdditionalShield = true;  // picked in the room before
    vt::GameObject* bubble = PlayerHealthSystem::Instance(*w)->_abilityShield.Get();
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->ActiveInHierarchy());
    Pick(FIGHT, 7);
    EXPECT_TRUE(bubble->ActiveInHierarchy());
}

// The pause screen lists the picks of the run, with their icons and names.
TEST_F(AbilityRoomTest, ThePauseScreenListsThePicks) {
    Open("Level1Room2", 2);
    Pick(FIGHT, 7);
    GameUI* hud = GameUI::Instance(*w);
    ASSERT_TRUE(hud && hud->_pauseScreen);
    hud->PauseButtonClick();
    const vt::Transform& list = *hud->_pauseScreen->_abilityPanel;
    ASSERT_TRUE(list.GetGameObject().ActiveSelf());
    ASSERT_EQ(list.Children().size(), 1u);
    const vt::GameObject& entry = list.Children().front()->GetGameObject();
    EXPECT_EQ(entry.GetComponent<vt::Image>()->sprite, holder->_iconCollectionFight[7]);
    EXPECT_EQ(entry.GetTransform().Children().front()->GetGameObject().GetComponent<vt::Text>()->text,
              holder->_namesCollectionFight[7]);
}

// Leaving the level after a game over (or for the hub) ends the run's picks, in memory and on disk.
TEST_F(AbilityRoomTest, TheRunsEndClearsAndSavesThePicks) {
    Open("Level1Room2", 2);
    Pick(ENEMY, 8);
    ASSERT_NE(holder->AbilityData, AbilityClass());
    GameOverScreen::SaveDataBeforeReload(*w, 0, std::nullopt);
    EXPECT_EQ(holder->AbilityData, AbilityClass());
    holder->ApplyAbility(HERO, 0);
    holder->LoadAbilities();
    EXPECT_EQ(holder->AbilityData, AbilityClass());
}

}  // namespace
}  // namespace game
