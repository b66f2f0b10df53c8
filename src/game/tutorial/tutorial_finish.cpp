/*
 * Parks the panel's parts off screen, brings them back on demand and then leaves the scene. Awake
 * shifts the three parts by PARK_OFFSET and ShowFinishTutorialPanel applies the opposite shift, so
 * it relies on Awake having run. ExitTutoralClick starts the load and saves the progress, and
 * LoadScene makes the switch one second later.
 */
#include "game/tutorial/tutorial_finish.h"

#include "game/motion/quarn_library.h"
#include "game/state/global_game_manager.h"
#include "game/state/level_holder.h"
#include "game/ui/level/game_ui.h"
#include "game/ui/level/level_end_screen.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"

namespace game {

VT_REFLECT(TutorialFinish) {
    type.Field("_background", &TutorialFinish::_background)
        .Field("_headerText", &TutorialFinish::_headerText)
        .Field("_middleText", &TutorialFinish::_middleText)
        .Field("_nextButton", &TutorialFinish::_nextButton)
        .Method("ShowFinishTutorialPanel", &TutorialFinish::ShowFinishTutorialPanel)
        .Method("ExitTutoralClick", &TutorialFinish::ExitTutoralClick)
        .Method("LoadScene", &TutorialFinish::LoadScene);
}

namespace {

void Shift(const vt::Ref<vt::Transform>& part, float dy) {
    if (part) part->SetLocalPosition(part->LocalPosition() + vt::Vec3{0, dy, 0});
}

}  // namespace

void TutorialFinish::Awake() {
    GetWorld().RegisterInstance(*this, vt::InstanceRule::KeepFirst);
    if (_background) {
        _background->SetEnabled(false);
        // Starts from clear black, so the fade in ShowFinishTutorialPanel only has to raise the
        // alpha.
        _background->color = {0, 0, 0, 0};
    }
    Shift(_headerText, PARK_OFFSET);
    Shift(_middleText, -PARK_OFFSET);
    Shift(_nextButton, -PARK_OFFSET);
}

void TutorialFinish::ShowFinishTutorialPanel() {
    if (_background) {
        _background->SetEnabled(true);
        StartRoutine(QuarnLibrary::ImageAlpha(*_background, 1, BACKGROUND_FADE_TIME));
    }
    // The target is counted from where the part stands now: a header authored at y = 300 is parked
    // at 2300 and slides back to 300. A second call would carry it on to -1700, so show the panel
    // only once.
    const auto slide = [this](const vt::Ref<vt::Transform>& part, float dy, float time) {
        if (part)
            StartRoutine(QuarnLibrary::LocalSmoothMovementPoping(
                *part, part->LocalPosition() + vt::Vec3{0, dy, 0}, time));
    };
    slide(_headerText, -PARK_OFFSET, HEADER_TIME);
    slide(_middleText, PARK_OFFSET, MIDDLE_TIME);
    slide(_nextButton, PARK_OFFSET, BUTTON_TIME);
}

void TutorialFinish::ExitTutoralClick() {
    vt::World& world = GetWorld();
    if (GameUI* hud = GameUI::Instance(world)) hud->ShowBlackOut();
    // Room 0 is no tutorial level of its own and gives the first one.
    if (const LevelHolder* holder = LevelHolder::Instance(world))
        asyncOperation = LevelEndScreen::StartLoading(world, holder->GetTutorialSceneName(0));
    // Progress is saved while this scene still runs, before LoadScene lets the next one in. An
    // empty Pistols list leaves CurrentWeapon as it was.
    if (GlobalGameManager* ggm = GlobalGameManager::Instance(world)) {
        ggm->progressData.CurrentWeaponType = 1;
        if (!ggm->Pistols.empty()) ggm->CurrentWeapon = ggm->Pistols[0];
        ggm->progressData.Tutorial = true;
        ggm->SaveProgressData();
    }
    Invoke("LoadScene", LOAD_SCENE_DELAY);
}

void TutorialFinish::LoadScene() {
    // Without a LevelHolder no load was started, and the player stays in this scene.
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

}  // namespace game
