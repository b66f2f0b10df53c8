// The authored hub menus: the prefab wakes with every part wired, its buttons reach the menus, and the
// parts of the home view sit on the canvas without overlapping.
#include "game/hub/hub_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

// Instantiates the authored prefab in the fixture's world and works on the components found on
// that instance, so names and links come from the prefab itself. Each test first sets the records
// it needs, then calls Open, which fills root, hub, settings and offer. Click and Rect look
// objects up by path from root, so renaming an object in the prefab means changing its path here.
// Tests of the plain home view set FirstOfferClosed, while the pack test leaves it alone and finds
// the offer open.
class HubUIPrefabTest : public HubTest {
protected:
    // ASSERT macros need a function returning void, so the results go into fixture members. The
    // closing second lets the start-up motion and the black-out fade finish before a test reads
    // anything.
    void Open() {
        const vt::GameObject* prefab = w->GetAssets().LoadPrefab("prefabs/hub/hub_ui.json");
        ASSERT_NE(prefab, nullptr);
        root = &w->Instantiate(*prefab);
        hub = root->GetComponent<HubUI>();
        ASSERT_NE(hub, nullptr);
        settings = hub->_settings.Get();
        offer = StarterPackOffer::Instance(*w);
        w.Advance(1);
    }
    // Goes through the Button component, not the handler, so the link authored in the prefab is
    // tested too.
    void Click(const std::string& path) {
        vt::GameObject* object = root->Find(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<vt::Button>()->Click();
    }
    vt::UiRect Rect(const std::string& path) const {
        return root->Find(path)->GetComponent<vt::RectTransform>()->CanvasRect();
    }

    vt::GameObject* root = nullptr;
};

TEST_F(HubUIPrefabTest, EveryPartIsWired) {
    ggm->progressData.FirstOfferClosed = true;
    Open();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(offer, nullptr);
    for (const vt::Transform* part :
         {hub->_playerProgressPanel.Get(), hub->_offerButton.Get(), hub->_adNotReadyPanel.Get(),
          hub->_settingsButton.Get(), hub->_levelLockPanel.Get(), hub->_moneyPanel.Get(),
          hub->_changeMoneyText.Get(), hub->_playButton.Get(), hub->_playButtonIcon.Get(),
          hub->_playButtonText.Get(), hub->_navigationButtonsPanel.Get(), hub->_navigationBackButton.Get(),
          hub->_navigationHomeButton.Get(), settings->_settingWindow.Get(), settings->_soundButton.Get(),
          settings->_vibrateButton.Get(), settings->_bloodButton.Get(), settings->_closeSettingsButton.Get(),
          offer->_offerPanel.Get()})
        EXPECT_NE(part, nullptr);
    EXPECT_TRUE(hub->_blackOut && hub->_playerProgressFiller && hub->_playerLevelText &&
                hub->_buildVersionText && hub->_levelLockText && hub->_moneyText && offer->_blackBackground &&
                settings->_settingBackground && settings->_soundImage && settings->_vibrateImage &&
                settings->_bloodButtonImage);
    EXPECT_TRUE(settings->_soundOn && settings->_soundOff && settings->_vibrateOn && settings->_vibrateOff &&
                settings->_redBloodButton && settings->_greenBloodButton);
    // rfind from position 0 can match only at the start, which makes this a prefix test that
    // ignores the version number.
    EXPECT_EQ(hub->_buildVersionText->text.rfind("v. ", 0), 0u);
    EXPECT_FALSE(hub->_blackOut->GetGameObject().ActiveSelf());
}

TEST_F(HubUIPrefabTest, ButtonsOpenTheSettingsToggleSoundAndClose) {
    ggm->progressData.FirstOfferClosed = true;
    Open();
    Click("SettingsButton");
    w.Advance(1);
    EXPECT_TRUE(settings->_settingWindow->GetGameObject().ActiveSelf());
    Click("Settings/Window/Sound");
    EXPECT_FALSE(ggm->Sound);
    EXPECT_EQ(settings->_soundImage->sprite, settings->_soundOff);
    w.Advance(1);
    Click("Settings/Window/Close");
    w.Advance(1);
    EXPECT_FALSE(settings->_settingWindow->GetGameObject().ActiveSelf());
    EXPECT_TRUE(hub->_settingsButton->GetGameObject().ActiveSelf());
}

TEST_F(HubUIPrefabTest, FirstVisitOpensThePackAndItsButtonsTakeIt) {
    Open();
    EXPECT_TRUE(offer->_offerPanel->GetGameObject().ActiveSelf());
    Click("StarterPack/Window/Take");
    EXPECT_TRUE(ggm->progressData.FirstOfferBuyed);
    EXPECT_EQ(ggm->playerData.Money, StarterPackOffer::MONEY_BONUS);
    w.Advance(1);
    EXPECT_FALSE(offer->_offerPanel->GetGameObject().ActiveSelf());
}

TEST_F(HubUIPrefabTest, HomeViewPartsDoNotOverlapAndStayOnTheCanvas) {
    ggm->progressData.FirstOfferClosed = true;
    Open();
    // Both calls bring in parts that a plain start does not show together, so the layout is
    // measured at its fullest.
    hub->ShowLockPanel(12);
    hub->ShowNavigationButtons();
    w.Advance(1);
    const char* parts[] = {"LevelPanel",  "MoneyPanel",      "SettingsButton",
                           "OfferButton", "Navigation/Back", "Navigation/Home",
                           "LockPanel",   "PlayButton",      "VersionText"};
    for (size_t i = 0; i < std::size(parts); ++i) {
        const vt::UiRect a = Rect(parts[i]);
        // Centres are measured from the middle of the canvas, so the limits are half its width and
        // height. A part centred at x = 300 may be 480 wide: 300 + 240 = 540 still passes.
        EXPECT_LE(std::abs(a.center.x) + a.size.x / 2, 540.0f) << parts[i];
        EXPECT_LE(std::abs(a.center.y) + a.size.y / 2, 960.0f) << parts[i];
        for (size_t j = i + 1; j < std::size(parts); ++j) {
            const vt::UiRect b = Rect(parts[j]);
            // Two boxes are apart once their centres differ on one axis by half the summed sizes:
            // widths 200 and 100 need 150. Edges that just touch pass.
            const bool apart = std::abs(a.center.x - b.center.x) >= (a.size.x + b.size.x) / 2 ||
                               std::abs(a.center.y - b.center.y) >= (a.size.y + b.size.y) / 2;
            EXPECT_TRUE(apart) << parts[i] << " overlaps " << parts[j];
        }
    }
}

}  // namespace
}  // namespace game
