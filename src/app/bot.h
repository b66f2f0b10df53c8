#pragma once
// A player for tests and demonstrations. It drives the game through the real input path, a finger on
// the floating joystick, and plays room after room: in the start booth it first takes every free stand
// weapon that does more damage a second than the one in hand (walking into the stand, tapping its
// button); then it walks along the navigation mesh toward the nearest living enemy (and steps back from
// one too close to aim at), lifts the finger while the
// soldier faces one (the soldier aims and fires by itself), walks on when the target is lost, and heads
// for the door once it opens. Between rooms it reads the screens as a player would, tapping their
// buttons through the same pointer path after a moment's reading: it waits for the joystick's area to
// be in front (a black-out, a screen or a video covers it), takes the level-up reward, asks once a level
// for the doubled finish reward and, on its first death in a level, for a revive (both by video; when no
// video is ready it takes the plain way), leaves the finish screen for the hub and restarts a room it
// died in. A video, interstitial or rewarded, it closes with its close button once the video has played.
// After each room, and after each level it finished, it prints one line:
//   room NAME cleared|died|timeout time=S kills=K/N damage=D deaths=X
//   level L finished money=M exp=E player_level=P ads=K
// (what the finish screen paid, the player level after it, and the videos watched in the level). It is done
// once the hub is reached after the number of levels it was asked to play; before that (and in a hub it
// starts in), it spends the money (see HubShopper, which prints one `hub ...` line) and presses play for the
// next level. The same save, seed and build give the same lines.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/hub_shopper.h"
#include "app/hub_tour_guide.h"
#include "app/screen_taps.h"
#include "app/tutorial_coach.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/random.h"

namespace vt {
class Button;
class GameObject;
class World;
}  // namespace vt

namespace game {
class GameManager;
}

namespace app {

class Bot {
public:
    // With `pickSeed` the bot takes a random ability on the ability screen, drawn from its own generator
    // (the game's random numbers stay as they are); without, the first one offered.
    // It plays `levels` levels (at least one) before it is done.
    explicit Bot(vt::World& world, std::FILE* out = stdout, std::optional<uint64_t> pickSeed = std::nullopt,
                 int levels = 1);

    // Before every frame: follows the room and moves the finger.
    void BeforeFrame();
    // At the end of the run: a room still being played ends as a timeout.
    void Finish();
    // The hub was reached: nothing is left to play.
    bool Done() const { return done_; }

    // Plays `seconds` of game time in fixed frames, as World::Advance does, with the bot's hand on the
    // joystick when there is a bot, until the bot is done.
    static void Play(vt::World& world, double seconds, Bot* bot);

private:
    struct RoomRecord {
        std::string name;
        double start = 0;
        int32_t enemies = 0;  // taking part, known once the room has chosen them
        float damage = 0;
        int deaths = 0;
        vt::Ref<game::GameManager> room;
        bool doorOpened = false;
    };

    // What a level's finish is measured against: the records as its last room began.
    struct LevelStart {
        int32_t level = 0;
        int32_t money = 0;
        int32_t experience = 0;  // in all, across player levels
    };

    void FollowRoom();
    // In the start booth: walks to and takes a free stand weapon that does more damage a second than the
    // one in hand; false when there is none to take (any more).
    bool TakeBetterWeapon();
    void FollowLevel();
    void TapScreens();
    // A video played to its end is closed with its close button; true while the bot does that.
    bool CloseVideo();
    // On the ability screen: takes an ability, then goes on; false when the screen is not up.
    bool PickAbility();
    // True once something to tap has been within reach for the reading time.
    bool DoneReading(bool somethingToTap);
    int32_t TotalExperience() const;
    void End(const char* result);
    void TrackDamage();
    void TrackDoor();
    void TrackProgress();
    std::optional<vt::Vec3> Goal() const;
    std::optional<vt::Vec3> NearbyPickup(vt::Vec3 at) const;
    void Steer(const std::optional<vt::Vec3>& goal);
    void Touch(vt::Vec2 offset);
    // Whether a finger landing there reaches the joystick, not a screen or the black-out over it.
    bool JoystickInFront(vt::Vec2 at) const;
    vt::Vec2 FingerHome() const;
    void Lift();

    vt::World& world_;
    std::FILE* out_;
    std::optional<RoomRecord> record_;
    std::optional<LevelStart> levelStart_;
    ScreenTaps taps_;
    HubShopper shopper_;
    HubTourGuide guide_;
    TutorialCoach coach_;
    std::optional<vt::Random> pickRandom_;
    std::optional<double> readingSince_;  // since when a screen's button has been within reach
    bool done_ = false;
    int levelsLeft_ = 1;
    bool inHub_ = false;            // arrived in the hub and not yet left it
    double arrivedAt_ = 0;          // when the hub last opened
    bool lastLevelPlayed_ = false;  // the levels asked for are finished
    bool tourBeforeStop_ = false;   // a hub tour is followed before the run ends
    // Videos closed in the level being played, and the two rewarded offers taken once a level.
    int adsInLevel_ = 0;
    bool revivedInLevel_ = false;
    bool doubledInLevel_ = false;
    bool revivePending_ = false;       // a revive was asked for and has not come (yet)
    vt::Ref<vt::Button> closedVideo_;  // the close button last tapped
    float lastHealth_ = 0;
    float lastLostArmor_ = 0;
    bool fingerDown_ = false;
    bool seenAlive_ = false;
    vt::Ref<game::GameManager> endedRoom_;  // a room already reported is not reported again
    std::vector<vt::Vec3> path_;
    mutable std::vector<vt::GameObject*> pickups_;
    // The pickup being walked to, since when, and the ones given up in this room.
    mutable vt::Ref<vt::GameObject> chasedPickup_;
    mutable double chaseSince_ = 0;
    mutable std::vector<vt::Ref<vt::GameObject>> leftPickups_;
    // While the soldier faces an enemy it cannot hurt (cover in the way), the bot walks on toward it.
    float enemyHealth_ = 0;
    double lastProgress_ = 0;
    double pushUntil_ = 0;
};

}  // namespace app
