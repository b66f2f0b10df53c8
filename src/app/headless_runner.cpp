#include "app/headless_runner.h"

#include <cstdio>
#include <optional>

#include "app/boot.h"
#include "app/bot.h"
#include "platform/core/world.h"

namespace app {

int RunHeadless(const CommandLine& cmd) {
    ApplyLogLevel(cmd);
    vt::World world({.contentDir = cmd.contentDir, .seed = cmd.seed, .dataDir = cmd.dataDir});
    // The screen a phone in portrait would have, for what reads it (the joystick's scale, the canvas).
    world.GetInput().SetScreenSize({static_cast<float>(cmd.width), static_cast<float>(cmd.height)});
    Boot(world, cmd);
    std::optional<Bot> bot;
    if (cmd.bot) bot.emplace(world, stdout, cmd.botSeed, cmd.levels);
    Bot::Play(world, cmd.seconds.value_or(kDefaultHeadlessSeconds), bot ? &*bot : nullptr);
    std::printf("active scene: %s after %.1f s of game time\n", world.ActiveSceneName().c_str(),
                world.Time());
    return 0;
}

}  // namespace app
