// Feeds arbitrary bytes to the save-file store as a saved record and reads it as each game record:
// whatever is on disk, loading never crashes and either loads or keeps the file aside.

#include <unistd.h>
#include <cstdint>
#include <fstream>
#include <string>

#include "game/state/armor_data_class.h"
#include "game/state/player_data_class.h"
#include "game/state/progress_data_class.h"
#include "game/state/weapon_data_class.h"
#include "platform/core/log.h"
#include "platform/storage/save_file_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        vt::Log::SetSink([](vt::LogLevel, std::string_view) {});
        auto d = std::filesystem::temp_directory_path() / ("vantorra-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    vt::SaveFileStore store(dir);
    const char* keys[] = {"PlayerData", "ProgressData", "WeaponData", "ArmorData"};
    for (const char* key : keys) {
        std::ofstream(dir / (std::string(key) + ".json"), std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    store.Load("PlayerData", [](const nlohmann::json& j) { (void)game::PlayerDataClass::FromJson(j); });
    store.Load("ProgressData", [](const nlohmann::json& j) { (void)game::ProgressDataClass::FromJson(j); });
    store.Load("WeaponData", [](const nlohmann::json& j) { (void)game::WeaponDataClass::FromJson(j); });
    store.Load("ArmorData", [](const nlohmann::json& j) { (void)game::ArmorDataClass::FromJson(j); });
    return 0;
}
