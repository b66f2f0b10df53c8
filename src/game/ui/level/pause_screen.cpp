/*
 * Shows and hides the pause overlay and carries out the departure to the hub. Awake parks the
 * header and buttons; EnterPause and HidePauseScreen then move them through SlideParts. These
 * moves are relative, so shows and hides must alternate. ExitPause hides the overlay and resumes
 * the room, while GoToHub only hides it. LeaveForHub pays the run's rewards, saves and starts the
 * scene load, which LoadHub passes on after a delay.
 */
#include "game/ui/level/pause_screen.h"

#include <vector>

#include "game/abilities/abilities_holder.h"
#include "game/level/game_manager.h"
#include "game/motion/quarn_library.h"
#include "game/state/global_game_manager.h"
#include "game/ui/level/game_over_screen.h"
#include "game/ui/level/game_ui.h"
#include "game/ui/level/level_up.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

VT_REFLECT(PauseScreen) {
    type.Field("_blackBackground", &PauseScreen::_blackBackground)
        .Field("_headerPanel", &PauseScreen::_headerPanel)
        .Field("_continueButtonPanel", &PauseScreen::_continueButtonPanel)
        .Field("_hubButtonPanel", &PauseScreen::_hubButtonPanel)
        .Field("_abilityHeaderObject", &PauseScreen::_abilityHeaderObject)
        .Field("_abilityPrefab", &PauseScreen::_abilityPrefab)
        .Field("_abilityPanel", &PauseScreen::_abilityPanel)
        .Method("EnterPause", &PauseScreen::EnterPause)
        .Method("ExitPause", &PauseScreen::ExitPause)
        .Method("GoToHub", &PauseScreen::GoToHub)
        .Method("LeaveForHub", &PauseScreen::LeaveForHub)
        .Method("LoadHub", &PauseScreen::LoadHub)
        .Method("HidePauseScreen", &PauseScreen::HidePauseScreen);
}

namespace {

constexpr float SHOW_TIME = 0.4f;
constexpr float HIDE_TIME = 0.2f;
// Longer than HIDE_TIME, so a part is switched off only after its slide out has had its 0.2 s.
constexpr float SWITCH_OFF_DELAY = 0.3f;
constexpr float PAUSE_BUTTON_TIME = 1;
// Parked: the header above the screen, the buttons below it.
constexpr vt::Vec3 PARK_DIRECTION[] = {{0, 1, 0}, {0, -1, 0}, {0, -1, 0}};

}  // namespace

// The designed positions are not stored, which is why later moves are reckoned from where a part
// stands. The hub button is parked too, even for a player who is not shown it.
void PauseScreen::Awake() {
    for (int part = 0; part < PART_COUNT; ++part) {
        if (vt::Transform* t = PartTransform(part))
            t->SetLocalPosition(t->LocalPosition() + PARK_DIRECTION[part] * PARK_OFFSET);
    }
    if (_blackBackground) _blackBackground->color = vt::Color::Clear();
}

// Asked anew at each show and hide. The answer should not change while the overlay is open, or the
// hub button would make only one half of its way. Without a manager the button stays out.
bool PauseScreen::HubShown() const {
    const GlobalGameManager* ggm = GlobalGameManager::Instance(GetWorld());
    return ggm && ggm->playerData.TutorialHubPassed2;
}

vt::Transform* PauseScreen::PartTransform(int part) const {
    switch (part) {
        case HEADER:
            return _headerPanel.Get();
        case CONTINUE:
            return _continueButtonPanel.Get();
        case HUB:
            return _hubButtonPanel.Get();
        default:
            return nullptr;
    }
}

void PauseScreen::SlideParts(float towardPark, float time) {
    const bool hub = HubShown();
    for (int part = 0; part < PART_COUNT; ++part) {
        vt::Transform* t = PartTransform(part);
        if (!t || (part == HUB && !hub)) continue;
        // Two motions on one transform would both write its position, so the old one is stopped
        // first.
        StopRoutine(_motions[part]);
        // A switch-off left from the last hide would turn off a part that is just being shown.
        StopRoutine(_switchOffs[part]);
        // A header designed at y 800 waits at 2800; a show passes -1 and aims at 2800 - 2000 =
        // 800, and a hide passes +1 and aims at 2800 again.
        const vt::Vec3 to = t->LocalPosition() + PARK_DIRECTION[part] * (PARK_OFFSET * towardPark);
        _motions[part] = StartRoutine(QuarnLibrary::LocalSmoothMovementPoping(*t, to, time));
    }
}

void PauseScreen::UpdateAbilities() {
    std::vector<vt::Ref<vt::Sprite>> pictures;
    std::vector<std::string> names;
    // Without a holder both lists stay empty, and ShowAbilities then hides the caption and the
    // panel.
    if (const AbilitiesHolder* holder = AbilitiesHolder::Instance(GetWorld())) {
        pictures = holder->GetActiveAbilitiesSprites();
        names = holder->GetActiveAbilitiesNames();
    }
    ShowAbilities(pictures, names);
}

void PauseScreen::ShowAbilities(std::span<const vt::Ref<vt::Sprite>> pictures,
                                std::span<const std::string> names) {
    if (_abilityPanel) {
        // The loop runs over a copy of the child list, so it does not depend on what Destroy does
        // to the panel's own list.
        std::vector<vt::Transform*> old = _abilityPanel->Children();
        for (vt::Transform* child : old) GetWorld().Destroy(child->GetGameObject());
        for (size_t i = 0; i < pictures.size() && _abilityPrefab; ++i) {
            vt::GameObject& entry = GetWorld().Instantiate(*_abilityPrefab, _abilityPanel.Get());
            if (auto* image = entry.GetComponent<vt::Image>()) image->sprite = pictures[i];
            const auto& children = entry.GetTransform().Children();
            vt::Text* label =
                children.empty() ? nullptr : children.front()->GetGameObject().GetComponent<vt::Text>();
            // With fewer names than pictures, the remaining entries keep the text of the template.
            if (label && i < names.size()) label->text = names[i];
        }
    }
    const bool listed = !pictures.empty();
    if (_abilityHeaderObject) _abilityHeaderObject->SetActive(listed);
    if (_abilityPanel) _abilityPanel->GetGameObject().SetActive(listed);
}

// Does not bring back the ability list that HidePauseScreen switches off; that is done by
// ShowAbilities, reached through UpdateAbilities.
void PauseScreen::EnterPause() {
    const bool hub = HubShown();
    StopRoutine(_fade);
    // A hide less than 0.3 s ago still has this pending, and it would switch the background off in
    // the middle of the new pause.
    StopRoutine(_backgroundOff);
    if (_blackBackground) {
        _blackBackground->GetGameObject().SetActive(true);
        _fade = StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*_blackBackground, 0, 1, SHOW_TIME, 0));
    }
    for (int part = 0; part < PART_COUNT; ++part) {
        vt::Transform* t = PartTransform(part);
        if (t && (part != HUB || hub)) t->GetGameObject().SetActive(true);
    }
    SlideParts(-1, SHOW_TIME);
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->HidePauseButton(PAUSE_BUTTON_TIME);
}

void PauseScreen::HidePauseScreen() {
    StopRoutine(_fade);
    StopRoutine(_backgroundOff);
    if (_blackBackground) {
        _fade = StartRoutine(QuarnLibrary::ImageAlphaToAlphaWithDelay(*_blackBackground, 1, 0, HIDE_TIME, 0));
        _backgroundOff =
            StartRoutine(QuarnLibrary::Deactivate(_blackBackground->GetGameObject(), SWITCH_OFF_DELAY));
    }
    // Must come before the switch-offs below are started, because SlideParts stops whatever is
    // stored in _switchOffs.
    SlideParts(1, HIDE_TIME);
    const bool hub = HubShown();
    for (int part = 0; part < PART_COUNT; ++part) {
        vt::Transform* t = PartTransform(part);
        if (t && (part != HUB || hub))
            _switchOffs[part] = StartRoutine(QuarnLibrary::Deactivate(t->GetGameObject(), SWITCH_OFF_DELAY));
    }
    // The ability list has no slide of its own and disappears at once.
    if (_abilityHeaderObject) _abilityHeaderObject->SetActive(false);
    if (_abilityPanel) _abilityPanel->GetGameObject().SetActive(false);
}

void PauseScreen::ExitPause() {
    HidePauseScreen();
    if (GameManager* room = GameManager::Instance(GetWorld())) room->ContinueGame();
    if (GameUI* hud = GameUI::Instance(GetWorld())) hud->ShowPauseButton(PAUSE_BUTTON_TIME);
}

void PauseScreen::GoToHub() {
    HidePauseScreen();
}

void PauseScreen::LeaveForHub() {
    vt::World& world = GetWorld();
    GlobalGameManager* ggm = GlobalGameManager::Instance(world);
    // _hubLoad doubles as the once-only mark: a second call during the delay would otherwise pay
    // the run's rewards again.
    if (!ggm || _hubLoad) return;
    GameManager* room = GameManager::Instance(world);
    if (GameUI* hud = GameUI::Instance(world)) hud->ShowBlackOut();
    if (room) room->ButtonClickSound();
    const RoomRewards rewards = room ? room->RunRewards() : RoomRewards{};
    PlayerDataClass& player = ggm->playerData;
    const ExperienceCount count =
        CountExperience(player.ExpierenceLevelTable, player.PlayerLevel, player.Expierence, rewards.exp);
    // Reads the old PlayerLevel, so it has to stay above the assignment. For a rise from 3 to 5 it
    // is asked for 3 to 5; after the assignment it would be asked for 5 to 5.
    const int32_t levelMoney =
        LevelMoneyReward(player.MoneyRewardLevelTable, player.PlayerLevel, count.level);
    player.PlayerLevel = count.level;
    // The new level is already in the player data here, while the money and the remaining
    // experience are handed over as arguments.
    _hubLoad =
        GameOverScreen::SaveAndLoadHub(world, SaturatingAdd(rewards.money, levelMoney), count.experience);
    // The method is given by name, so the string must match the entry in the reflection table
    // above.
    Invoke("LoadHub", LOAD_SCENE_DELAY);
}

void PauseScreen::LoadHub() {
    GameOverScreen::ActivateAfterRun(GetWorld(), _hubLoad);
}

}  // namespace game
