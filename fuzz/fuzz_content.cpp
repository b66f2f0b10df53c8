// Feeds arbitrary bytes to the content loader as a scene that instantiates a prefab: a broken content
// file gives errors, never a crash.

#include <unistd.h>
#include <cstdint>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        vt::Log::SetSink([](vt::LogLevel, std::string_view) {});
        auto d =
            std::filesystem::temp_directory_path() / ("vantorra-fuzz-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "scenes");
        std::filesystem::create_directories(d / "prefabs");
        return d;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir / "scenes" / "Fuzz.json", std::ios::binary) << text;
    std::ofstream(dir / "prefabs" / "fuzz.json", std::ios::binary) << text;
    vt::World world({.contentDir = dir});
    world.LoadScene("Fuzz");
    world.GetAssets().LoadPrefab("prefabs/fuzz.json");
    world.Frames(2);
    return 0;
}
