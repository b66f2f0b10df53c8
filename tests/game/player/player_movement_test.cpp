// Walking speed factors, facing the target with angle-aware smoothing, the target marker, and the
// finish arrow's distance rule and timing.

#include "game/player/player_movement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/player/player_test_world.h"
#include "platform/core/transform.h"

namespace game {
namespace {

using Health = PlayerMovement::HealthReading;
using vt::Vec3;

// ---------------------------------------------------------------- speed factors

struct SpeedCase {
    const char* name;
    GameState state;
    // No value stands for a player without a health reading; the low-health factor is then left
    // out and the room factor still applies.
    std::optional<Health> health;
    float koef;
};

class SpeedKoefRule : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedKoefRule, RoomFactorAndLowHealthFactorApplyInRegularRoomsOnly) {
    AbilityClass abilities;
    // The two factors differ so that each result tells which were applied: 1.5 is the room's
    // alone, 3 is both, and 1 is neither.
    abilities.IncreaseSpeedKoef = 1.5f;
    abilities.SpeedWhenLowHealthKoef = 2;
    EXPECT_FLOAT_EQ(PlayerMovement::SpeedKoef(GetParam().state, abilities, GetParam().health),
                    GetParam().koef);
}

// 0.3 × health below the total health holds even at full health; only a health of at least 10 / 3 of
// the total turns the low-health factor off.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedKoefRule,
    ::testing::Values(SpeedCase{"FullHealth", GameState::Default, Health{5, 5}, 3},
                      SpeedCase{"LowHealth", GameState::Default, Health{1, 5}, 3},
                      SpeedCase{"ShareReachesTotal", GameState::Default, Health{50, 15}, 1.5f},
                      SpeedCase{"ShareAboveTotal", GameState::Default, Health{60, 15}, 1.5f},
                      SpeedCase{"NoHealthReading", GameState::Default, std::nullopt, 1.5f},
                      SpeedCase{"Arena", GameState::Arena, Health{1, 5}, 1},
                      SpeedCase{"Tutorial", GameState::Tutorial, Health{1, 5}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct RoomSpeedCase {
    const char* name;
    std::optional<GameState> room;
    float expectedSpeed;  // units per second at _movementSpeed 250 and 0.02 s steps: 5 before factors
};

class RoomSpeed : public ::testing::TestWithParam<RoomSpeedCase> {};

TEST_P(RoomSpeed, VelocityIsForwardTimesStepTimesSpeedTimesTheRoomsFactor) {
    test::TestWorld w;
    // Without a room the pointer stays null and the ability is not set, so the speed must come out
    // at the plain 5.
    GameManager* room = GetParam().room ? &test_player::MakeRoom(w, *GetParam().room) : nullptr;
    test_player::Soldier s = test_player::MakeSoldier(w);
    w.Frames(1);  // the room starts from default abilities; a pick raises the speed later
    if (room) room->AbilityData.IncreaseSpeedKoef = 1.5f;
    // The input is 3 long, yet the speed expected is 5 or 7.5: its length does not scale the
    // speed, it gives the direction. In a regular room 250 × 0.02 × 1.5 makes 7.5.
    s.movement->MovePlayer({-3, 0, 0});
    EXPECT_NEAR(s.body->velocity.x, -GetParam().expectedSpeed, 1e-4f);
    EXPECT_NEAR(s.body->velocity.z, 0, 1e-4f);
    EXPECT_EQ(s.pointer->Position(), (Vec3{-3, 0, 0}));
    // Lifting the finger leaves the velocity to the body's own damping.
    s.movement->StopMoving();
    // GetSpeed returns the squared speed, so 5 reads as 25 and 7.5 as 56.25. Finding it unchanged
    // shows that StopMoving does not zero the velocity.
    EXPECT_NEAR(s.movement->GetSpeed(), GetParam().expectedSpeed * GetParam().expectedSpeed, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomSpeed,
                         ::testing::Values(RoomSpeedCase{"NoRoomController", std::nullopt, 5},
                                           RoomSpeedCase{"Regular", GameState::Default, 7.5f},
                                           RoomSpeedCase{"Arena", GameState::Arena, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cases fit one rule: the first two arguments must hold together, or the third alone is
// enough. Facing without a weapon, or a weapon without facing, lowers the gun.
TEST(PlayerMovementRules, TheGunStaysRaisedWhileFacingWithAWeaponOrOnTheWayToTheDoor) {
    EXPECT_TRUE(PlayerMovement::IdleWithGun(true, true, false));
    EXPECT_FALSE(PlayerMovement::IdleWithGun(true, false, false));
    EXPECT_FALSE(PlayerMovement::IdleWithGun(false, true, false));
    EXPECT_FALSE(PlayerMovement::IdleWithGun(false, false, false));
    EXPECT_TRUE(PlayerMovement::IdleWithGun(false, false, true));
}

// ---------------------------------------------------------------- facing

class PlayerFacing : public ::testing::Test {
protected:
    // One frame passes first so that the soldier's components have started before a test gives
    // them a target.
    void SetUp() override { w.Frames(1); }
    vt::Transform& Enemy(Vec3 at) {
        vt::GameObject& e = w.Create("Enemy");
        e.tag = "Enemy";
        e.GetTransform().SetPosition(at);
        return e.GetTransform();
    }
    float ModelHeading() const { return s.model->EulerAngles().y; }

    test::TestWorld w;
    test_player::Soldier s = test_player::MakeSoldier(w);
};

TEST_F(PlayerFacing, TheMarkerIsHiddenAtCreationAndShownAtItsScaleUnderTheTarget) {
    // The marker is hidden by a zero scale, so its own scale of {2, 1, 2} has to be remembered at
    // creation to be given back when a target appears.
    EXPECT_EQ(s.targetPointer->LocalScale(), Vec3::Zero());
    s.targetPointer->SetPosition({0, 0.05f, 0});
    s.movement->SetEnemyTarget(Enemy({4, 1, 7}));
    EXPECT_TRUE(s.movement->IsLookAtEnemy());
    EXPECT_EQ(s.targetPointer->LocalScale(), (Vec3{2, 1, 2}));
    // The marker takes x and z from the enemy and keeps its own height: the enemy stands at 1, the
    // marker stays at 0.05.
    EXPECT_EQ(s.targetPointer->Position(), (Vec3{4, 0.05f, 7}));
}

struct TurnCase {
    const char* name;
    float startHeading;
    float targetHeading;
    float angle;    // CurrentTargetAngle after the frame
    float heading;  // the model's heading after the frame
};

class PlayerTurn : public PlayerFacing, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PlayerTurn, EachFrameTurnsAShareOfTheRemainingTurnTheShorterWay) {
    const TurnCase& c = GetParam();
    s.model->SetLocalEulerAngles({0, c.startHeading, 0});
    // Heading 0 looks along z and grows towards x, so the enemy's place is sine for x and cosine
    // for z, the reverse of the usual order. Both functions need radians.
    const float a = c.targetHeading * vt::kDeg2Rad;
    s.movement->SetEnemyTarget(Enemy({10 * std::sin(a), 0, 10 * std::cos(a)}));
    w.Frames(1);
    // This is the turn as it stood before the frame's step: 90 for the first case, not the 63 left
    // after it.
    EXPECT_NEAR(s.movement->CurrentTargetAngle, c.angle, 1e-3f);
    // The headings are compared by their angular difference, because 359.999 and 0 are almost the
    // same direction but far apart as numbers.
    EXPECT_NEAR(vt::DeltaAngle(ModelHeading(), c.heading), 0, 1e-3f);
    EXPECT_NEAR(s.model->EulerAngles().x, 0, 1e-4f);
}

// A frame covers 0.3 of the remaining turn. From 350 to 10 the shorter way is 20, so the step is 6
// and gives 356. From 10 to 340 it is 30 the other way, a step of 9 down to 1, and the angle is
// still reported as positive.
INSTANTIATE_TEST_SUITE_P(Turns, PlayerTurn,
                         ::testing::Values(TurnCase{"QuarterRight", 0, 90, 90, 27},
                                           TurnCase{"AcrossNorth", 350, 10, 20, 356},
                                           TurnCase{"AcrossNorthTheOtherWay", 10, 340, 30, 1},
                                           TurnCase{"AlreadyFacing", 45, 45, 0, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerFacing, TheTurnKeepsClosingOnLaterFramesAndTheMarkerFollowsAMovingTarget) {
    vt::Transform& enemy = Enemy({10, 0, 0});
    s.movement->SetEnemyTarget(enemy);
    w.Frames(1);
    w.Frames(1);
    EXPECT_NEAR(s.movement->CurrentTargetAngle, 63, 1e-3f);
    // The share is taken from what remains, so the steps shrink: 27 in the first frame, then 0.3 ×
    // 63 = 18.9, which brings the model to 45.9.
    EXPECT_NEAR(ModelHeading(), 27 + 0.3f * 63, 1e-3f);
    enemy.SetPosition({-3, 0, 8});
    w.Frames(1);
    EXPECT_EQ(s.targetPointer->Position(), (Vec3{-3, 0, 8}));
}

TEST_F(PlayerFacing, NoTargetHidesTheMarkerAndTurnsTheModelBackOverAThirdOfASecond) {
    s.movement->SetEnemyTarget(Enemy({10, 0, 0}));
    w.Advance(1);
    // An assertion, because the rest of the test means nothing unless the model has really turned
    // away from 0.
    ASSERT_GT(ModelHeading(), 80);
    s.movement->SetNoTarget();
    EXPECT_FALSE(s.movement->IsLookAtEnemy());
    EXPECT_FALSE(s.movement->CurrentTargetObject);
    EXPECT_EQ(s.targetPointer->LocalScale(), Vec3::Zero());
    w.Advance(0.15);
    EXPECT_GT(ModelHeading(), 1);
    // Together with the 0.15 before it this makes 0.35 seconds, just past the third of a second
    // the turn back takes; at 0.15 the model was still on its way.
    w.Advance(0.2);
    EXPECT_NEAR(vt::DeltaAngle(ModelHeading(), 0), 0, 1e-3f);
    // Without a target the call is ignored: nothing turns the model again.
    s.model->SetLocalEulerAngles({0, 40, 0});
    s.movement->SetNoTarget();
    w.Advance(0.5);
    EXPECT_NEAR(ModelHeading(), 40, 1e-3f);
}

TEST_F(PlayerFacing, ANewTargetDuringTheTurnBackIsFacedAtOnce) {
    s.movement->SetEnemyTarget(Enemy({10, 0, 0}));
    w.Advance(1);
    s.movement->SetNoTarget();
    w.Frames(2);
    // The new target comes two frames into the turn back. If that were not stopped, it would pull
    // the heading towards 0 while the facing pulls it towards 90.
    s.movement->LookAtEnemy(Enemy({10, 0, 0}));
    w.Advance(0.15);  // the turn back would still be running
    EXPECT_GT(ModelHeading(), 60);
    // By now the turn back would be long over, so settling at 90 shows that it leaves nothing
    // behind that resets the heading later.
    w.Advance(1);
    EXPECT_NEAR(ModelHeading(), 90, 0.01f);
    EXPECT_TRUE(s.movement->IsLookAtEnemy());
}

TEST_F(PlayerFacing, DisabledMovingNeitherTurnsNorMovesTheBody) {
    s.movement->DisableMoving();
    // The same move is made twice, first disabled and then enabled, so the second half proves that
    // it is one that turns and moves the body. Input along negative y faces the body to 180,
    // towards negative z.
    s.movement->MovePlayer({0, -5, 0});
    EXPECT_NEAR(s.body->GetTransform().EulerAngles().y, 0, 1e-4f);
    EXPECT_EQ(s.movement->GetSpeed(), 0);
    s.movement->EnableMoving();
    s.movement->MovePlayer({0, -5, 0});
    EXPECT_NEAR(s.body->GetTransform().EulerAngles().y, 180, 1e-3f);
    EXPECT_GT(s.movement->GetSpeed(), 0);
}

// ---------------------------------------------------------------- finish arrow

struct ArrowCase {
    const char* name;
    float sqrDistance;
    bool shown;
    PlayerMovement::ArrowChange change;
};

class FinishArrowRule : public ::testing::TestWithParam<ArrowCase> {};

// The boundary belongs to the near side: at exactly 350 a hidden arrow stays hidden and a shown
// one hides. The distance stays squared, so 350 means about 18.7 units.
TEST_P(FinishArrowRule, ShowsBeyondSquaredDistance350AndHidesWithinIt) {
    EXPECT_EQ(PlayerMovement::FinishArrowChange(GetParam().sqrDistance, GetParam().shown), GetParam().change);
}

using Change = PlayerMovement::ArrowChange;
// An arrow already in the wanted state gives None, so repeated checks do not start its growing or
// shrinking again.
INSTANTIATE_TEST_SUITE_P(Cases, FinishArrowRule,
                         ::testing::Values(ArrowCase{"NearHidden", 100, false, Change::None},
                                           ArrowCase{"At350Hidden", 350, false, Change::None},
                                           ArrowCase{"Past350Hidden", 350.5f, false, Change::Show},
                                           ArrowCase{"FarShown", 1000, true, Change::None},
                                           ArrowCase{"At350Shown", 350, true, Change::Hide},
                                           ArrowCase{"NearShown", 10, true, Change::Hide}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerFacing, TheArrowStaysHiddenNearTheDoorGrowsWhenFarAndShrinksAwayOnReturn) {
    vt::Transform& door = w.Create("Door").GetTransform();
    door.SetPosition({0, 0, 18.7f});  // squared distance 349.7
    s.movement->UpdateFinishArrow(door);
    EXPECT_FALSE(s.arrow->GetGameObject().ActiveSelf());
    EXPECT_FALSE(s.movement->IsArrowShowsFinish());

    // 18.8 squared is 353.4, just over the limit, so a step of 0.1 units is enough to bring the
    // arrow up.
    door.SetPosition({0, 0, 18.8f});
    s.movement->UpdateFinishArrow(door);
    EXPECT_TRUE(s.arrow->GetGameObject().ActiveSelf());
    EXPECT_TRUE(s.movement->IsArrowShowsFinish());
    // The arrow is switched on at once but starts from almost nothing; the growth to full size is
    // over within 0.55 seconds.
    EXPECT_LT(s.arrow->LocalScale().x, 0.1f);
    w.Advance(0.55);
    EXPECT_EQ(s.arrow->LocalScale(), Vec3::One());

    door.SetPosition({3, 0, 3});
    s.movement->UpdateFinishArrow(door);
    // The squared distance is now 18. The flag drops at once, while the arrow itself is still
    // shrinking.
    EXPECT_FALSE(s.movement->IsArrowShowsFinish());
    w.Advance(0.21);
    EXPECT_EQ(s.arrow->LocalScale(), Vec3::Zero());
    // The object is switched off a little after its scale reaches zero: it is still on at 0.21
    // seconds and off by 0.27.
    EXPECT_TRUE(s.arrow->GetGameObject().ActiveSelf());
    w.Advance(0.06);
    EXPECT_FALSE(s.arrow->GetGameObject().ActiveSelf());
}

TEST_F(PlayerFacing, TheArrowCheckStartsFourSecondsAfterTheRoomIsClearedAndKeepsRunning) {
    s.movement->ShowFinishArrowWithDelay();
    EXPECT_TRUE(s.movement->GoesOnFinish());
    EXPECT_TRUE(s.movement->IsInvoking("CheckFinishArrow"));
    // Ten seconds is well past the first check at four. A call planned just once would be gone by
    // now, so finding it still pending shows that the check repeats.
    w.Advance(10);
    EXPECT_TRUE(s.movement->IsInvoking("CheckFinishArrow"));
}

}  // namespace
}  // namespace game
