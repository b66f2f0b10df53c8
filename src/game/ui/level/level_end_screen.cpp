/*
 * Carries the shared course of a level's end screens, from parked panels to the saved exit. Awake
 * moves the parts off screen and keeps their places; Open counts the reward, then either brings
 * the panels in through the derived screen's ShowPanels or sets a delayed call that hands over to
 * the level window. The background's enabled flag gates the back key, and _lastPlayerLevel and
 * _expLeft carry the result of the count beyond Open. For leaving there are a one-time guard, a
 * save of the run's end and a scene load that waits for activation.
 */
#include "game/ui/level/level_end_screen.h"
#include "game/motion/number_format.h"

#include "game/abilities/abilities_holder.h"
#include "game/motion/quarn_library.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/level_up.h"
#include "game/ui/level/new_items_panel.h"
#include "game/ui/level/new_level_window.h"
#include "game/ui/level/screen_parts.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace game {

// Open schedules ShowNewLevelWindow by its name string, so a rename has to change this
// registration and that call together.
VT_REFLECT(LevelEndScreen) {
    type.Field("_blackBackground", &LevelEndScreen::_blackBackground)
        .Field("_finishHeader", &LevelEndScreen::_finishHeader)
        .Field("_newLevelWindow", &LevelEndScreen::_newLevelWindow)
        .Field("_newItemsPanel", &LevelEndScreen::_newItemsPanel)
        .Field("_adNotReadyPanel", &LevelEndScreen::_adNotReadyPanel)
        .Field("_moneyPanel", &LevelEndScreen::_moneyPanel)
        .Field("_moneyPanelText", &LevelEndScreen::_moneyPanelText)
        .Field("_levelProgressPanel", &LevelEndScreen::_levelProgressPanel)
        .Field("_levelText", &LevelEndScreen::_levelText)
        .Field("_levelProgressFiller", &LevelEndScreen::_levelProgressFiller)
        .Field("_rewardsZone", &LevelEndScreen::_rewardsZone)
        .Field("_rewardPanels", &LevelEndScreen::_rewardPanels)
        .Field("_rewardIcons", &LevelEndScreen::_rewardIcons)
        .Field("_rewardCounters", &LevelEndScreen::_rewardCounters)
        .Method("ShowAdNotReady", &LevelEndScreen::ShowAdNotReady)
        .Method("SendLevelWindowsX2Reward", &LevelEndScreen::SendLevelWindowsX2Reward)
        .Method("ShowNewLevelWindow", &LevelEndScreen::ShowNewLevelWindow);
}

void LevelEndScreen::Awake() {
    // Each returned position is the slide-in target of its part. HideCommonPanels adds the same
    // offsets again, so a direction changed here has to change there too.
    _finishHeaderPos = ParkPart(_finishHeader, PARK_UP);
    _levelProgressPanelPos = ParkPart(_levelProgressPanel, PARK_UP);
    _rewardsZonePos = ParkPart(_rewardsZone, PARK_DOWN);
    _adNotReadyPanelPos = ParkPart(_adNotReadyPanel, PARK_DOWN);
    _moneyPanelPos = ParkPart(_moneyPanel, PARK_RIGHT);
    SetPartActive(_adNotReadyPanel, true);  // it waits off screen
}

void LevelEndScreen::Update() {
    if (!_blackBackground || !_blackBackground->Enabled()) return;
    const vt::UiSystem* ui = GetWorld().FindSystem<vt::UiSystem>();
    if (ui && ui->BackPressed()) BackKey();
}

void LevelEndScreen::Open(RoomRewards rewards, float backgroundAlpha, float levelWindowDelay) {
    if (_blackBackground) {
        _blackBackground->SetEnabled(true);
        StartRoutine(
            QuarnLibrary::ImageAlphaToAlphaWithDelay(*_blackBackground, 0, backgroundAlpha, FADE_IN_TIME, 0));
    }
    SetPartActive(_moneyPanel, true);
    _moneyReward = rewards.money;
    _expReward = rewards.exp;
    GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    // Without the manager there is no player record to count into: the panels still open, but
    // _expLeft, the bar and the texts stay as they were.
    if (!ggm) {
        ShowPanels();
        return;
    }
    PlayerDataClass& player = ggm->playerData;
    SetText(_moneyPanelText, std::to_string(player.Money));
    // Has to be read before the level is raised below; ShowNewLevelWindow passes it on as the
    // start of the climb.
    _lastPlayerLevel = player.PlayerLevel;
    const int32_t before = player.Expierence;
    const ExperienceCount count =
        CountExperience(player.ExpierenceLevelTable, player.PlayerLevel, before, _expReward);
    // The remainder is only kept aside here; player.Expierence still holds the old amount, even
    // when PlayerLevel is raised below.
    _expLeft = count.experience;
    const auto requirement = static_cast<float>(count.requirement);
    // Both fractions use the requirement of the level reached. With 30 gathered, 50 earned and 100
    // required, the bar runs from 0.3 to 0.8. After a level-up it starts at 0 instead: 80 plus 50
    // against 100 leaves 30, and with 200 required next it fills to 0.15.
    const float from = static_cast<float>(before) / requirement;
    const float to = static_cast<float>(count.experience) / requirement;
    if (IsFinishScreen())
        vt::Log::Debug("Fill from " + motion::FormatShortest(from) + " to " + motion::FormatShortest(to));
    if (count.levelUp) {
        player.PlayerLevel = count.level;
        StartRoutine(QuarnLibrary::SmoothFillerAmount(_levelProgressFiller.Get(), 0, to, LEVEL_UP_FILL_TIME));
        Invoke("ShowNewLevelWindow", levelWindowDelay);  // the screen's own panels stay parked meanwhile
    } else {
        StartRoutine(QuarnLibrary::SmoothFillerAmount(_levelProgressFiller.Get(), from, to, FILL_TIME));
        ShowPanels();
    }
    SetText(_levelText, std::to_string(player.PlayerLevel));
    if (!_rewardCounters.empty()) SetText(_rewardCounters[0], std::to_string(_moneyReward));
    for (size_t i = 1; i < _rewardPanels.size(); ++i) SetPartActive(_rewardPanels[i], false);
}

void LevelEndScreen::ShowCommonPanels() {
    SlidePart(*this, _finishHeader, _finishHeaderPos, 0.5f);
    SlidePart(*this, _levelProgressPanel, _levelProgressPanelPos, 0.4f);
    SlidePart(*this, _rewardsZone, _rewardsZonePos, 0.4f);
    SlidePart(*this, _moneyPanel, _moneyPanelPos, 0.3f);
    SetPartActive(_finishHeader, true);
    SetPartActive(_levelProgressPanel, true);
    SetPartActive(_rewardsZone, true);
    // Filled whenever the panels show, so that after a level-up it lists what the new level unlocks.
    if (_newItemsPanel) {
        _newItemsPanel->GetGameObject().SetActive(true);
        _newItemsPanel->InitItemsPanel();
    }
}

// The parts are moved but stay active, and their recorded places are untouched, so
// ShowCommonPanels can bring them back.
void LevelEndScreen::HideCommonPanels() {
    SlidePart(*this, _finishHeader, _finishHeaderPos + PARK_UP, HIDE_TIME);
    SlidePart(*this, _levelProgressPanel, _levelProgressPanelPos + PARK_UP, HIDE_TIME);
    SlidePart(*this, _rewardsZone, _rewardsZonePos + PARK_DOWN, HIDE_TIME);
    SlidePart(*this, _moneyPanel, _moneyPanelPos + PARK_RIGHT, HIDE_TIME);
}

void LevelEndScreen::ShowNewLevelWindow() {
    HidePanels(false);
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    if (_newLevelWindow && ggm)
        _newLevelWindow->ShowNewLevelWindow(_lastPlayerLevel, ggm->playerData.PlayerLevel, IsFinishScreen());
}

void LevelEndScreen::ShowAdNotReady() {
    ShowAdNotReadyNotice(*this, _adNotReadyPanel, _adNotReadyPanelPos, _adNotReadyShowCoroutine,
                         _adNotReadyHideCoroutine);
}

void LevelEndScreen::SendLevelWindowsX2Reward() {
    if (_newLevelWindow) _newLevelWindow->GetX2Reward();
}

bool LevelEndScreen::BeginLeaving() {
    // Nothing clears the flag, so one screen object lets a single exit through; a caller has to
    // test the result before it pays or loads.
    if (_isLeaving) return false;
    _isLeaving = true;
    return true;
}

void LevelEndScreen::SaveRunEnd(GlobalGameManager& ggm, std::optional<int32_t> experienceLeft) {
    // Tests presence, not value: a remainder of 0 is stored too.
    if (experienceLeft) ggm.playerData.Expierence = *experienceLeft;
    ggm.progressData.IsFirstLevel = true;
    ggm.progressData.LastAbilityRoomNumber = 0;
    ggm.progressData.LoseInRoomCounter = 0;
    // Runs before the two saves, so that anything the reset changes in those records is written
    // with them.
    if (AbilitiesHolder* holder = AbilitiesHolder::Instance(ggm.GetWorld()))
        holder->ClearAbilitiesToDefault();
    ggm.SavePlayerData();
    ggm.SaveProgressData();
}

std::shared_ptr<vt::SceneLoad> LevelEndScreen::StartLoading(vt::World& world, const std::string& scene) {
    if (scene.empty()) {
        vt::Log::Error(
            "Level screens: no scene is named to leave the level for; give every room list of the "
            "LevelHolder a scene");
        return nullptr;
    }
    std::shared_ptr<vt::SceneLoad> load = world.LoadSceneAsync(scene);
    // Set at once, before the load can finish and switch scenes by itself; the holder of the
    // returned load has to allow activation later.
    load->allowSceneActivation = false;
    return load;
}

}  // namespace game
