#pragma once
// The guided hub tours. The first, on the first hub visit: open the stand, swipe to the second pistol,
// buy, upgrade and favour it, go back, play. The second, on the visit after the first regular level: open
// the stand, swipe to the shotguns, upgrade the first one, go back, open the character, upgrade the armour,
// go back, play. Each step dims the screen around its spot with a pointing finger and a text; the hub lets
// through only the action the step asks for and calls back in here when it happens. A tour counts as
// passed only when its play button is pressed; the step itself lives in memory only.

#include <string>
#include <string_view>
#include <vector>

#include "game/hub/hub_tutorial_states.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/world.h"

namespace vt {
class Animator;
class Image;
class Text;
}  // namespace vt

namespace game {

class GlobalGameManager;

class HubTutorial : public vt::Component {
    VT_TYPE(HubTutorial, vt::Component)

public:
    HubTutorialStates CurrentTutorialState = HubTutorialStates::GoToWeapon;
    vt::Ref<vt::Transform> _tutorialCircleTransform;
    vt::Ref<vt::Image> _tutorialCircleImage;
    std::vector<vt::Ref<vt::Image>> _tutorialBackgrounds;
    vt::Ref<vt::Transform> _tutorialFinger;
    vt::Ref<vt::Animator> _tutorialTopBottomFinger;
    vt::Ref<vt::Text> _tutorialText;
    // One entry per step, in step order.
    std::vector<std::string> _tutorialStagesText;
    std::vector<vt::Ref<vt::Transform>> _tutorialPoints, _tutorialTextPoints;

    static constexpr float FADE_TIME = 0.5f;
    static constexpr float DIM_ALPHA = 0.7f;
    static constexpr float NEXT_STAGE_DELAY = 0.5f;

    static HubTutorial* Instance(const vt::World& world) { return world.Instance<HubTutorial>(); }
    // The tour whose gates hold in this hub visit: active, and the hub's TutorialOff not set; else null.
    static HubTutorial* Running(const vt::World& world);

    bool Active() const { return _isTutorialActive; }
    void ShowTutorialStage();
    void HideTutorialStage();
    void GoToNextTutorialStage();

    void TapOnWeaponStand();
    void SwipeWeaponModel();
    void SwipeWeaponCategory();
    void BuyPistol();
    void UpgradePistol();
    void FavouritePistol();
    void UpgradeShotgun();
    void BackToHubFromPistol();
    void BackToHubFromShotgun();
    void BackToHubFromCharacter();

    // The analytics name sent when `step` is left; empty for the steps that send none.
    static std::string_view StepEventName(HubTutorialStates step);
    // The enumerator's own name.
    static std::string_view StepName(HubTutorialStates step);

protected:
    void Awake() override;
    void Start() override;

private:
    // Where a tour starts on this save, skipping what the player has done already.
    static HubTutorialStates StartStep(const GlobalGameManager& ggm);
    void AdvanceFrom(HubTutorialStates step);
    void FadeTo(float alpha);
    void SetSwipeFinger(bool enabled);

    // One fade per darkening image (the highlight's first): a new fade replaces the last.
    std::vector<vt::RoutineHandle> _fades;
    vt::Vec3 _fingerDefaultPos;
    bool _isTutorialActive = false;
};

}  // namespace game
