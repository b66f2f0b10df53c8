/*
 * Fixture that builds a playable room in steps and keeps borrowed pointers to its parts for the
 * checks. SetUp prepares the services and the global records. A test then makes the room, changes
 * any records it needs, and calls Begin, which builds the soldier and runs one frame. Records such
 * as the stored shield have to be set before Begin, because the tests expect the soldier to hold
 * them right after that frame. The reading helpers go through the health pointer, which is null
 * until the soldier is made.
 */
#pragma once
// A small room for the player's health tests: the game state with its records, a room controller with
// a game-over screen, the camera rig, and a soldier with a bar panel, five shield bars, one model piece
// per armour piece (on a "Body" object, each with a collider and a kinematic body) and a one-part limp body.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/game_manager.h"
#include "game/player/camera_control.h"
#include "game/player/player_health_system.h"
#include "game/state/global_game_manager.h"
#include "platform/camera/camera_noise.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/assets.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/storage/save_file_store.h"
#include "platform/ui/image.h"
#include "support/test_world.h"

namespace game::test_support {

// What the soldier is built with; fewer authored entries than parts must be harmless.
struct PlayerLayout {
    size_t bars = 5;
    // Fillers are added only to bars that exist, so a number above bars changes nothing. With 2
    // bars and 1 filler, Bar0 gets a filler and Bar1 has none.
    size_t fillers = 5;
    size_t colours = 4;
    // Zero leaves all five piece lists empty, and then Model() must not be called.
    size_t modelsPerPiece = 1;
};

class PlayerHealthScene : public ::testing::Test {
protected:
    static constexpr float BAR_SPACING = 30;
    static constexpr float BAR_Y = -20;
    static constexpr vt::Vec3 CANVAS_OFFSET{0, 2.5f, 0};

    void SetUp() override {
        vt::Log::SetEnabled(true);
        // The recording service stands in for the platform's notifications. The system takes
        // ownership of it and is in place before the global manager is created.
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        ggm = &w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
    }

    // A room of that kind whose game-over screen waits inactive.
    GameManager& MakeRoom(GameState state = GameState::Default) {
        room = &w.Create("GameManager").AddComponent<GameManager>();
        // Set after the component is added but before any frame runs, so the first frame already
        // sees the chosen state.
        room->State = state;
        vt::GameObject& screen = w.Create("GameOverScreen");
        screen.SetActive(false);
        room->_gameOverScreen = vt::Ref<vt::GameObject>(&screen);
        return *room;
    }

    CameraControl& MakeCamera() {
        std::string error;
        vt::GameObject* rig = w->GetAssets().LoadPrefab("prefabs/player/camera_rig.json", &error);
        EXPECT_NE(rig, nullptr) << error;
        camera = w->Instantiate(*rig).GetComponent<CameraControl>();
        return *camera;
    }

    // A stored shield (not the first room of a level) with the default armour.
    void StoreShield(std::vector<float> parts, float health = 5) {
        ggm->progressData.IsFirstLevel = false;
        ggm->progressData.CurrentShieldParts = std::move(parts);
        ggm->progressData.CurrentHealth = health;
    }

    PlayerHealthSystem& MakePlayer(PlayerLayout layout = {}) {
        vt::GameObject& player = w.Create("Player");
        // The soldier stays inactive while its references are filled in, and is switched on only
        // at the end. The health component is thus not active with half of its lists missing.
        player.SetActive(false);
        auto& h = player.AddComponent<PlayerHealthSystem>();
        vt::Transform& canvas = w.Create("HealthCanvas").GetTransform();
        // The canvas is a root object, not a child of the soldier, so switching the soldier off
        // and on does not touch the bars.
        canvas.SetPosition(CANVAS_OFFSET);
        h._healthCanvas = canvas;
        vt::GameObject& healthPanel = w.Create("HealthBarPanel", &canvas);
        h._healthBarPanel = healthPanel.GetTransform();
        h._healthBarFiller = vt::Ref<vt::Image>(
            &w.Create("HealthFiller", &healthPanel.GetTransform()).AddComponent<vt::Image>());
        vt::Transform& shieldPanel = w.Create("ShieldBarPanel", &canvas).GetTransform();
        h._shieldBarPanel = shieldPanel;
        h._shieldBase = vt::Ref<vt::GameObject>(&w.Create("ShieldBase", &canvas));
        for (size_t i = 0; i < layout.bars; ++i) {
            vt::Transform& bar = w.Create("Bar" + std::to_string(i), &shieldPanel).GetTransform();
            // The authored places run from the left edge: x is 0, 30, 60, 90 and 120 for five
            // bars, all at y -20.
            bar.SetLocalPosition({BAR_SPACING * static_cast<float>(i), BAR_Y, 0});
            h._shieldBars.push_back(bar);
            // Fillers are pushed from bar 0 onwards without gaps, so a filler's index equals its
            // bar's index. BarFill relies on this.
            if (i < layout.fillers) {
                h._shieldFillers.push_back(
                    vt::Ref<vt::Image>(&w.Create("Filler", &bar).AddComponent<vt::Image>()));
            }
        }
        // Red grows by 0.1 for each entry, so no two colours are equal and a wrong index would
        // show.
        for (size_t i = 0; i < layout.colours; ++i)
            h._shieldFillerColors.push_back(vt::Color{0.1f * static_cast<float>(i), 0.5f, 1, 1});

        body = &w.Create("Body", &player.GetTransform()).GetTransform();
        // The order head, body, shoulders, hands, hips gives each piece its number. Model() lists
        // them in the same order, and the two must be changed together.
        std::vector<vt::Ref<vt::GameObject>>* pieces[] = {&h._armorHeadParts, &h._armorBodyParts,
                                                          &h._armorShouldersParts, &h._armorHandsParts,
                                                          &h._armorHipsParts};
        for (size_t p = 0; p < 5; ++p) {
            for (size_t m = 0; m < layout.modelsPerPiece; ++m) {
                vt::GameObject& model = w.Create("Armor" + std::to_string(p), body);
                // The height equals the piece number, so a test can tell whether a piece came back
                // to its own place: piece 2 belongs at (0, 2, 0.1).
                model.GetTransform().SetLocalPosition({0, static_cast<float>(p), 0.1f});
                // Collider off, kinematic and without gravity is how a worn piece looks. The
                // pickup test expects this same state again once a broken piece is put back.
                model.AddComponent<vt::BoxCollider>().SetEnabled(false);
                auto& rb = model.AddComponent<vt::Rigidbody>();
                rb.isKinematic = true;
                rb.useGravity = false;
                // Models start hidden, so one that is active later was switched on by the code
                // under test.
                model.SetActive(false);
                pieces[p]->push_back(vt::Ref<vt::GameObject>(&model));
            }
        }
        vt::GameObject& limp = w.Create("Hips", &player.GetTransform());
        h._bodyPart = vt::Ref<vt::Rigidbody>(&limp.AddComponent<vt::Rigidbody>());
        // The one limp body serves both as the main body part and as the whole ragdoll list.
        h._ragdollBodies.push_back(h._bodyPart);
        h._colliderParts.push_back(vt::Ref<vt::Collider>(&limp.AddComponent<vt::BoxCollider>()));
        h._colliderForEnemySearch = vt::Ref<vt::Collider>(
            &w.Create("SearchBody", &player.GetTransform()).AddComponent<vt::BoxCollider>());
        h._colliderForSolidWalls = vt::Ref<vt::Collider>(
            &w.Create("WallBody", &player.GetTransform()).AddComponent<vt::BoxCollider>());
        // This must stay after the last reference is assigned.
        player.SetActive(true);
        health = &h;
        return h;
    }

    // The room's first frame: every system has started.
    PlayerHealthSystem& Begin(PlayerLayout layout = {}) {
        PlayerHealthSystem& h = MakePlayer(layout);
        w.Frames(1);
        return h;
    }

    // Gives the first model of a piece, numbered 0 to 4 from head to hips. Neither index is
    // checked, so the soldier must have been built with at least one model per piece.
    vt::GameObject& Model(size_t piece) const {
        const std::vector<vt::Ref<vt::GameObject>>* pieces[] = {
            &health->_armorHeadParts, &health->_armorBodyParts, &health->_armorShouldersParts,
            &health->_armorHandsParts, &health->_armorHipsParts};
        return *(*pieces[piece])[0];
    }
    // Takes the bar's index, not the shield part's: with three parts, part 0 is shown by bar 2.
    // The bar must have a filler.
    float BarFill(size_t bar) const { return health->_shieldFillers[bar]->fillAmount; }
    // The panels are shown and hidden by scale, so 1 means visible and 0 hidden.
    float ShieldPanelScale() const { return health->_shieldBarPanel->LocalScale().x; }
    float HealthPanelScale() const { return health->_healthBarPanel->LocalScale().x; }
    // A bullet from in front of the player.
    void Shoot(float damage) { health->GetDamageFromBullet({0, 0, 5}, damage); }

    template <class Record>
    Record Saved(const char* key) {
        Record record;
        vt::SaveFileStore(w.data.Path()).Load(key, [&](const nlohmann::json& j) {
            record = Record::FromJson(j);
        });
        return record;
    }

    // Holds the objects that the pointers below refer to. Those pointers own nothing, and apart
    // from ggm, which SetUp fills, they stay null until the matching Make function has run.
    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    GameManager* room = nullptr;
    CameraControl* camera = nullptr;
    PlayerHealthSystem* health = nullptr;
    vt::Transform* body = nullptr;
};

}  // namespace game::test_support
