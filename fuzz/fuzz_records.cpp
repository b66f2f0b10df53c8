// Feeds arbitrary bytes to every kind of saved file (each game record through the save-file store, the
// integer store and the notification schedule): whatever is on disk, loading never crashes and either
// loads or keeps the file aside.

#include <unistd.h>
#include <cstdint>
#include <fstream>
#include <string>

#include "game/state/armor_data_class.h"
#include "game/state/player_data_class.h"
#include "game/state/progress_data_class.h"
#include "game/state/weapon_data_class.h"
#include "platform/core/log.h"
#include "platform/services/file_notification_service.h"
#include "platform/storage/int_store.h"
#include "platform/storage/save_file_store.h"

// Each input is written as-is to six save files in a per-process directory, and then each file is
// read back through the store that owns it. The directory path and the silent log sink are set up
// once, on the first call, and the files are rebuilt on every call. Loaded values are discarded,
// so only a crash or a sanitizer report counts as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        vt::Log::SetSink([](vt::LogLevel, std::string_view) {});
        // The process id keeps parallel fuzzing processes apart; with a shared directory, one
        // would delete another's files mid-run.
        auto d = std::filesystem::temp_directory_path() / ("vantorra-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    // Starting from an empty directory keeps anything left by the previous input from affecting
    // this one, so a failing input reproduces alone.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const char* files[] = {"PlayerData.json",       "ProgressData.json",
                           "WeaponData.json",       "ArmorData.json",
                           vt::IntStore::kFileName, vt::FileNotificationService::kFileName};
    for (const char* file : files) {
        // The temporary stream closes at the end of the statement, so the bytes are flushed before
        // a store opens the file.
        std::ofstream(dir / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    vt::SaveFileStore store(dir);
    store.Load("PlayerData", [](const nlohmann::json& j) { (void)game::PlayerDataClass::FromJson(j); });
    store.Load("ProgressData", [](const nlohmann::json& j) { (void)game::ProgressDataClass::FromJson(j); });
    store.Load("WeaponData", [](const nlohmann::json& j) { (void)game::WeaponDataClass::FromJson(j); });
    store.Load("ArmorData", [](const nlohmann::json& j) { (void)game::ArmorDataClass::FromJson(j); });
    vt::IntStore ints(dir / vt::IntStore::kFileName);
    (void)ints.GetInt("Room");
    // A clock fixed at zero makes the outcome depend on the input, not on the time of the run.
    vt::FileNotificationService notifications(dir / vt::FileNotificationService::kFileName,
                                              [] { return int64_t{0}; });
    (void)notifications.Scheduled();
    return 0;
}
