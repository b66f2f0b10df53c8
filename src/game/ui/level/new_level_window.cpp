/*
 * Announces a new player level and pays its money. Awake parks the parts off screen and stores
 * their designed positions, which ShowNewLevelWindow needs as the targets of its slides. The plain
 * button credits the reward at once; the video button asks for a rewarded video, and GetX2Reward
 * credits double. Both payments end in ExitLevelWindow, which parks the parts again and opens the
 * finish or game-over panels, depending on the flag given at the show.
 */
#include "game/ui/level/new_level_window.h"

#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/services/sdk.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/finish_screen.h"
#include "game/ui/level/game_over_screen.h"
#include "game/ui/level/level_up.h"
#include "game/ui/level/screen_parts.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(NewLevelWindow) {
    type.Field("_blackBackground", &NewLevelWindow::_blackBackground)
        .Field("_reachTransform", &NewLevelWindow::_reachTransform)
        .Field("_levelGlowTransform", &NewLevelWindow::_levelGlowTransform)
        .Field("_levelTransform", &NewLevelWindow::_levelTransform)
        .Field("_rewardPanel", &NewLevelWindow::_rewardPanel)
        .Field("_adNotReadyPanel", &NewLevelWindow::_adNotReadyPanel)
        .Field("_youveReachedText", &NewLevelWindow::_youveReachedText)
        .Field("_levelText", &NewLevelWindow::_levelText)
        .Field("_rewardMoneyText", &NewLevelWindow::_rewardMoneyText)
        .Field("_getButton", &NewLevelWindow::_getButton)
        .Field("_getRVButton", &NewLevelWindow::_getRVButton)
        .Field("_x2RewardText", &NewLevelWindow::_x2RewardText)
        .Field("_moneyPanel", &NewLevelWindow::_moneyPanel)
        .Field("_moneyPanelText", &NewLevelWindow::_moneyPanelText)
        .Method("GetButtonClick", &NewLevelWindow::GetButtonClick)
        .Method("GetRVButtonClick", &NewLevelWindow::GetRVButtonClick)
        .Method("GetX2Reward", &NewLevelWindow::GetX2Reward)
        .Method("ShowAdNotReady", &NewLevelWindow::ShowAdNotReady);
}

// ParkPart reads the position before moving the part, so parking a part a second time would record
// its off-screen place as the designed one.
void NewLevelWindow::Awake() {
    _reachTransformPos = ParkPart(_reachTransform, PARK_UP);
    _levelTransformPos = ParkPart(_levelTransform, PARK_UP);
    _levelGlowPos = ParkPart(_levelGlowTransform, PARK_UP);
    _rewardPanelPos = ParkPart(_rewardPanel, PARK_UP);
    _getButtonPos = ParkPart(_getButton, PARK_DOWN);
    _getRVButtonPos = ParkPart(_getRVButton, PARK_DOWN);
    _adNotReadyPanelPos = ParkPart(_adNotReadyPanel, PARK_DOWN);
    _moneyPanelPos = ParkPart(_moneyPanel, PARK_RIGHT);
    SetPartActive(_adNotReadyPanel, true);  // it waits off screen
}

void NewLevelWindow::ShowNewLevelWindow(int32_t lastLevel, int32_t newLevel, bool isFinish) {
    _isFinish = isFinish;
    if (_blackBackground) {
        _blackBackground->GetGameObject().SetActive(true);  // the last exit switched it off
        _blackBackground->SetEnabled(true);
        StartRoutine(
            QuarnLibrary::ImageAlphaToAlphaWithDelay(*_blackBackground, 0, BACKGROUND_ALPHA, 0.3f, 0));
    }
    // The slides start together but take different times, so the parts arrive one after another:
    // the money panel after 0.3 s, the reward after 0.4 s, the heading and the plain button last
    // at 0.6 s.
    const struct {
        const vt::Ref<vt::Transform>& part;
        vt::Vec3 to;
        float time;
    } slides[] = {{_reachTransform, _reachTransformPos, 0.6f}, {_levelTransform, _levelTransformPos, 0.5f},
                  {_levelGlowTransform, _levelGlowPos, 0.5f},  {_rewardPanel, _rewardPanelPos, 0.4f},
                  {_moneyPanel, _moneyPanelPos, 0.3f},         {_getButton, _getButtonPos, 0.6f},
                  {_getRVButton, _getRVButtonPos, 0.5f}};
    for (const auto& slide : slides) {
        // The routine runs on this window, not on the part, so it can be started before the part
        // is switched on.
        SlidePart(*this, slide.part, slide.to, slide.time);
        SetPartActive(slide.part, true);
    }
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // This is the balance without the reward, which is credited later by a button or the video.
    if (ggm) SetText(_moneyPanelText, std::to_string(ggm->playerData.Money));
    SetText(_youveReachedText, "You've reached level #" + std::to_string(newLevel));
    SetText(_levelText, std::to_string(newLevel));
    // Kept in a field because the payment comes in a later call. Without a manager there is no
    // level table, and the reward is 0.
    _moneyReward = ggm ? LevelMoneyReward(ggm->playerData.MoneyRewardLevelTable, lastLevel, newLevel) : 0;
    SetText(_rewardMoneyText, std::to_string(_moneyReward));
    SetText(_x2RewardText, X2RewardLabel(_moneyReward));
    if (SDK* sdk = SDK::Instance(GetWorld())) sdk->LevelUpEvent();
}

bool NewLevelWindow::AcceptPress() {
    const auto now = static_cast<float>(GetWorld().Time());
    // Both buttons share this time. After a press accepted at 10.0 s, one at 10.4 or exactly 10.5
    // is dropped and one at 10.6 is accepted. A dropped press does not extend the wait.
    if (now <= _lastButtonClickTime + BUTTON_GUARD_TIME) return false;
    _lastButtonClickTime = now;
    return true;
}

// The 0.5 s guard outlasts the 0.2 s in which the button slides away, so a double tap is paid
// once.
void NewLevelWindow::GetButtonClick() {
    if (!AcceptPress()) return;
    if (GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld()))
        ggm->playerData.Money = SaturatingAdd(ggm->playerData.Money, _moneyReward);
    ExitLevelWindow();
}

void NewLevelWindow::GetRVButtonClick() {
    if (!AcceptPress()) return;
    SDK* sdk = SDK::Instance(GetWorld());
    // When the video does start, nothing is paid here and the window stays open; the payment is
    // left to GetX2Reward.
    if (!sdk || !sdk->TryToShowRewardedVideo(RewardedTypes::PlayerLevelX2Reward)) ShowAdNotReady();
}

// Has no press guard, as it follows the video and not a tap. With 1000 money and a reward of 300
// the balance becomes 1000 + 600 = 1600.
void NewLevelWindow::GetX2Reward() {
    if (GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld()))
        ggm->playerData.Money =
            SaturatingAdd(ggm->playerData.Money, SaturatingAdd(_moneyReward, _moneyReward));
    ExitLevelWindow();
}

void NewLevelWindow::ShowAdNotReady() {
    ShowAdNotReadyNotice(*this, _adNotReadyPanel, _adNotReadyPanelPos, _adNotReadyShowCoroutine,
                         _adNotReadyHideCoroutine);
}

void NewLevelWindow::ExitLevelWindow() {
    // A press may come while the parts are still sliding in; those slides would end after the hiding
    // ones and leave the parts over the screen's panels.
    StopAllRoutines();
    // Stopping all routines also cancelled the notice's own delayed slide back, so a notice on
    // screen must be sent down here. The slides below have to start after that stop too, or it
    // would end them.
    SlidePart(*this, _adNotReadyPanel, _adNotReadyPanelPos + PARK_DOWN, AD_NOT_READY_SLIDE_TIME);
    if (_blackBackground) {
        StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*_blackBackground, 0, 0, 0.3f, 0));
        // The delay is longer than the 0.3 s alpha routine on the same image, so the object stays
        // active until that has run.
        StartRoutine(QuarnLibrary::Deactivate(_blackBackground->GetGameObject(), 0.4f));
    }
    // Targets come from the stored designed positions, not the current ones, so a part caught
    // halfway in still ends exactly at its parking place.
    SlidePart(*this, _reachTransform, _reachTransformPos + PARK_UP, 0.2f);
    SlidePart(*this, _levelTransform, _levelTransformPos + PARK_UP, 0.2f);
    SlidePart(*this, _levelGlowTransform, _levelGlowPos + PARK_UP, 0.2f);
    SlidePart(*this, _rewardPanel, _rewardPanelPos + PARK_UP, 0.2f);
    SlidePart(*this, _moneyPanel, _moneyPanelPos + PARK_RIGHT, 0.3f);
    SlidePart(*this, _getButton, _getButtonPos + PARK_DOWN, 0.2f);
    SlidePart(*this, _getRVButton, _getRVButtonPos + PARK_DOWN, 0.2f);
    // The opening screen held its panels back for this window, so they are shown from here.
    if (_isFinish) {
        if (FinishScreen* screen = FinishScreen::Instance(GetWorld())) {
            screen->ShowFinishPanel();
            screen->ShowExitButtons();
        }
    } else if (GameOverScreen* screen = GameOverScreen::Instance(GetWorld())) {
        screen->ShowGameOverPanel();
        screen->ShowExitButtons();
    }
    if (GameManager* room = GameManager::Instance(GetWorld())) room->ButtonClickSound();
}

}  // namespace game
