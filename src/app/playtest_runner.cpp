/*
 * Runs a scene that plays itself until the requested number of attempts is done, then prints a
 * summary and turns the outcome into an exit code. The boot frame has to come first, because the
 * controller exists only once the scene is open, and the result file has to be chosen before the
 * next frame starts its objects. After that the loop only advances frames and watches the
 * controller's counter.
 */
#include "app/playtest_runner.h"

#include <cmath>
#include <cstdio>

#include "app/boot.h"
#include "game/autotest/auto_training_controller.h"
#include "game/level/game_manager.h"
#include "platform/core/world.h"

namespace app {

int RunPlaytest(const CommandLine& cmd) {
    constexpr float kFrame = 1.0f / 60.0f;
    ApplyLogLevel(cmd);
    vt::World world({.contentDir = cmd.contentDir, .seed = cmd.seed, .dataDir = cmd.dataDir});
    world.GetInput().SetScreenSize({static_cast<float>(cmd.width), static_cast<float>(cmd.height)});
    CommandLine start = cmd;
    // Boot gets a copy of the command line whose scene is the one to play-test; the caller's stays
    // as it was.
    start.scene = cmd.playtest;
    Boot(world, start);
    // The boot scene's holder opens the scene at the end of the first frame; its objects start in the
    // next, so the result file is chosen in between.
    world.Frame(kFrame);
    vt::Ref<game::AutoTrainingController> controller = game::AutoTrainingController::Instance(world);
    const game::GameManager* room = game::GameManager::Instance(world);
    // The scene name is checked too, so a scene that failed to open is refused even if a
    // controller and a level manager are found.
    if (world.ActiveSceneName() != *cmd.playtest || !controller || !room || !room->AutoTraining) {
        std::fprintf(
            stderr,
            "vantorra: %s does not play itself: it needs a level controller with AutoTraining and an "
            "AutoTrainingController\n",
            cmd.playtest->c_str());
        return 1;
    }
    if (cmd.out) controller->OutputFilename = cmd.out->string();
    std::string problem;
    if (!controller->OpenWriter(problem)) {
        std::fprintf(stderr, "vantorra: %s\n", problem.c_str());
        return 1;
    }
    // The limit covers the whole run, at 600 s or 36000 frames per attempt: 10 attempts may take
    // 360000 frames, and quick ones leave their spare time to slow ones.
    const auto maxFrames = static_cast<int64_t>(std::ceil(cmd.attempts * kMaxAttemptSeconds / kFrame));
    int64_t frames = 0;
    // The reference is tested before each read of the counter, since a frame can remove the
    // controller.
    while (controller && controller->TrainingCounter < cmd.attempts && frames < maxFrames) {
        world.Frame(kFrame);
        ++frames;
    }
    if (!controller) {
        std::fprintf(stderr, "vantorra: the play-testing controller of %s went away\n",
                     cmd.playtest->c_str());
        return 1;
    }
    controller->CloseWriter();
    const int32_t done = controller->TrainingCounter;
    // Without a single shot the accuracy is given as 0, which avoids a division by zero.
    const float accuracy =
        controller->overallShots > 0 ? 100 * controller->overallHits / controller->overallShots : 0;
    std::printf(
        "play-testing %s: %d attempts in %.0f s of game time, enemy armour now %d, recommended %d, "
        "accuracy %.1f%%, results in %s\n",
        cmd.playtest->c_str(), done, frames * static_cast<double>(kFrame), controller->EnemyArmor,
        controller->BestArmorValue, accuracy, controller->OutputFilename.c_str());
    // This comes after the writer is closed and the summary printed, so a run cut short still
    // reports the attempts it finished.
    if (done < cmd.attempts) {
        std::fprintf(stderr, "vantorra: stopped after %d of %d attempts: no attempt ended within %.0f s\n",
                     done, cmd.attempts, kMaxAttemptSeconds);
        return 1;
    }
    return 0;
}

}  // namespace app
