#include "app/headless_runner.h"

#include <cstdio>

#include "app/boot.h"
#include "platform/core/world.h"

namespace app {

int RunHeadless(const CommandLine& cmd) {
    ApplyLogLevel(cmd);
    vt::World world({.contentDir = cmd.contentDir, .seed = cmd.seed, .dataDir = cmd.dataDir});
    Boot(world, cmd);
    world.Advance(cmd.seconds.value_or(kDefaultHeadlessSeconds));
    std::printf("active scene: %s\n", world.ActiveSceneName().c_str());
    return 0;
}

}  // namespace app
