// The heads-up display with the code-built soldier of the shooting tests: what the shooting and
// movement systems show on it, and the double-tap reload through the authored reload area.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player_health_system_scene.h"
#include "game/player/player_movement.h"
#include "game/player/player_trigger_system.h"
#include "game/player/shot_scene_test_world.h"
#include "game/ui/level/game_ui.h"
#include "game/ui/level/hud_scene.h"
#include "platform/camera/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {
namespace {

using test_hud::ExpectAt;
using vt::Vec3;

// Runs the shooting and movement systems of a code-built soldier against the authored display and
// reads the result from the display's texts, colours and panel positions. The constructor names
// the test gun and adds the display first, and each test then calls StartRoom before it fires,
// taps or shows a weapon. From there the soldier is steered with Face, FireDownTo and SetNoTarget,
// while Tap goes through the pointer input like a finger. The derived fixtures add tables of tap
// timings and weapon pictures; the hit test at the end uses the health scene instead.
class GameUIPlayerTest : public test_player::ShotSceneTest {
protected:
    GameUIPlayerTest() {
        setting.WeaponName = "Test gun";
        hud = test_hud::AddHud(w);
        ui = hud.ui;
    }

    // Down and up on the reload area (over the magazine counter) of the 1080 x 1920 screen.
    void Tap(float holdSeconds) {
        // The area's position counts from the middle of the canvas, while the pointer wants pixels
        // from the corner. At 1080 x 1920 one canvas unit is one pixel, so adding half the screen
        // is enough: an area at (-300, -700) would be pressed at (240, 260).
        const vt::Transform& area = ui->_magazinePanel->GetGameObject().Find("ReloadArea")->GetTransform();
        const Vec3 at = area.Position();
        const vt::Vec2 screen{540 + at.x, 960 + at.y};
        w->GetInput().PushPointer({vt::PointerEvent::Kind::Down, screen});
        // The time played between down and up is the length of the press. The single frame after
        // the up lets the release be handled before the caller looks at the result.
        w.Advance(holdSeconds);
        w->GetInput().PushPointer({vt::PointerEvent::Kind::Up, screen});
        w.Frames(1);
    }

    test_hud::Hud hud;
    GameUI* ui = nullptr;
};

TEST_F(GameUIPlayerTest, TheMagazineCounterFollowsShotsAndReloads) {
    StartRoom();
    EXPECT_EQ(ui->_magazineCounter->text, "8/8");
    EXPECT_EQ(ui->_weaponPanelName->text, "Test gun");
    w.Advance(1.05);
    ExpectAt(*ui->_weaponPanel, hud.WeaponShown());
    ExpectAt(*ui->_magazinePanel, hud.MagazineShown());
    Face(nearEnemy);
    // The magazine holds 8, so this takes three shots; the left number falls while the right one
    // keeps the magazine size.
    FireDownTo(5);
    EXPECT_EQ(ui->_magazineCounter->text, "5/8");
    FireDownTo(0);
    EXPECT_TRUE(ui->_reloadingPanel->GetGameObject().ActiveSelf());
    // The last shot starts the reload by itself. From then on the counter shows the seconds left,
    // not rounds, and the 1.15 s played next outlast the 1.0 s reload, so the full count is back.
    EXPECT_EQ(ui->_magazineCounter->text, "1.0");
    w.Advance(1.15);
    EXPECT_EQ(ui->_magazineCounter->text, "8/8");
}

TEST_F(GameUIPlayerTest, WalkingOutOfTheStartAreaTakesTheWeaponPanelAway) {
    PlayerTriggerSystem& triggers = shot->GetGameObject().AddComponent<PlayerTriggerSystem>();
    StartRoom();
    w.Advance(1.05);
    ExpectAt(*ui->_weaponPanel, hud.WeaponShown());
    // The start area's exit line left behind the soldier.
    vt::GameObject& line = w.Create("ExitOnStart");
    line.tag = "ExitOnStart";
    line.GetTransform().SetPosition({0, 0, -1});
    vt::Collider& exit = line.AddComponent<vt::BoxCollider>();
    // The exit is reported by hand instead of walking the soldier across the line. The tag set
    // above is what marks the collider as the start area's exit.
    static_cast<vt::Component&>(triggers).OnTriggerExit(exit);
    w.Advance(0.55);
    ExpectAt(*ui->_weaponPanel, hud.weaponParked);
}

TEST_F(GameUIPlayerTest, TheAccuracyCircleFollowsTheTargetWhileOneIsFaced) {
    vt::GameObject& eye = w.Create("Camera");
    eye.tag = "MainCamera";
    eye.GetTransform().SetPosition({1, 0, 0});  // looking along +z, right of the enemy
    eye.AddComponent<vt::Camera>();
    StartRoom();
    Face(nearEnemy);
    // Facing an enemy makes the circle opaque at once, but its place and size come with the frames
    // that follow, so these are read two frames later.
    EXPECT_FLOAT_EQ(ui->_accuracyCircleImage->color.a, 1);
    w.Frames(2);
    EXPECT_LT(ui->_accuracyCircle->LocalPosition().x, -1);
    // The scale grows in a straight line with the accuracy value: 0 gives 0.0775, 0.5 gives 0.2225
    // and 1 gives 0.3675.
    EXPECT_NEAR(ui->_accuracyCircle->LocalScale().x, accuracy->CurrentAccuracy() * 0.29f + 0.0775f, 1e-5f);
    soldier.movement->SetNoTarget();
    EXPECT_FLOAT_EQ(ui->_accuracyCircleImage->color.a, 0);
}

struct Taps {
    const char* name;
    std::vector<std::pair<float, float>> presses;  // how long each press lasts, then the pause after it
    bool reloads;
};

class GameUIDoubleTapTest : public GameUIPlayerTest, public ::testing::WithParamInterface<Taps> {};

TEST_P(GameUIDoubleTapTest, TwoShortTapsWithinTwoSecondsReload) {
    StartRoom();
    w.Advance(2.5);  // the magazine panel is in, and the game is past its first two seconds
    Face(nearEnemy);
    // Six of eight rounds leave something to reload without emptying the magazine, which would
    // start a reload with no tap at all.
    FireDownTo(6);
    // The target is dropped so that the soldier does not go on firing while the taps are played,
    // and the assertion below makes sure that no reload is under way before the first one.
    soldier.movement->SetNoTarget();
    ASSERT_EQ(shot->MyState, ShotSystemState::Shooting);
    for (auto [hold, pause] : GetParam().presses) {
        Tap(hold);
        w.Advance(pause);
    }
    // The comparison works both ways: a case marked false fails if a reload did start.
    EXPECT_EQ(shot->MyState == ShotSystemState::Reloading, GetParam().reloads);
}

// A press held for 2.1 s does not count as a tap, whether it comes first or second. In the last
// case both presses are short, but the second begins about 2.1 s after the first began, which is
// outside the two seconds.
INSTANTIATE_TEST_SUITE_P(Presses, GameUIDoubleTapTest,
                         ::testing::Values(Taps{"TwoShortTaps", {{0.1f, 0.4f}, {0.1f, 0}}, true},
                                           Taps{"OneShortTap", {{0.1f, 0}}, false},
                                           Taps{"OneLongPress", {{2.1f, 0}}, false},
                                           Taps{"ShortThenLong", {{0.1f, 0.2f}, {2.1f, 0}}, false},
                                           Taps{"LongThenShort", {{2.1f, 0.2f}, {0.1f, 0}}, false},
                                           Taps{"TwoShortTapsTooFarApart", {{0.1f, 2}, {0.1f, 0}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Picture {
    const char* name;
    WeaponType type;
    size_t collectionSize;
    int32_t number;
    int picture;  // entry of the collection shown, or -1 for the authored picture
};

class GameUIWeaponPanelTest : public GameUIPlayerTest, public ::testing::WithParamInterface<Picture> {};

// A weapon's number counts from 1, so number 3 shows entry 2 of the collection. Number 0, a number
// past the end, an empty collection and a category without one must leave the authored picture in
// place.
TEST_P(GameUIWeaponPanelTest, ShowsTheModelsPictureWhenItsCategoryHasOne) {
    const Picture& c = GetParam();
    StartRoom();
    const vt::Sprite* authored = ui->_weaponPanelImage->sprite.Get();
    std::vector<vt::Ref<vt::Sprite>> pictures;
    // Three ordinary interface images stand in for weapon pictures; they need only differ from
    // each other and from the authored one. The resize then keeps three or none, as the case asks.
    for (const char* file : {"pause", "button", "panel"})
        pictures.emplace_back(w->GetAssets().Load<vt::Sprite>(std::string("sprites/ui/") + file + ".png"));
    pictures.resize(c.collectionSize);
    // Only the rifle collection is filled, so the shotgun case finds nothing for its own category
    // even though pictures exist.
    game->RifleSpriteCollection = pictures;
    Weapon& gun = MakeGun("Shown", c.type);
    setting.Number = c.number;
    setting.WeaponName = "Shown gun";
    // The panel is sent away first. Otherwise it would still be in from the room's start, and the
    // last check would pass even if ShowWeaponPanel moved nothing.
    ui->HideWeaponPanel();
    w.Advance(0.55);
    ui->ShowWeaponPanel(gun);
    EXPECT_EQ(ui->_weaponPanelImage->sprite.Get(), c.picture < 0 ? authored : pictures[c.picture].Get());
    EXPECT_EQ(ui->_weaponPanelName->text, "Shown gun");
    w.Advance(1.05);
    ExpectAt(*ui->_weaponPanel, hud.WeaponShown());
}

INSTANTIATE_TEST_SUITE_P(Weapons, GameUIWeaponPanelTest,
                         ::testing::Values(Picture{"ThirdRifle", WeaponType::Rifle, 3, 3, 2},
                                           Picture{"EmptyCollection", WeaponType::Rifle, 0, 1, -1},
                                           Picture{"ModelPastTheCollection", WeaponType::Rifle, 3, 4, -1},
                                           Picture{"ModelZero", WeaponType::Rifle, 3, 0, -1},
                                           Picture{"OtherCategoryEmpty", WeaponType::Shotgun, 3, 1, -1},
                                           Picture{"UnknownCategory", static_cast<WeaponType>(7), 3, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bullet on the shield flashes the shield image, one on a soldier without a shield the health image.
class GameUIHitTest : public test_support::PlayerHealthScene, public ::testing::WithParamInterface<bool> {};

TEST_P(GameUIHitTest, ABulletFlashesTheImageOfWhatItHit) {
    const bool shielded = GetParam();
    MakeRoom();
    // Five ones store a shield and five zeros a soldier without one. This comes before Begin,
    // which hands back the player that is hit.
    StoreShield(shielded ? std::vector<float>{1, 1, 1, 1, 1} : std::vector<float>{0, 0, 0, 0, 0});
    GameUI* ui = test_hud::AddHud(w).ui;
    ASSERT_NE(ui, nullptr);
    PlayerHealthSystem& player = Begin();
    player.GetDamageFromBullet({0, 1, 3}, 0.5f);
    w.Advance(0.2);
    // A flash peaks at alpha 0.7 about 0.2 s after the hit. Both images are read, so a hit that
    // flashed the wrong one, or both, fails.
    EXPECT_NEAR(ui->_shieldDamage->color.a, shielded ? 0.7f : 0, 0.06f);
    EXPECT_NEAR(ui->_healthDamage->color.a, shielded ? 0 : 0.7f, 0.06f);
}

INSTANTIATE_TEST_SUITE_P(Hits, GameUIHitTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Shield" : "Health"; });

}  // namespace
}  // namespace game
