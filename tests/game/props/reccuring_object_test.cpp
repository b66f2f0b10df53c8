// A pickup built in code as the rooms' pickups are: a trigger with an audio source, a glow, a pedestal
// and a collection effect below it; a soldier standing a few units away and the game state with sound on.

#include "game/props/reccuring_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/player/player_movement.h"
#include "game/state/global_game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/assets.h"
#include "platform/physics/sphere_collider.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/storage/save_stores.h"
#include "support/test_world.h"

namespace game {
namespace {

const vt::Vec3 PLAYER_AT{3, 0, 4};

class ReccuringObjectTest : public ::testing::Test {
protected:
    ReccuringObjectTest() {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        w->System<vt::SaveStores>().Ints().SetInt("Sound", 1);
        w.Create("Game").AddComponent<GlobalGameManager>();
        vt::GameObject& soldier = w.Create("Player");
        soldier.GetTransform().SetPosition(PLAYER_AT);
        w->BeginBatch();
        player = &soldier.AddComponent<PlayerMovement>();
        w->EndBatch({&soldier});

        pickup = &w.Create("HealthPickup");
        pickup->tag = "Health";
        pickup->AddComponent<vt::SphereCollider>().isTrigger = true;
        pickup->AddComponent<vt::AudioSource>();
        item = &pickup->AddComponent<ReccuringObject>();
        item->_health = 2;
        item->_armor = 1.5f;
        item->_takeSound = w->GetAssets().Load<vt::AudioClip>("sounds/pickup_exp.wav");
        vt::Transform& t = pickup->GetTransform();
        item->_light = &w.Create("Light", &t);
        item->_stand = &w.Create("Stand", &t);
        item->_collectParticle = &w.Create("CollectParticle", &t);
        item->_collectParticle->SetActive(false);
        w.Advance(1.1);  // sounds are ready a second into the game
    }

    test::TestWorld w;
    vt::RecordingAudioBackend& audio =
        w->System<vt::AudioSystem>().SetBackend(std::make_unique<vt::RecordingAudioBackend>(*w));
    PlayerMovement* player = nullptr;
    vt::GameObject* pickup = nullptr;
    ReccuringObject* item = nullptr;
};

// Collection switches the trigger off, plays the sound at 0.3, leaves the effect at the soldier for 2 s,
// puts the glow out, pops the pedestal away and flies the pickup into the soldier within 0.2 s; after
// that the pickup is gone and a second collection gives nothing.
TEST_F(ReccuringObjectTest, GetHealthCollectsOnceWithEveryEffect) {
    EXPECT_EQ(item->GetHealth(), 2);
    EXPECT_FALSE(pickup->GetComponent<vt::Collider>()->Enabled());
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_EQ(audio.Plays()[0].clip, "sounds/pickup_exp.wav");
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, ReccuringObject::TAKE_VOLUME);
    vt::GameObject& particle = *item->_collectParticle;
    EXPECT_TRUE(particle.ActiveSelf());
    EXPECT_EQ(particle.GetTransform().Parent(), nullptr);
    EXPECT_EQ(particle.GetTransform().Position(), PLAYER_AT);
    EXPECT_FALSE(item->_light->ActiveSelf());

    w.Advance(ReccuringObject::FLIGHT_TIME + 0.05);
    EXPECT_FALSE(pickup->ActiveSelf());
    EXPECT_LT((pickup->GetTransform().Position() - PLAYER_AT).Length(), 0.5f);
    EXPECT_LT(item->_stand->GetTransform().LocalScale().x, 0.2f);
    EXPECT_EQ(item->GetHealth(), 0);
    EXPECT_EQ(item->GetArmor(), 0);
    EXPECT_EQ(audio.Plays().size(), 1u);

    EXPECT_TRUE(particle.ActiveSelf());
    w.Advance(ReccuringObject::PARTICLE_TIME);
    EXPECT_FALSE(particle.ActiveSelf());
}

TEST_F(ReccuringObjectTest, GetArmorCollectsAndGivesTheArmour) {
    EXPECT_FLOAT_EQ(item->GetArmor(), 1.5f);
    EXPECT_TRUE(item->Collected());
    EXPECT_EQ(item->GetHealth(), 0);
    w.Advance(ReccuringObject::FLIGHT_TIME + 0.05);
    EXPECT_FALSE(pickup->ActiveSelf());
}

// Optional parts may be missing: the pickup still goes.
TEST_F(ReccuringObjectTest, APickupWithoutDecorationStillGoes) {
    item->_light = nullptr;
    item->_stand = nullptr;
    item->_collectParticle = nullptr;
    item->_takeSound = nullptr;
    item->ShowEffectsAndDisable(true);
    w.Advance(ReccuringObject::FLIGHT_TIME + 0.05);
    EXPECT_FALSE(pickup->ActiveSelf());
    EXPECT_TRUE(audio.Plays().empty());
}

}  // namespace
}  // namespace game
