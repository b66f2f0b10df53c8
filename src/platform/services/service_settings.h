#pragma once
// The settings that belong to the game's operator: the ad mediation key and unit identifiers, the
// network name reported with ad events, the connectivity-check and analytics-collector addresses, and
// how the local ad provider behaves. They come from the content file settings/services.json, and each
// key present in the operator's services.json in the data folder overrides it.
//
// A malformed value is refused with one clear message (what, where, what to do) and the feature it feeds
// is off for the run; the game always goes on. The SDK key is a secret: no message ever contains it.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace vt {

struct ServiceSettings {
    static constexpr const char* kFileName = "services.json";

    std::string sdkKey;              // 86 letters, digits, '-' or '_'
    std::string interstitialUnitId;  // 16 lower-case hexadecimal digits
    std::string rewardedUnitId;      // 16 lower-case hexadecimal digits
    std::string networkName;         // reported with every ad event
    std::string connectivityUrl;     // "http://host[:port][/path]"; empty: no connectivity check
    std::string collectorUrl;        // "http://host[:port][/path]"; empty: analytics stay in local files

    // The local ad provider: seconds a load takes, the share of loads that fail, the length of a video.
    double adLoadSeconds = 2;
    double adLoadFailRate = 0;
    double adVideoSeconds = 5;

    // Ads run only with a well-formed key and both unit identifiers.
    bool AdsEnabled() const {
        return !sdkKey.empty() && !interstitialUnitId.empty() && !rewardedUnitId.empty();
    }
};

struct LoadedServiceSettings {
    ServiceSettings settings;
    std::vector<std::string> problems;  // one line each; already logged as warnings
};

// 86 letters, digits, '-' or '_': what a mediation SDK takes as its key.
bool IsWellFormedSdkKey(const std::string& key);

// A missing operator file is normal (nothing is overridden); a missing content file turns ads, the
// connectivity check and the export off.
LoadedServiceSettings LoadServiceSettings(const std::filesystem::path& contentFile,
                                          const std::filesystem::path& operatorFile);

// The world's settings, read once from its content folder and data folder.
class ServiceConfig final : public WorldSystem {
public:
    explicit ServiceConfig(World& world);
    explicit ServiceConfig(ServiceSettings settings) : settings_(std::move(settings)) {}
    const ServiceSettings& Settings() const { return settings_; }

private:
    ServiceSettings settings_;
};

}  // namespace vt
