// The bot between fights: the screens' buttons, the ability screen and the ads' videos.

#include "app/bot.h"
#include "game/abilities/ability_screen.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace app {
namespace {

// The screens' buttons the bot presses, by the method each is bound to, in the order it looks for them:
// the level-up window's plain reward comes before the finish screen behind it; in the hub the starter
// pack's window is closed before the play button behind it; the guided lesson ends on its closing panel.
constexpr const char* kScreenButtons[] = {"GetButtonClick",   "GoToHubClick",    "RestartClick",
                                          "CloseOfferButton", "PlayButtonClick", "ExitTutoralClick"};
// Once in a level each: a revive on the first death and the doubled finish reward, both by video.
constexpr const char* kRevive = "ContinueClick";
constexpr const char* kDoubleReward = "GetX2Click";
// A video's close button, there once the video has played.
constexpr const char* kCloseVideo = "Close";

}  // namespace

bool Bot::CloseVideo() {
    vt::Button* close = taps_.Reachable(kCloseVideo);
    if (!close) return false;
    Lift();
    // The button stays up for the frame that handles the release: one tap per video.
    if (closedVideo_.Get() != close && taps_.Tap(kCloseVideo)) {
        closedVideo_ = close;
        ++adsInLevel_;
    }
    return true;
}

// Like a player, the bot reads a screen for a moment before it taps: a button is tapped once it has been
// within reach for kReadTime (which also leaves every screen on view long enough for a screenshot).
void Bot::TapScreens() {
    if (done_ || taps_.Tapping()) return;
    const char* reachable = nullptr;
    if (!revivedInLevel_ && taps_.Reachable(kRevive)) {
        reachable = kRevive;
    } else if (!doubledInLevel_ && taps_.Reachable(kDoubleReward)) {
        reachable = kDoubleReward;
    } else {
        for (const char* method : kScreenButtons) {
            if (taps_.Reachable(method)) {
                reachable = method;
                break;
            }
        }
    }
    if (!DoneReading(reachable != nullptr) || !taps_.Tap(reachable)) return;
    if (reachable == kRevive) revivedInLevel_ = revivePending_ = true;
    if (reachable == kDoubleReward) doubledInLevel_ = true;
}

bool Bot::DoneReading(bool somethingToTap) {
    constexpr double kReadTime = 1;
    if (!somethingToTap) {
        readingSince_.reset();
        return false;
    }
    if (!readingSince_) readingSince_ = world_.Time();
    if (world_.Time() - *readingSince_ < kReadTime) return false;
    readingSince_.reset();
    return true;
}

bool Bot::PickAbility() {
    const game::AbilityScreen* screen = game::AbilityScreen::Instance(world_);
    if (!screen) return false;
    if (taps_.Tapping()) return true;
    // One free pick, then on: a second pick would ask for a video.
    const char* method = screen->FirstAbilityChoosen ? "PlayButtonClick" : "AbilityButtonClick";
    const auto offered = static_cast<int32_t>(taps_.AllReachable(method).size());
    if (!DoneReading(offered > 0)) return offered > 0;
    taps_.Tap(method, pickRandom_ && offered > 1 ? static_cast<size_t>(pickRandom_->Range(0, offered)) : 0);
    return true;
}

}  // namespace app
