/*
 * Gives hub tests a base class that sets up in two steps. SetUp creates the manager and the level
 * holder with known progress, a test then adjusts the records, and Build assembles the offer, the
 * settings window and the hub UI under one canvas. The Saved functions read the data folder
 * afresh, so they show what was written and not what the manager has in memory.
 */
#pragma once
// The hub's screen layer built in code beside the boot scene's game state and scene holder: every part
// HubUI, SettingsUI and StarterPackOffer reach, at a home position of its own, so a test can press
// buttons, play time forward and read where the parts went and what was saved.

#include <gtest/gtest.h>

#include "game/hub/hub_ui.h"
#include "game/hub/settings_ui.h"
#include "game/hub/starter_pack_offer.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/services/notifications.h"
#include "platform/services/recording_notification_service.h"
#include "platform/storage/int_store.h"
#include "platform/storage/save_file_store.h"
#include "platform/storage/save_stores.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

namespace game {

// Googletest makes a new fixture for each test, so the world is new each time. The hub, settings
// and offer pointers are null until Build is called.
class HubTest : public ::testing::Test {
protected:
    // The records as the hub finds them; the hub layer is built by Build() once a test has set them.
    void SetUp() override {
        w->AddSystem(
            std::make_unique<vt::Notifications>(std::make_unique<vt::RecordingNotificationService>()));
        ggm = &w.Create("GlobalGameManager").AddComponent<GlobalGameManager>();
        holder = &w.Create("LevelHolder").AddComponent<LevelHolder>();
        // Has to be set before the frame below, because the holder acts on it when it starts.
        holder->IsHubHolder = true;  // loads nothing at start
        holder->_level1Scenes = {"Level1Room1"};
        vt::Log::SetEnabled(true);  // the holder switches the log off for the process
        w.Frames(1);
        // Assigned after the first frame, so that nothing done at start-up can replace these
        // values.
        ggm->Level = 1;
        ggm->Room = 1;
        // Both tours count as done by default; a test about a tour must clear these before Build.
        ggm->playerData.TutorialHubPassed1 = true;
        ggm->playerData.TutorialHubPassed2 = true;
    }
    // The log switch belongs to the whole process, so it is turned back on for the tests that
    // follow.
    void TearDown() override { vt::Log::SetEnabled(true); }

    // The home position is local to the parent, so a part inside a window is placed relative to
    // that window.
    vt::Transform& Part(const std::string& name, vt::Transform& parent, vt::Vec3 home) {
        vt::Transform& t = w.Create(name, &parent).GetTransform();
        t.SetLocalPosition(home);
        return t;
    }
    // Adds a new component on each call and returns it, which lets the call wrap Part when a field
    // wants the component and not the transform.
    template <class T>
    T& With(vt::Transform& t) {
        return t.GetGameObject().AddComponent<T>();
    }

    // Built as one batch, like a loaded prefab: every field is set before the components wake.
    void Build(bool enableBlackout = true) {
        w->BeginBatch();
        // Everything hangs below this one object, so it is the only root EndBatch needs.
        vt::Transform& canvas = w.Create("HubCanvas").GetTransform();
        vt::GameObject& offerObject = w.Create("StarterPack", &canvas);
        offer = &offerObject.AddComponent<StarterPackOffer>();
        offer->_blackBackground = &With<vt::Image>(Part("OfferBackground", canvas, {}));
        offer->_offerPanel = &Part("OfferPanel", canvas, {0, 100, 0});

        vt::GameObject& settingsObject = w.Create("Settings", &canvas);
        settings = &settingsObject.AddComponent<SettingsUI>();
        settings->_settingBackground = &With<vt::Image>(Part("SettingsBackground", canvas, {}));
        settings->_settingWindow = &Part("SettingsWindow", canvas, {0, 50, 0});
        // The three toggles are children of the window, so closing it hides them; the background
        // is a separate child of the canvas.
        settings->_soundButton = &Part("Sound", *settings->_settingWindow, {-300, 0, 0});
        settings->_soundImage = &With<vt::Image>(*settings->_soundButton);
        settings->_vibrateButton = &Part("Vibrate", *settings->_settingWindow, {0, 0, 0});
        settings->_vibrateImage = &With<vt::Image>(*settings->_vibrateButton);
        settings->_bloodButton = &Part("Blood", *settings->_settingWindow, {300, 0, 0});
        settings->_bloodButtonImage = &With<vt::Image>(*settings->_bloodButton);
        // Six different pictures, so a test can tell which icon a toggle shows.
        const char* pictures[] = {"button", "panel", "pause", "video", "progress_plain", "progress_active"};
        // Paired with the pictures by position: the first sprite file goes to _soundOn, the last
        // to _greenBloodButton. Both lists must keep the same length and order.
        vt::Ref<vt::Sprite>* icons[] = {&settings->_soundOn,        &settings->_soundOff,
                                        &settings->_vibrateOn,      &settings->_vibrateOff,
                                        &settings->_redBloodButton, &settings->_greenBloodButton};
        for (size_t i = 0; i < std::size(icons); ++i)
            *icons[i] = w->GetAssets().Load<vt::Sprite>(std::string("sprites/ui/") + pictures[i] + ".png");

        vt::GameObject& hubObject = w.Create("HubUI", &canvas);
        hub = &hubObject.AddComponent<HubUI>();
        hub->_enableBlackout = enableBlackout;
        hub->_blackOut = &With<vt::Image>(Part("BlackOut", canvas, {}));
        // The hub refers to the settings component, which is why that is built first.
        hub->_settings = settings;
        hub->_playButton = &Part("Play", canvas, {300, -700, 0});
        hub->_playButtonText = &Part("PlayText", *hub->_playButton, {0, 0, 0});
        hub->_playButtonIcon = &Part("PlayIcon", *hub->_playButton, {100, 0, 0});
        hub->_settingsButton = &Part("SettingsButton", canvas, {-400, 800, 0});
        hub->_offerButton = &Part("OfferButton", canvas, {400, 500, 0});
        hub->_adNotReadyPanel = &Part("AdNotReady", canvas, {0, -300, 0});
        hub->_levelLockPanel = &Part("LockPanel", canvas, {0, -500, 0});
        hub->_levelLockText = &With<vt::Text>(Part("LockText", *hub->_levelLockPanel, {}));
        hub->_playerProgressPanel = &Part("LevelPanel", canvas, {-200, 850, 0});
        hub->_playerLevelText = &With<vt::Text>(Part("LevelText", *hub->_playerProgressPanel, {}));
        hub->_playerProgressFiller = &With<vt::Image>(Part("LevelFill", *hub->_playerProgressPanel, {}));
        hub->_moneyPanel = &Part("MoneyPanel", canvas, {250, 850, 0});
        hub->_moneyText = &With<vt::Text>(Part("Money", *hub->_moneyPanel, {}));
        hub->_moneyText->text = "0";
        hub->_changeMoneyText = &Part("MoneyChange", *hub->_moneyPanel, {0, -80, 0});
        // The field holds only the transform, so the text component is added to the same object
        // separately.
        With<vt::Text>(*hub->_changeMoneyText);
        hub->_navigationButtonsPanel = &Part("Navigation", canvas, {0, 750, 0});
        hub->_navigationBackButton = &Part("Back", *hub->_navigationButtonsPanel, {-400, 0, 0});
        hub->_navigationHomeButton = &Part("Home", *hub->_navigationButtonsPanel, {400, 0, 0});
        // The windows wait switched off, as the layout has them.
        offer->_offerPanel->GetGameObject().SetActive(false);
        // Done inside the batch, so the windows are already off when the components wake.
        settings->_settingWindow->GetGameObject().SetActive(false);
        w->EndBatch({&canvas.GetGameObject()});
        w.Frames(1);
    }

    // Takes the parking offset away from the current position to recover the home. A button now at
    // x 700 and parked by 300 has its home at 400.
    static vt::Vec3 Home(const vt::Transform& t, vt::Vec3 parked) { return t.LocalPosition() - parked; }
    // Looks at the part's own switch only. A toggle inside the closed settings window still counts
    // as active, since it is the window that is switched off.
    template <class T>
    bool Active(const vt::Ref<T>& part) const {
        return part->GetGameObject().ActiveSelf();
    }

    // If no record can be loaded, the default one is returned, with nothing to tell the two cases
    // apart. The two functions below behave the same way.
    ProgressDataClass SavedProgress() {
        ProgressDataClass record;
        vt::SaveFileStore(w.data.Path()).Load("ProgressData", [&](const nlohmann::json& j) {
            record = ProgressDataClass::FromJson(j);
        });
        return record;
    }
    PlayerDataClass SavedPlayer() {
        PlayerDataClass record;
        vt::SaveFileStore(w.data.Path()).Load("PlayerData", [&](const nlohmann::json& j) {
            record = PlayerDataClass::FromJson(j);
        });
        return record;
    }
    WeaponDataClass SavedWeapons() {
        WeaponDataClass record;
        vt::SaveFileStore(w.data.Path()).Load("WeaponData", [&](const nlohmann::json& j) {
            record = WeaponDataClass::FromJson(j);
        });
        return record;
    }
    // Reads the integer store, which is a file of its own beside the records. A key that was not
    // saved gives -1.
    int32_t SavedInt(const char* key) const {
        return vt::IntStore(w.data.Path() / vt::IntStore::kFileName).GetInt(key, -1);
    }

    test::TestWorld w;
    GlobalGameManager* ggm = nullptr;
    LevelHolder* holder = nullptr;
    HubUI* hub = nullptr;
    SettingsUI* settings = nullptr;
    StarterPackOffer* offer = nullptr;
};

}  // namespace game
