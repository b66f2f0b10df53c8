// The guided first lesson in its authored scene, opened from the boot scene as a new player meets it:
// each step moves on through the player's own action (a finger on the joystick, walking into a bandit,
// the stand's button, kills by the soldier's own shots, a double tap on the magazine, a first-aid kit
// walked over), showing its hint, and the closing panel's button leaves for the first tutorial level.

#include <gtest/gtest.h>

#include <optional>

#include "game/enemies/enemy_health_system.h"
#include "game/enemies/enemy_shot_system.h"
#include "game/level/finish_door.h"
#include "game/level/game_manager.h"
#include "game/player/player_movement.h"
#include "game/player/player_shot_system.h"
#include "game/player/ui_control_script.h"
#include "game/props/reccuring_object.h"
#include "game/state/global_game_manager.h"
#include "game/state/progress_data_class.h"
#include "game/tutorial/tutorial.h"
#include "game/tutorial/tutorial_door.h"
#include "game/tutorial/tutorial_finish.h"
#include "game/ui/level/game_ui.h"
#include "game/weapons/change_weapon_button.h"
#include "game/weapons/weapon.h"
#include "game/weapons/weapon_stand.h"
#include "platform/animation/animator.h"
#include "platform/camera/camera.h"
#include "platform/core/input.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/services/analytics.h"
#include "platform/services/recording_analytics.h"
#include "platform/storage/save_file_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text_mesh.h"
#include "support/authored_room.h"
#include "support/test_world.h"

namespace game {
namespace {

using Step = TutorialState;

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        w->AddSystem(analytics.MakeSystem());
        ggm = test::OpenAuthoredRoom(w, "Tutorial", 0, 1, [](GlobalGameManager& game) {
            game.progressData.Tutorial = false;
            game.progressData.CurrentWeaponType = 4;
        });
        ASSERT_NE(ggm, nullptr);
        room = GameManager::Instance(*w);
        player = PlayerMovement::Instance(*w);
        tutorial = Tutorial::Instance(*w);
        ASSERT_TRUE(room && player && tutorial);
        ASSERT_EQ(room->State, GameState::Tutorial);
        w.Advance(0.6);  // the room has taken its enemies
    }

    // The tutorial steps the metrics service was told of, in order.
    std::vector<std::string> StepsReported() const {
        std::vector<std::string> steps;
        for (const vt::AnalyticsCall& c : analytics.Calls())
            if (c.service == "metrics" && c.operation == "text" && c.name == "tutorial")
                steps.push_back(std::get<std::string>(c.fields.at(0).second));
        return steps;
    }

    // The hint of `step` is the one on screen: active at its full size, every other one shrunk away.
    void ExpectHint(Step step) {
        w.Advance(0.35);  // the swap's motions
        for (size_t i = 0; i < tutorial->_tutorialHints.size(); ++i) {
            const vt::GameObject& hint = *tutorial->_tutorialHints[i];
            const bool shown = i == static_cast<size_t>(step);
            EXPECT_EQ(hint.ActiveSelf() && hint.GetTransform().LocalScale().x > 0.99f, shown) << "hint " << i;
            if (!shown) {
                EXPECT_LT(hint.GetTransform().LocalScale().x, 0.01f) << "hint " << i;
            }
        }
    }

    // A finger down and up at a screen point (pixels of the 1080 x 1920 screen, origin bottom left).
    void Tap(vt::Vec2 at, double hold = 1.0 / 60) {
        w->GetInput().PushPointer({vt::PointerEvent::Kind::Down, at, 1});
        w.Advance(hold);
        w->GetInput().PushPointer({vt::PointerEvent::Kind::Up, at, 1});
        w.Frames(1);
    }
    static vt::Vec2 OnCanvas(const vt::Transform& t) { return {540 + t.Position().x, 960 + t.Position().y}; }
    void TapReloadArea() {
        const vt::GameObject* area = GameUI::Instance(*w)->_magazinePanel->GetGameObject().Find("ReloadArea");
        ASSERT_NE(area, nullptr);
        Tap(OnCanvas(area->GetTransform()));
    }
    void TapInScene(vt::Vec3 point) {
        const vt::Vec3 screen = vt::Camera::Main(*w)->WorldToScreenPoint(point);
        Tap({screen.x, screen.y});
    }

    // One frame of walking toward `goal` along the navigation mesh, as the joystick's offset steers it.
    void Steer(vt::Vec3 goal) {
        const vt::Vec3 at = player->GetTransform().Position();
        path.clear();
        w->System<vt::NavigationSystem>().CalculatePath(at, goal, path);
        const vt::Vec3 next = path.size() > 1 ? path[1] : goal;
        vt::Vec3 way{next.x - at.x, 0, next.z - at.z};
        if (way.SqrLength() > 1e-6f) way = way.Normalized() * 3;
        room->ControlMovePanel({way.x, way.z, 0});
        w.Frames(1);
    }
    // Walks toward `goal` until `done` holds or the time runs out; then stands still.
    bool WalkUntil(vt::Vec3 goal, const std::function<bool()>& done, double seconds = 20) {
        for (double t = 0; t < seconds && !done(); t += test::TestWorld::kFrame) Steer(goal);
        room->FinishControlMovePanel();
        w.Frames(1);
        return done();
    }
    // Walks toward the nearest living enemy, standing while the soldier faces one, until `done` holds.
    bool FightUntil(const std::function<bool()>& done, double seconds = 60) {
        for (double t = 0; t < seconds && !done(); t += test::TestWorld::kFrame) {
            const std::optional<vt::Vec3> enemy = NearestLivingEnemy();
            if (!enemy || player->IsLookAtEnemy()) {
                room->FinishControlMovePanel();
                w.Frames(1);
            } else {
                Steer(*enemy);
            }
        }
        return done();
    }
    std::optional<vt::Vec3> NearestLivingEnemy() const {
        const vt::Vec3 at = player->GetTransform().Position();
        std::optional<vt::Vec3> best;
        for (const vt::Ref<vt::GameObject>& enemy : room->Enemies) {
            const auto* health = enemy ? enemy->GetComponent<EnemyHealthSystem>() : nullptr;
            if (!health || !health->IsAlive()) continue;
            const vt::Vec3 p = enemy->GetTransform().Position();
            if (!best || (p - at).SqrLength() < (*best - at).SqrLength()) best = p;
        }
        return best;
    }

    bool DoorOpen(size_t i) const {
        const TutorialDoor& door = *tutorial->_doors.at(i);
        for (const vt::Ref<vt::Animator>& leaf : door._doors)
            if (!leaf->Enabled()) return false;
        return door._light->ActiveSelf();
    }
    bool StepIs(Step step) const { return tutorial->TutorialState == step; }
    std::function<bool()> Reached(Step step) const {
        return [this, step] { return StepIs(step); };
    }
    WeaponStand& Stand() const { return *tutorial->_weaponStand; }

    ProgressDataClass SavedProgress() {
        ProgressDataClass record;
        vt::SaveFileStore(w.data.Path()).Load("ProgressData", [&](const nlohmann::json& j) {
            record = ProgressDataClass::FromJson(j);
        });
        return record;
    }

    test::TestWorld w;
    vt::RecordingAnalytics analytics;
    GlobalGameManager* ggm = nullptr;
    GameManager* room = nullptr;
    PlayerMovement* player = nullptr;
    Tutorial* tutorial = nullptr;
    std::vector<vt::Vec3> path;
};

// The eight steps played in order, each through its own trigger; the lesson ends on the closing panel,
// whose button marks the lesson done, hands the first pistol and loads tutorial level 1 a second later.
TEST_F(TutorialTest, EachStepMovesOnThroughThePlayersOwnAction) {
    ExpectHint(Step::Move);
    EXPECT_TRUE(UIControlScript::Instance(*w)->TutorialFinger->ActiveSelf());
    EXPECT_FALSE(DoorOpen(0));
    EXPECT_FALSE(DoorOpen(1));

    // Move: a finger on the joystick; lifting it hides the finger, and a second touch changes nothing.
    Tap({540, 300});
    EXPECT_TRUE(StepIs(Step::Melee));
    EXPECT_FALSE(UIControlScript::Instance(*w)->TutorialFinger->ActiveSelf());
    Tap({540, 300});
    EXPECT_TRUE(StepIs(Step::Melee));
    ExpectHint(Step::Melee);

    // Melee: walking into the first bandit stabs it, once, and that one stab fells it.
    vt::GameObject& first = *room->enemiesOnLevel.at(0);
    ASSERT_TRUE(WalkUntil(first.GetTransform().Position(), Reached(Step::GetWeapon)));
    ExpectHint(Step::GetWeapon);
    w.Advance(1.5);
    EXPECT_FALSE(first.GetComponent<EnemyHealthSystem>()->IsAlive());
    EXPECT_EQ(room->EnemyCount(), 4);
    EXPECT_TRUE(StepIs(Step::GetWeapon));
    // The shut door holds the soldier back.
    const vt::Vec3 doorway = tutorial->_doors[0]->GetTransform().Position();
    WalkUntil(
        doorway + vt::Vec3{0, 0, 3}, [] { return false; }, 4);
    EXPECT_LT(player->GetTransform().Position().z, doorway.z);

    // GetWeapon: the stand's button; the first door opens and its leaves slide out of the way.
    const vt::Vec3 leaf = tutorial->_doors[0]->_doors[0]->GetTransform().LocalPosition();
    ASSERT_TRUE(WalkUntil(Stand().GetTransform().Position() + vt::Vec3{0, 0, 1.3f},
                          [&] { return Stand().ButtonIsActive(); }));
    w.Advance(0.3);
    TapInScene(Stand()._myButton->GetTransform().Position());
    EXPECT_TRUE(StepIs(Step::Shoot));
    ASSERT_NE(PlayerShotSystem::Instance(*w)->MyWeapon, nullptr);
    EXPECT_TRUE(DoorOpen(0));
    EXPECT_FALSE(DoorOpen(1));
    ExpectHint(Step::Shoot);
    w.Advance(1);
    EXPECT_NEAR(tutorial->_doors[0]->_doors[0]->GetTransform().LocalPosition().x, leaf.x - 1.55f, 1e-3f);

    // Shoot: the soldier's own shots fell the bandit behind the first door, the second kill.
    ASSERT_TRUE(FightUntil(Reached(Step::Reload))) << room->EnemyCount() << " enemies left";
    EXPECT_EQ(room->EnemyCount(), 3);
    EXPECT_TRUE(tutorial->_reloadFinger->ActiveSelf());
    EXPECT_TRUE(tutorial->_reloadOutline->ActiveSelf());
    ExpectHint(Step::Reload);

    // Reload: a double tap on the magazine hides the finger and the outline and opens the second door.
    TapReloadArea();
    TapReloadArea();
    EXPECT_TRUE(StepIs(Step::Health));
    EXPECT_FALSE(tutorial->_reloadFinger->ActiveSelf());
    EXPECT_FALSE(tutorial->_reloadOutline->ActiveSelf());
    EXPECT_TRUE(DoorOpen(1));
    ExpectHint(Step::Health);

    // Health: the first-aid kit behind the second door, worth 5.
    ReccuringObject& kit = *tutorial->_healthObject;
    EXPECT_EQ(kit.Health(), Tutorial::PICKUP_HEALTH);
    EXPECT_EQ(tutorial->_armorObject->Armor(), Tutorial::PICKUP_ARMOR);
    ASSERT_TRUE(WalkUntil(kit.GetTransform().Position(), Reached(Step::ShootThree)));
    ExpectHint(Step::ShootThree);

    // ShootThree: the last three bandits; the room is clear.
    ASSERT_TRUE(FightUntil(Reached(Step::Finish))) << room->EnemyCount() << " enemies left";
    EXPECT_EQ(room->EnemyCount(), 0);
    ExpectHint(Step::Finish);

    // Finish: through the door the closing panel slides in.
    TutorialFinish& finish = *tutorial->_finish;
    EXPECT_FALSE(finish._background->Enabled());
    const vt::Vec3 exit = FinishDoor::Instance(*w)->_finishCollider->GetTransform().Position();
    ASSERT_TRUE(WalkUntil(
        exit, [&] { return finish._background->Enabled(); }, 30));
    w.Advance(1);
    EXPECT_NEAR(finish._background->color.a, 1, 0.01f);
    EXPECT_TRUE(StepIs(Step::Finish));

    // The button: the lesson is done and saved with the first pistol, and tutorial level 1 follows.
    Tap(OnCanvas(*finish._nextButton));
    EXPECT_EQ(w->ActiveSceneName(), "Tutorial");
    const ProgressDataClass saved = SavedProgress();
    EXPECT_TRUE(saved.Tutorial);
    EXPECT_EQ(saved.CurrentWeaponType, 1);
    EXPECT_EQ(ggm->CurrentWeapon.Get(), ggm->Pistols.at(0).Get());
    w.Advance(1.1);
    EXPECT_EQ(w->ActiveSceneName(), "TutorialLevel1");
    // Each step left was reported by its analytics name, the door at the end as the last.
    EXPECT_EQ(StepsReported(),
              (std::vector<std::string>{"tutorial_1_move_player", "tutorial_2_melee",
                                        "tutorial_3_take_weapon", "tutorial_4_shoot", "tutorial_5_reload",
                                        "tutorial_6_health", "tutorial_7_defeat", "tutorial_8_exit"}));
}

// A melee attack before the first touch moves the lesson from Move; the touch then moves it on again.
TEST_F(TutorialTest, AMeleeAttackBeforeTheFirstTouchMovesOnFromMove) {
    vt::GameObject& first = *room->enemiesOnLevel.at(0);
    ASSERT_TRUE(WalkUntil(first.GetTransform().Position(), Reached(Step::Melee)));
    Tap({540, 300});
    EXPECT_TRUE(StepIs(Step::GetWeapon));
    ExpectHint(Step::GetWeapon);
}

// The double tap on the magazine moves the lesson on only in the reload step.
struct DoubleTapCase {
    Step at, after;
};

class TutorialDoubleTapTest : public TutorialTest, public ::testing::WithParamInterface<DoubleTapCase> {};

TEST_P(TutorialDoubleTapTest, MovesOnOnlyInTheReloadStep) {
    GameUI::Instance(*w)->ShowMagazinePanel();
    w.Advance(1);
    tutorial->TutorialState = GetParam().at;
    TapReloadArea();
    TapReloadArea();
    EXPECT_EQ(static_cast<int>(tutorial->TutorialState), static_cast<int>(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialDoubleTapTest,
                         ::testing::Values(DoubleTapCase{Step::Shoot, Step::Shoot},
                                           DoubleTapCase{Step::Reload, Step::Health},
                                           DoubleTapCase{Step::Health, Step::Health}));

// Nothing moves the lesson past its last step.
TEST_F(TutorialTest, TriggersAfterFinishChangeNothing) {
    tutorial->TutorialState = Step::Finish;
    Tap({540, 300});
    for (int i = 0; i < 3; ++i) tutorial->GoToNextState();
    room->SetEnemyCount(room->EnemyCount() - 2);
    EXPECT_TRUE(StepIs(Step::Finish));
    EXPECT_FALSE(DoorOpen(0));
    EXPECT_FALSE(DoorOpen(1));
    ExpectHint(Step::Move);  // no hint swapped either
}

// The lesson's stand offers the first assault rifle under its own labels.
TEST_F(TutorialTest, TheStandOffersTheFirstAssaultRifle) {
    EXPECT_EQ(Stand().WeaponPrefabLink.Get(), ggm->Autos.at(0).Get());
    EXPECT_FALSE(Stand().IsEmpty);
    EXPECT_FALSE(Stand().IsRewardedStand());
    EXPECT_EQ(Stand()._categoryName->text, "Assault Rifle");
    EXPECT_EQ(Stand()._weaponName->text, "AK74U");
}

// The lesson's bandits are armed by hand, the tutorial's way: with the pistol their settings name.
TEST_F(TutorialTest, TheBanditsCarryThePistolTheirSettingsName) {
    ASSERT_FALSE(room->Enemies.empty());
    for (const vt::Ref<vt::GameObject>& enemy : room->Enemies) {
        const auto* shot = enemy ? enemy->GetComponent<EnemyShotSystem>() : nullptr;
        ASSERT_TRUE(shot && shot->MyWeapon) << (enemy ? enemy->name : "gone");
        EXPECT_EQ(shot->MyWeapon->Type, WeaponType::Pistol);
        EXPECT_EQ(shot->MyWeapon->WeaponNumber, ggm->Pistols.at(0)->WeaponNumber);
    }
}

// Each advance from a fresh lesson put at a step: whether it opens the next locked door (always the
// first here, since none was opened before) and whether the reload finger is up afterwards.
struct AdvanceCase {
    Step from;
    bool opensDoor, finger;
};

class TutorialAdvanceTest : public TutorialTest, public ::testing::WithParamInterface<AdvanceCase> {};

TEST_P(TutorialAdvanceTest, OpensTheDoorOfItsStepAndSwapsTheHint) {
    const AdvanceCase c = GetParam();
    tutorial->TutorialState = c.from;
    tutorial->GoToNextState();
    EXPECT_EQ(static_cast<int>(tutorial->TutorialState), static_cast<int>(c.from) + 1);
    EXPECT_EQ(DoorOpen(0), c.opensDoor);
    EXPECT_FALSE(DoorOpen(1));
    EXPECT_EQ(tutorial->_reloadFinger->ActiveSelf(), c.finger);
    EXPECT_EQ(tutorial->_reloadOutline->ActiveSelf(), c.finger);
    // The step's hint shrinks away and the next one comes up at its full size.
    w.Advance(0.35);
    const vt::GameObject& left = *tutorial->_tutorialHints.at(static_cast<size_t>(c.from));
    const vt::GameObject& next = *tutorial->_tutorialHints.at(static_cast<size_t>(c.from) + 1);
    EXPECT_LT(left.GetTransform().LocalScale().x, 0.01f);
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_NEAR(next.GetTransform().LocalScale().x, 1, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialAdvanceTest,
    ::testing::Values(AdvanceCase{Step::Move, false, false}, AdvanceCase{Step::Melee, false, false},
                      AdvanceCase{Step::GetWeapon, true, false}, AdvanceCase{Step::Shoot, false, true},
                      AdvanceCase{Step::Reload, true, false}, AdvanceCase{Step::Health, false, false},
                      AdvanceCase{Step::ShootThree, false, false}));

}  // namespace
}  // namespace game
