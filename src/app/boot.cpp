#include "app/boot.h"

#include <system_error>

#include "game/state/level_holder.h"

namespace app {

std::string CheckStartScene(const CommandLine& cmd) {
    if (!cmd.scene) return {};
    const std::filesystem::path file = cmd.contentDir / "scenes" / (*cmd.scene + ".json");
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return {};
    return "no scene named '" + *cmd.scene + "' (looked for " + file.string() + ")";
}

void Boot(vt::World& world, const CommandLine& cmd) {
    world.LoadScene(kBootScene);
    if (!cmd.scene) return;
    // The holder opens the first scene once it starts; it opens this one instead, after the saved
    // records are loaded, so the scene plays with the progress as it is.
    if (game::LevelHolder* holder = game::LevelHolder::Instance(world)) {
        holder->StartScene = *cmd.scene;
    } else {
        world.LoadScene(*cmd.scene);
    }
}

}  // namespace app
