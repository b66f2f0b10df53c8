// The settings window: each toggle flips its setting, shows the matching icon and saves at once; presses
// closer than half a second to the last accepted one are ignored.
#include "game/hub/hub_fixture.h"

namespace game {
namespace {

struct Toggle {
    const char* name;
    void (*click)(SettingsUI&);
    bool GlobalGameManager::*setting;
    const char* key;
    vt::Ref<vt::Image> SettingsUI::*image;
    vt::Ref<vt::Sprite> SettingsUI::*on;
    vt::Ref<vt::Sprite> SettingsUI::*off;
};

const Toggle TOGGLES[] = {
    {"Sound", [](SettingsUI& s) { s.SoundButtonClick(); }, &GlobalGameManager::Sound, "Sound",
     &SettingsUI::_soundImage, &SettingsUI::_soundOn, &SettingsUI::_soundOff},
    {"Vibrate", [](SettingsUI& s) { s.VibrateButtonClick(); }, &GlobalGameManager::Vibrate, "Vibrate",
     &SettingsUI::_vibrateImage, &SettingsUI::_vibrateOn, &SettingsUI::_vibrateOff},
};

class SettingsToggleTest : public HubTest, public ::testing::WithParamInterface<Toggle> {};

TEST_P(SettingsToggleTest, FlipsShowsAndStoresAtOnce) {
    const Toggle& t = GetParam();
    Build();
    ASSERT_TRUE(ggm->*t.setting);  // a first run switches both on
    settings->ShowSettings();
    EXPECT_EQ((settings->*t.image)->sprite, settings->*t.on);
    w.Advance(0.6);
    t.click(*settings);
    EXPECT_FALSE(ggm->*t.setting);
    EXPECT_EQ((settings->*t.image)->sprite, settings->*t.off);
    EXPECT_EQ(SavedInt(t.key), 0);  // on disk, as a restart reads it
    w.Advance(0.6);
    t.click(*settings);
    EXPECT_TRUE(ggm->*t.setting);
    EXPECT_EQ((settings->*t.image)->sprite, settings->*t.on);
    EXPECT_EQ(SavedInt(t.key), 1);
}

INSTANTIATE_TEST_SUITE_P(Toggles, SettingsToggleTest, ::testing::ValuesIn(TOGGLES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubTest, BloodColourFlipsAndIsSavedWithTheProgress) {
    Build();
    ggm->progressData.IsGreenBlood = false;
    settings->ShowSettings();
    EXPECT_EQ(settings->_bloodButtonImage->sprite, settings->_redBloodButton);
    w.Advance(0.6);
    settings->BloodButtonClick();
    EXPECT_TRUE(ggm->progressData.IsGreenBlood);
    EXPECT_EQ(settings->_bloodButtonImage->sprite, settings->_greenBloodButton);
    EXPECT_TRUE(SavedProgress().IsGreenBlood);
    w.Advance(0.6);
    settings->BloodButtonClick();
    EXPECT_FALSE(SavedProgress().IsGreenBlood);
}

TEST_F(HubTest, SecondTogglePressWithinHalfASecondIsIgnored) {
    Build();
    w.Advance(0.6);
    settings->SoundButtonClick();
    w.Advance(0.3);
    settings->VibrateButtonClick();
    settings->BloodButtonClick();
    EXPECT_FALSE(ggm->Sound);
    EXPECT_TRUE(ggm->Vibrate);
    EXPECT_EQ(SavedInt("Vibrate"), 1);
    w.Advance(0.3);  // now 0.6 s after the accepted press
    settings->VibrateButtonClick();
    EXPECT_FALSE(ggm->Vibrate);
}

TEST_F(HubTest, ClosingTheWindowBringsTheSettingsButtonBackAndSwitchesTheWindowOff) {
    Build();
    hub->SettingButtonClick();
    w.Advance(0.6);
    EXPECT_TRUE(Active(settings->_settingWindow));
    EXPECT_FALSE(Active(hub->_settingsButton));
    settings->CloseButtonClick();
    w.Advance(0.6);
    EXPECT_FALSE(Active(settings->_settingWindow));
    EXPECT_FALSE(settings->_settingBackground->Enabled());
    EXPECT_TRUE(Active(hub->_settingsButton));
}

// The back key steps back out of the shop views; it never closes the settings window.
TEST_F(HubTest, BackKeyLeavesTheSettingsWindowOpen) {
    Build();
    hub->SettingButtonClick();
    w.Advance(1);
    w->GetInput().PushBack();
    w.Advance(1);
    EXPECT_TRUE(Active(settings->_settingWindow));
    EXPECT_EQ(settings->_settingWindow->LocalPosition(), (vt::Vec3{0, 50, 0}));
    EXPECT_FALSE(Active(hub->_settingsButton));
}

}  // namespace
}  // namespace game
