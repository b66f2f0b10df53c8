/*
 * Plays the hub tutorial by acting on its highlight with one tap or swipe at a time. Each call
 * looks up the running tutorial, restarts its clocks when the step has changed, and holds back
 * until the highlight, the dimming and the text are all up. The gesture then goes through the
 * shared ScreenTaps, whose answer decides whether the repeat delay starts.
 */
#include "app/hub_tour_guide.h"

#include <string>

#include "app/screen_taps.h"
#include "game/hub/hub_tutorial.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace app {
namespace {

constexpr double kReadTime = 0.6;  // after the step has come up, as a player reads its text
constexpr double kActAgain = 1.5;
constexpr float kSwipeHalf = 150;  // canvas units each side of the highlight

}  // namespace

bool HubTourGuide::Step() {
    game::HubTutorial* tour = game::HubTutorial::Running(world_);
    const vt::UiSystem* ui = world_.FindSystem<vt::UiSystem>();
    if (!tour || !ui) return false;
    const game::HubTutorialStates step = tour->CurrentTutorialState;
    const double now = world_.Time();
    // The step is compared with the last one seen, so the clocks restart and the line is printed
    // once per change, the first step included.
    if (shown_ != step) {
        shown_ = step;
        since_ = now;
        lastAct_ = -1;
        std::fprintf(out_, "hub tour step %s\n", std::string(game::HubTutorial::StepName(step)).c_str());
        std::fflush(out_);
    }
    const vt::Transform* spot = tour->_tutorialCircleTransform.Get();
    const vt::Image* dim = tour->_tutorialCircleImage.Get();
    // The 0.01 leaves room for rounding at the end of the fade.
    const bool showing = spot && dim && dim->color.a >= game::HubTutorial::DIM_ALPHA - 0.01f &&
                         tour->_tutorialText && !tour->_tutorialText->text.empty();
    if (!showing || now - since_ < kReadTime || (lastAct_ >= 0 && now - lastAct_ < kActAgain)) return true;
    const vt::Vec2 at{spot->LocalPosition().x, spot->LocalPosition().y};
    bool acted = false;
    // Both swipes are centred on the highlight: with it at (100, 200), this one runs from (100,
    // 350) down to (100, 50).
    if (step == game::HubTutorialStates::SwipePistol) {
        acted = taps_.Swipe(ui->CanvasToScreen({at.x, at.y + kSwipeHalf}),
                            ui->CanvasToScreen({at.x, at.y - kSwipeHalf}));
    } else if (step == game::HubTutorialStates::SwipeToShotguns) {
        acted = taps_.Swipe(ui->CanvasToScreen({at.x + kSwipeHalf, at.y}),
                            ui->CanvasToScreen({at.x - kSwipeHalf, at.y}));
    } else {
        acted = taps_.TapAt(ui->CanvasToScreen(at));
    }
    // A refused gesture leaves the time alone, so the next call tries again at once instead of
    // after 1.5 s.
    if (acted) lastAct_ = now;
    return true;
}

}  // namespace app
