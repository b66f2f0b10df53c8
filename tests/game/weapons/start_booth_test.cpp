// The start booth of the authored rooms, played from the boot scene: its stands filled 0.2 s after the
// start by room and held category, the door on the exit line, and weapons taken from the stands by
// walking up to them and tapping their buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "game/enemies/enemy_health_system.h"
#include "game/level/game_manager.h"
#include "game/player/player_health_system.h"
#include "game/player/player_movement.h"
#include "game/player/player_shot_system.h"
#include "game/props/reccuring_object.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/game_ui.h"
#include "game/weapons/change_weapon_button.h"
#include "game/weapons/start_booth.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_stand.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/camera/camera.h"
#include "platform/core/input.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/ui/text_mesh.h"
#include "support/authored_room.h"
#include "support/test_world.h"

namespace game {
namespace {

class StartBoothTest : public ::testing::Test {
protected:
    // Opens room `roomNumber` of level 1 (Level1Room2's scene unless told) carrying `weapon` (favourite
    // model `model` of its category), or nothing at all; the booth has not filled its stands yet.
    void Open(int32_t roomNumber, std::optional<WeaponType> weapon = WeaponType::Pistol, int32_t model = 0,
              const char* scene = nullptr) {
        if (!scene) scene = roomNumber == 5 ? "Level1Room5" : "Level1Room2";
        ggm = test::OpenAuthoredRoom(w, scene, 1, roomNumber, [&](GlobalGameManager& game) {
            game.CurrentWeapon = nullptr;
            if (weapon) {
                game.weaponData.favouriteWeapons[static_cast<size_t>(*weapon)] = model;
                game.CurrentWeapon = game.Templates(*weapon)[static_cast<size_t>(model)];
            }
            // The ability screen of this room was already seen, so it does not cover the booth.
            game.progressData.LastAbilityRoomNumber = roomNumber;
            if (beforeRoom) beforeRoom(game);
        });
        ASSERT_NE(ggm, nullptr);
        room = GameManager::Instance(*w);
        player = PlayerMovement::Instance(*w);
        booth = StartBooth::Instance(*w);
        shot = PlayerShotSystem::Instance(*w);
        ASSERT_TRUE(room && player && booth && shot);
    }

    // Changes the saved progress before the room opens.
    std::function<void(GlobalGameManager&)> beforeRoom;

    WeaponStand& Stand(size_t i) { return *booth->_weaponStands[i]->GetComponent<WeaponStand>(); }
    bool Shown(size_t i) { return booth->_weaponStands[i]->ActiveInHierarchy(); }
    const Weapon* Hanging(size_t i) {
        vt::GameObject* hanging = Stand(i).MyWeapon.Get();
        return hanging ? hanging->GetComponent<Weapon>() : nullptr;
    }
    std::string Label(const vt::Ref<vt::TextMesh>& text) { return text->text; }

    // Walks along the navigation mesh until the soldier stands within reach of `goal`, then stops.
    void WalkTo(vt::Vec3 goal) {
        for (int i = 0; i < 60 * 8; ++i) {
            const vt::Vec3 at = player->GetTransform().Position();
            vt::Vec3 way{goal.x - at.x, 0, goal.z - at.z};
            if (way.SqrLength() < 0.15f * 0.15f) break;
            path.clear();
            w->System<vt::NavigationSystem>().CalculatePath(at, goal, path);
            if (path.size() > 1) way = {path[1].x - at.x, 0, path[1].z - at.z};
            way = way.Normalized() * 3;
            room->ControlMovePanel({way.x, way.z, 0});
            w.Frames(1);
        }
        room->FinishControlMovePanel();
        w.Advance(0.3);  // to rest; the stand's button is up and takes taps
    }
    void WalkToStand(size_t i) {
        WalkTo(booth->_weaponStands[i]->GetTransform().Position() + vt::Vec3{0, 0, 1.3f});
    }

    // A finger's tap where the play camera shows the stand's button.
    void TapButton(size_t i) {
        const vt::Camera* camera = vt::Camera::Main(*w);
        ASSERT_NE(camera, nullptr);
        const vt::Vec3 screen = camera->WorldToScreenPoint(Stand(i)._myButton->GetTransform().Position());
        const vt::Vec2 at{screen.x, screen.y};
        w->GetInput().PushPointer({vt::PointerEvent::Kind::Down, at, 1});
        w.Frames(1);
        w->GetInput().PushPointer({vt::PointerEvent::Kind::Up, at, 1});
        w.Frames(1);
    }

    float EnemyHealth() {
        const vt::GameObject* enemy = room->Enemies.at(0).Get();
        return enemy->GetComponent<EnemyHealthSystem>()->_health;
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    GameManager* room = nullptr;
    PlayerMovement* player = nullptr;
    StartBooth* booth = nullptr;
    PlayerShotSystem* shot = nullptr;
    std::vector<vt::Vec3> path;
};

// Room 2 offers the favourite shotgun and UZI and, behind a video, the top pistol; a player carrying
// that very pistol is not offered it again.
struct SecondRoomCase {
    const char* name;
    int32_t favouritePistol;
    bool bonusShown;
};

class StartBoothSecondRoom : public StartBoothTest, public ::testing::WithParamInterface<SecondRoomCase> {};

TEST_P(StartBoothSecondRoom, FillsItsStandsAFifthOfASecondAfterTheStart) {
    const SecondRoomCase& c = GetParam();
    Open(2, WeaponType::Pistol, c.favouritePistol);
    ggm->weaponData.favouriteWeapons[1] = 4;
    w.Advance(0.1);
    EXPECT_FALSE(Stand(0).MyWeapon);
    w.Advance(0.15);
    ASSERT_TRUE(Shown(0) && Shown(1));
    ASSERT_NE(Hanging(0), nullptr);
    EXPECT_EQ(Stand(0).WeaponPrefabLink.Get(), ggm->Shotguns[4].Get());
    EXPECT_EQ(Hanging(0)->Type, WeaponType::Shotgun);
    EXPECT_EQ(Label(Stand(0)._categoryName), "Shotgun");
    EXPECT_EQ(Label(Stand(0)._weaponName), "Double Down");
    EXPECT_EQ(Label(Stand(1)._categoryName), "Sub Machine Gun");
    EXPECT_FALSE(Stand(0).IsRewardedStand());
    EXPECT_EQ(Shown(2), c.bonusShown);
    EXPECT_EQ(booth->_visualStand[2]->ActiveInHierarchy(), c.bonusShown);
    if (c.bonusShown) {
        EXPECT_TRUE(Stand(2).IsRewardedStand());
        EXPECT_EQ(Stand(2).WeaponPrefabLink.Get(), ggm->Pistols[8].Get());
        EXPECT_EQ(Label(Stand(2)._weaponName), "Basilisk");
    }
    EXPECT_TRUE(booth->_healthPrefab->ActiveInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Pistols, StartBoothSecondRoom,
                         ::testing::Values(SecondRoomCase{"OtherPistol", 2, true},
                                           SecondRoomCase{"TopPistolInHand", 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartBoothTest, TheFirstRoomShowsNoStandsAndNoPotions) {
    Open(1);
    w.Advance(0.3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(i)) << i;
        EXPECT_FALSE(booth->_visualStand[i]->ActiveInHierarchy()) << i;
    }
    EXPECT_FALSE(booth->_healthPrefab->ActiveInHierarchy());
    EXPECT_FALSE(booth->_armorPrefab->ActiveInHierarchy());
}

// The potions as the booth fills: the health potion restores 3, the armour potion half the shield
// points lost in the rooms before, rounded up (9 of the three worn parts' 3 each, 4.5 left: 3).
TEST_F(StartBoothTest, ThePotionsRestoreThreeHealthAndHalfTheLostShield) {
    beforeRoom = [](GlobalGameManager& game) {
        game.progressData.IsFirstLevel = false;  // the shield comes as the last room left it
        game.progressData.CurrentHealth = 5;
        game.progressData.CurrentShieldParts = {3, 1.5f, 0};
    };
    Open(2);
    ASSERT_FLOAT_EQ(PlayerHealthSystem::Instance(*w)->GetLostArmorPoints(), 4.5f);
    w.Advance(0.3);
    EXPECT_EQ(booth->_healthPrefab->GetComponent<ReccuringObject>()->Health(), 3);
    EXPECT_FLOAT_EQ(booth->_armorPrefab->GetComponent<ReccuringObject>()->Armor(), 3);
}

// Room 5 with a rifle: the top rifle, the owned favourite machine gun, and machine gun model 3 on video.
struct LastRoomCase {
    const char* name;
    bool ownsFirstMachine;
};

class StartBoothLastRoom : public StartBoothTest, public ::testing::WithParamInterface<LastRoomCase> {};

TEST_P(StartBoothLastRoom, OffersTheTopRifleAndTheMachineGuns) {
    Open(5, WeaponType::Rifle, 1);
    ggm->weaponData.havingMachines[0] = GetParam().ownsFirstMachine;
    w.Advance(0.3);
    ASSERT_NE(Hanging(0), nullptr);
    EXPECT_EQ(Label(Stand(0)._categoryName), "Rifle");
    EXPECT_EQ(Label(Stand(0)._weaponName), "Eagle Eye");
    EXPECT_TRUE(Stand(0).IsRewardedStand());
    EXPECT_EQ(Shown(1), GetParam().ownsFirstMachine);
    ASSERT_NE(Hanging(2), nullptr);
    EXPECT_EQ(Stand(2).WeaponPrefabLink.Get(), ggm->Machines[3].Get());
    EXPECT_EQ(Label(Stand(2)._weaponName), "Maelstrom");
    EXPECT_TRUE(Stand(2).IsRewardedStand());
}

INSTANTIATE_TEST_SUITE_P(Machines, StartBoothLastRoom,
                         ::testing::Values(LastRoomCase{"NoneOwned", false},
                                           LastRoomCase{"FirstOwned", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartBoothTest, TheDoorOpensOnTheExitLineClosesBehindAndShutsTheBoothOnThePassage) {
    Open(2);
    w.Advance(0.3);
    const vt::Transform& left = *booth->_leftDoor;
    const vt::Transform& right = *booth->_rightDoor;
    const auto yaw = [](const vt::Transform& t) {
        const float y = std::fmod(t.LocalEulerAngles().y + 360.0f, 360.0f);
        return y > 180 ? y - 360 : y;
    };
    WalkTo({0, 0, 4.4f});
    w.Advance(0.4);
    EXPECT_NEAR(yaw(left), -90, 0.5f);
    EXPECT_NEAR(yaw(right), 90, 0.5f);

    WalkTo({0, 0, 2});  // back into the booth
    w.Advance(0.4);
    EXPECT_NEAR(yaw(left), 0, 0.5f);
    EXPECT_TRUE(booth->DoorEnabled());

    vt::RecordingAudioBackend& audio =
        w->System<vt::AudioSystem>().SetBackend(std::make_unique<vt::RecordingAudioBackend>(*w));
    WalkTo({0, 0, 7});  // through, into the room
    w.Advance(0.7);
    EXPECT_EQ(std::count_if(audio.Plays().begin(), audio.Plays().end(),
                            [&](const auto& play) { return play.clip == booth->_startLevelSound->path; }),
              1);
    EXPECT_FALSE(booth->DoorEnabled());
    EXPECT_NEAR(yaw(left), 0, 0.5f);
    EXPECT_NEAR(yaw(right), 0, 0.5f);
    EXPECT_FALSE(booth->_exitArrows->ActiveInHierarchy());
    EXPECT_FALSE(booth->_healthPrefab->ActiveInHierarchy());
    EXPECT_FALSE(booth->_armorPrefab->ActiveInHierarchy());
    EXPECT_TRUE(Stand(0).IsEmpty);
    EXPECT_FLOAT_EQ(Stand(0).MyWeapon->GetTransform().LocalScale().x, 0);
    EXPECT_FALSE(Stand(0)._weaponName->GetGameObject().ActiveInHierarchy());
    booth->TryToOpenDoor();  // the door never reacts again in this room
    w.Advance(0.5);
    EXPECT_NEAR(yaw(left), 0, 0.5f);
}

// Taking the shotgun: the magazine rounds up with the ability factor, the stand takes the pistol from the
// hand and labels it, the next room will build the shotgun, and the enemies are re-scaled for it.
TEST_F(StartBoothTest, TakingAStandsWeaponSwapsItWithTheOneInHand) {
    Open(2, WeaponType::Pistol, 2);
    room->AbilityData.MagazineSizeKoef = 1.5f;
    w.Advance(0.6);  // the enemies have their health
    const float healthBefore = EnemyHealth();
    const Weapon* pistol = shot->MyWeapon.Get();
    Weapon* pistolTemplate = ggm->CurrentWeapon.Get();

    WalkToStand(0);
    ASSERT_TRUE(Stand(0).ButtonIsActive());
    const std::string damageLine = Label(Stand(0)._damageText);
    EXPECT_EQ(damageLine.rfind("Damage ", 0), 0u);
    // Standing on does not compare again; leaving and coming back does.
    Stand(0)._damageText->text.clear();
    w.Advance(0.5);
    EXPECT_EQ(Label(Stand(0)._damageText), "");
    WalkTo({-2, 0, 1.5f});
    EXPECT_FALSE(Stand(0).ButtonIsActive());
    WalkToStand(0);
    EXPECT_EQ(Label(Stand(0)._damageText), damageLine);
    TapButton(0);
    ASSERT_NE(shot->MyWeapon.Get(), pistol);
    const Weapon& shotgun = *shot->MyWeapon;
    EXPECT_EQ(shotgun.Type, WeaponType::Shotgun);
    const int32_t size = shotgun.ActiveWeaponSetting().MagazineSize;
    EXPECT_EQ(shot->CurrentMagazine(), static_cast<int32_t>(std::ceil(1.5f * static_cast<float>(size))));
    EXPECT_EQ(ggm->CurrentWeapon.Get(), ggm->Shotguns[0].Get());
    EXPECT_EQ(ggm->progressData.CurrentWeaponType, 2);

    // The stand now holds the pistol from the hand, built from a template that outlives the room.
    EXPECT_EQ(Stand(0).MyWeapon.Get(), &pistol->GetGameObject());
    EXPECT_EQ(Stand(0).WeaponPrefabLink.Get(), pistolTemplate);
    EXPECT_EQ(Label(Stand(0)._categoryName), "Pistol");
    EXPECT_EQ(Label(Stand(0)._weaponName), "Jackal");
    EXPECT_FALSE(Stand(0).IsEmpty);
    EXPECT_NE(EnemyHealth(), healthBefore);

    // Taking the pistol back makes it the next room's weapon again.
    WalkTo({-2, 0, 0});
    WalkToStand(0);
    TapButton(0);
    EXPECT_EQ(shot->MyWeapon->Type, WeaponType::Pistol);
    EXPECT_EQ(ggm->CurrentWeapon.Get(), pistolTemplate);
}

// Swapping at stand A and then at stand B: B receives the weapon taken from A, and A keeps the one it got
// first; without a weapon at the start, A's weapon flies back onto A from the hand instead.
struct TwoStandsCase {
    const char* name;
    bool armed;
};

class StartBoothTwoStands : public StartBoothTest, public ::testing::WithParamInterface<TwoStandsCase> {};

TEST_P(StartBoothTwoStands, TheSecondSwapPassesTheFirstStandsWeaponOn) {
    const bool armed = GetParam().armed;
    Open(2, armed ? std::optional(WeaponType::Pistol) : std::nullopt);
    w.Advance(0.6);
    vt::GameObject* startWeapon = shot->WeaponObject();
    WalkToStand(0);
    EXPECT_TRUE(Stand(0).ButtonIsActive());
    // Without a weapon in hand the button comes up with no comparison.
    EXPECT_EQ(Label(Stand(0)._damageText).empty(), !armed);
    TapButton(0);
    ASSERT_EQ(shot->MyWeapon->Type, WeaponType::Shotgun);
    vt::GameObject* shotgunInHand = shot->WeaponObject();
    EXPECT_EQ(Stand(0).IsEmpty, !armed);

    WalkTo({-1, 0, 0});
    WalkToStand(1);
    TapButton(1);
    ASSERT_EQ(shot->MyWeapon->Type, WeaponType::Semi);
    EXPECT_EQ(Stand(1).MyWeapon.Get(), shotgunInHand);
    EXPECT_EQ(Stand(1).WeaponPrefabLink.Get(), ggm->Shotguns[0].Get());
    EXPECT_EQ(Label(Stand(1)._categoryName), "Shotgun");
    EXPECT_FALSE(Stand(0).IsEmpty);
    if (armed) {
        EXPECT_EQ(Stand(0).MyWeapon.Get(), startWeapon);
    } else {
        w.Advance(0.35);  // flown back onto its rack
        EXPECT_EQ(Stand(0).WeaponPrefabLink.Get(), ggm->Shotguns[0].Get());
        EXPECT_FLOAT_EQ(Stand(0).MyWeapon->GetTransform().LocalScale().x, 1);
        EXPECT_LT(Stand(0).MyWeapon->GetTransform().LocalPosition().Length(), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, StartBoothTwoStands,
                         ::testing::Values(TwoStandsCase{"Armed", true}, TwoStandsCase{"Unarmed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A rewarded stand keeps its weapon until a video pays out; until the ads are in, the player is told.
TEST_F(StartBoothTest, ARewardedStandTellsThatNoVideoIsReady) {
    Open(2);
    w.Advance(0.6);
    GameUI* hud = GameUI::Instance(*w);
    ASSERT_TRUE(hud && hud->_adNotReadyPanel);
    const vt::Vec3 parked = hud->_adNotReadyPanel->LocalPosition();
    const Weapon* inHand = shot->MyWeapon.Get();
    WalkToStand(2);
    TapButton(2);
    w.Advance(0.5);
    EXPECT_EQ(shot->MyWeapon.Get(), inHand);
    EXPECT_FALSE(Stand(2).IsEmpty);
    EXPECT_NE(hud->_adNotReadyPanel->LocalPosition(), parked);

    Stand(2).GetRewardedWeapon();  // what the video's payout calls
    EXPECT_EQ(shot->MyWeapon->Type, WeaponType::Pistol);
    EXPECT_EQ(ggm->CurrentWeapon.Get(), ggm->Pistols[8].Get());
    EXPECT_FALSE(Stand(2).IsRewardedStand());
}

// Stands standing in a room hang the weapon their layout names from the start, some behind a video.
struct RoomStandCase {
    const char* scene;
    WeaponType type;
    int32_t model;
    const char* category;
    const char* name;
    bool rewarded;
};

class RoomStands : public StartBoothTest, public ::testing::WithParamInterface<RoomStandCase> {};

TEST_P(RoomStands, HangTheirWeaponFromTheStart) {
    const RoomStandCase& c = GetParam();
    Open(3, WeaponType::Pistol, 0, c.scene);
    w.Frames(1);
    vt::GameObject* object = w->Find("WeaponStand1");
    ASSERT_NE(object, nullptr);
    const WeaponStand& stand = *object->GetComponent<WeaponStand>();
    EXPECT_EQ(stand.WeaponPrefabLink.Get(), ggm->Templates(c.type)[static_cast<size_t>(c.model)].Get());
    EXPECT_EQ(stand.IsRewardedStand(), c.rewarded);
    EXPECT_EQ(stand._categoryName->text, c.category);
    EXPECT_EQ(stand._weaponName->text, c.name);
    w.Advance(0.3);  // the booth's closing has nothing to do with it
    booth->CloseDoor();
    EXPECT_FALSE(stand.IsEmpty);
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, RoomStands,
    ::testing::Values(RoomStandCase{"Level1Room2", WeaponType::Auto, 1, "Assault Rifle", "Striker", false},
                      RoomStandCase{"Level1Room3", WeaponType::Rifle, 2, "Rifle", "Falcon", true}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace game
