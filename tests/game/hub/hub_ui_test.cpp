// The hub's screen layer: parts parked at creation and brought in at start, the money counter and its
// floating change label, the ad-not-ready notice, and the play button that leaves for the next level once.
#include <cmath>

#include "game/hub/hub_fixture.h"
#include "game/weapons/weapon.h"

namespace game {
namespace {

bool WholeNumber(const std::string& s) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

TEST_F(HubTest, StartBringsInThePanelsWithTheRecordsValues) {
    ggm->playerData.PlayerLevel = 3;
    ggm->playerData.Expierence = 50;
    ggm->playerData.ExpierenceLevelTable[2] = 200;
    ggm->playerData.Money = 1234;
    ggm->progressData.FirstOfferClosed = true;
    Build();
    w.Advance(1);
    EXPECT_EQ(hub->_playButton->LocalPosition(), (vt::Vec3{300, -700, 0}));
    EXPECT_EQ(hub->_settingsButton->LocalPosition(), (vt::Vec3{-400, 800, 0}));
    EXPECT_EQ(hub->_playerProgressPanel->LocalPosition(), (vt::Vec3{-200, 850, 0}));
    EXPECT_EQ(hub->_moneyPanel->LocalPosition(), (vt::Vec3{250, 850, 0}));
    EXPECT_EQ(hub->_navigationButtonsPanel->LocalPosition(), (vt::Vec3{0, 750 - 2000, 0}));
    EXPECT_EQ(hub->_adNotReadyPanel->LocalPosition(), (vt::Vec3{0, -300 - 2000, 0}));
    EXPECT_TRUE(Active(hub->_adNotReadyPanel));
    EXPECT_EQ(hub->_playerLevelText->text, "3");
    EXPECT_FLOAT_EQ(hub->_playerProgressFiller->fillAmount, 0.25f);
    EXPECT_EQ(hub->_moneyText->text, "1234");
    EXPECT_FALSE(Active(hub->_blackOut));  // faded away
}

// A level outside the experience table, or an entry of zero, gives an empty bar, never NaN or infinity.
TEST_F(HubTest, ExperienceBarStaysFiniteOutsideTheTable) {
    for (const int32_t level : {0, 51, 1}) {
        ggm->playerData.PlayerLevel = level;
        ggm->playerData.Expierence = 10;
        ggm->playerData.ExpierenceLevelTable[0] = 0;
        if (!hub) Build();
        hub->ShowLevelProgress();
        EXPECT_TRUE(std::isfinite(hub->_playerProgressFiller->fillAmount)) << level;
        EXPECT_EQ(hub->_playerProgressFiller->fillAmount, 0.0f) << level;
    }
}

TEST_F(HubTest, SpendingCountsTheLabelDownAndFloatsTheLoss) {
    ggm->playerData.Money = 2000;
    Build();
    w.Advance(1);
    ASSERT_EQ(hub->_moneyText->text, "2000");
    ggm->playerData.Money = 1200;  // a weapon of 800 bought
    hub->UpdateMoney(true);
    vt::Transform& label = *hub->_changeMoneyText;
    EXPECT_TRUE(label.GetGameObject().ActiveSelf());
    EXPECT_EQ(label.GetGameObject().GetComponent<vt::Text>()->text, "-800$");
    w.Frames(3);
    EXPECT_LT(label.LocalPosition().y, -80.0f);  // drifting down
    EXPECT_LT(label.LocalScale().x, 1.2f);
    for (int frame = 0; frame < 60; ++frame) {
        w.Frames(1);
        ASSERT_TRUE(WholeNumber(hub->_moneyText->text)) << hub->_moneyText->text;
    }
    EXPECT_EQ(hub->_moneyText->text, "1200");
    EXPECT_FALSE(label.GetGameObject().ActiveSelf());
    EXPECT_NEAR(label.LocalPosition().y, -280.0f, 1.0f);
}

TEST_F(HubTest, AdNotReadyNoticeStaysTwoSecondsAfterTheLastCall) {
    Build();
    const vt::Vec3 home{0, -300, 0};
    hub->ShowAdNotReady();
    w.Advance(1.5);
    EXPECT_EQ(hub->_adNotReadyPanel->LocalPosition(), home);
    hub->ShowAdNotReady();
    w.Advance(1.5);  // 3 s after the first call: the first slide-out would be under way
    EXPECT_EQ(hub->_adNotReadyPanel->LocalPosition(), home);
    w.Advance(1);
    EXPECT_EQ(hub->_adNotReadyPanel->LocalPosition(), (vt::Vec3{0, -2300, 0}));
}

// A show right after a hide must not be switched off by the hide's pending switch-off.
TEST_F(HubTest, ShowRightAfterHideStaysShown) {
    Build();
    w.Advance(1);
    hub->HidePlayButton();
    w.Advance(0.2);
    hub->ShowPlayButton();
    w.Advance(1);
    EXPECT_TRUE(Active(hub->_playButton));
    EXPECT_EQ(hub->_playButton->LocalPosition(), (vt::Vec3{300, -700, 0}));
}

TEST_F(HubTest, LockPanelNamesTheLevelToReach) {
    Build();
    hub->ShowLockPanel(7);
    EXPECT_EQ(hub->_levelLockText->text, "LVL. 7 TO UNLOCK");
    EXPECT_TRUE(Active(hub->_levelLockPanel));
    hub->HideLockPanel();
    w.Advance(0.3);
    EXPECT_FALSE(Active(hub->_levelLockPanel));
}

class PlayButtonTest : public HubTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayButtonTest, PressedTwiceLoadsTheNextLevelOnceWithTheFavouritePistol) {
    const bool blackout = GetParam();
    ggm->progressData.CurrentWeaponType = 3;
    ggm->weaponData.favouriteWeapons[0] = 1;
    for (const char* name : {"Pistol1", "Pistol2"})
        ggm->Pistols.emplace_back(&w.Create(name).AddComponent<Weapon>());
    Build(blackout);
    w.Advance(1);
    hub->PlayButtonClick();
    const std::shared_ptr<vt::SceneLoad> load = hub->asyncOperation;
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->allowSceneActivation);
    w.Advance(0.2);
    hub->PlayButtonClick();
    EXPECT_EQ(hub->asyncOperation, load);
    EXPECT_TRUE(hub->IsPlayButtonClicked);
    EXPECT_EQ(ggm->progressData.CurrentWeaponType, 1);
    ASSERT_TRUE(ggm->CurrentWeapon);
    EXPECT_EQ(ggm->CurrentWeapon.Get(), ggm->Pistols[1].Get());
    EXPECT_NE(w->ActiveSceneName(), "Level1Room1");
    w.Advance(0.25);
    // Fading to black; without the fade the authored picture is left alone.
    const vt::Color shade = hub->_blackOut->color;
    EXPECT_EQ(shade.r == 0 && shade.a > 0.5f, blackout);
    EXPECT_FALSE(load->allowSceneActivation);
    w.Advance(0.1);  // the hub goes with the scene switch: only the load is read from here on
    EXPECT_TRUE(load->allowSceneActivation);
    w.Frames(2);
    EXPECT_EQ(w->ActiveSceneName(), "Level1Room1");
}

INSTANTIATE_TEST_SUITE_P(Blackout, PlayButtonTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithFade" : "WithoutFade"; });

}  // namespace
}  // namespace game
