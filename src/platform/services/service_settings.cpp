/*
 * Fills one settings struct in two passes, first from the content file and then from the
 * operator's file. Each file is read as a JSON object and applied through tables that pair a key
 * with a member, a rule and the words for its message. Keys a file lacks leave the earlier value
 * alone, which is what lets the second pass override the first. Problems are collected in file
 * order and logged at the end.
 */
#include "platform/services/service_settings.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/core/assets.h"
#include "platform/core/content_loader.h"
#include "platform/core/log.h"
#include "platform/storage/save_stores.h"

namespace vt {

namespace {

using nlohmann::json;

// Upper-case digits are refused: 0123456789abcdef passes, 0123456789ABCDEF does not.
bool IsUnitId(const std::string& text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Plain HTTP to a named host, an optional port and path: all the local services speak.
bool IsHttpUrl(const std::string& text) {
    const std::string scheme = "http://";
    if (text.rfind(scheme, 0) != 0) return false;
    const std::string rest = text.substr(scheme.size());
    const size_t hostEnd = std::min(rest.find('/'), rest.size());
    const std::string hostPort = rest.substr(0, hostEnd);
    const size_t colon = hostPort.find(':');
    const std::string host = hostPort.substr(0, colon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '.' || c == '-';
        })) {
        return false;
    }
    if (colon == std::string::npos) return true;
    const std::string port = hostPort.substr(colon + 1);
    // Five digits at most keep stoi within int: 99999 converts and is then refused by the range
    // check. A second colon ends up in the port text and fails the digit test.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return false;
    const int number = std::stoi(port);
    return number >= 1 && number <= 65535;
}

// The expected and turnsOff texts are pieces of the sentence Apply builds, so they must read on
// after "must be" and after a semicolon. A row that omits the flags is neither secret nor allowed
// to be empty by flag.
struct TextKey {
    const char* key;
    std::string ServiceSettings::*field;
    std::function<bool(const std::string&)> valid;  // empty: any text
    const char* expected;
    const char* turnsOff;
    bool secret = false;
    bool emptyAllowed = false;
};

struct NumberKey {
    const char* key;
    double ServiceSettings::*field;
    double low, high;
};

// A text setting without a row here is ignored by Apply. A row whose value must stay out of the
// log needs the secret flag, or a refused value is quoted in the message.
const std::vector<TextKey>& TextKeys() {
    static const std::vector<TextKey> keys = {
        {"sdkKey", &ServiceSettings::sdkKey, IsWellFormedSdkKey, "86 letters, digits, '-' or '_'",
         "ads are off", true},
        {"interstitialUnitId", &ServiceSettings::interstitialUnitId, IsUnitId,
         "16 lower-case hexadecimal digits", "ads are off"},
        {"rewardedUnitId", &ServiceSettings::rewardedUnitId, IsUnitId, "16 lower-case hexadecimal digits",
         "ads are off"},
        {"networkName", &ServiceSettings::networkName, nullptr, "a text", "ad events name no network"},
        {"connectivityUrl", &ServiceSettings::connectivityUrl, IsHttpUrl,
         "an address http://host[:port][/path]", "the connectivity check is off", false, true},
        {"collectorUrl", &ServiceSettings::collectorUrl, IsHttpUrl, "an address http://host[:port][/path]",
         "analytics stay in local files", false, true},
    };
    return keys;
}

const std::vector<NumberKey>& NumberKeys() {
    static const std::vector<NumberKey> keys = {
        {"adLoadSeconds", &ServiceSettings::adLoadSeconds, 0, 3600},
        {"adLoadFailRate", &ServiceSettings::adLoadFailRate, 0, 1},
        {"adVideoSeconds", &ServiceSettings::adVideoSeconds, 0, 3600},
    };
    return keys;
}

// Applies the keys a file holds; a bad value clears what it feeds (text) or keeps the earlier value
// (number), with one line saying what is wrong, where, and what is expected.
void Apply(const json& doc, const std::string& where, ServiceSettings& settings,
           std::vector<std::string>& problems) {
    for (const TextKey& key : TextKeys()) {
        // Skipped before anything is cleared, so the operator's file can hold just the keys it
        // changes.
        if (!doc.contains(key.key)) continue;
        const json& value = doc[key.key];
        std::string& field = settings.*key.field;
        const bool isText = value.is_string();
        const std::string text = isText ? value.get<std::string>() : std::string();
        // An empty connectivityUrl is accepted through its flag although IsHttpUrl would refuse
        // it, while an empty sdkKey is a problem. A key without a rule, such as networkName, takes
        // any text.
        const bool ok = isText && ((key.emptyAllowed && text.empty()) || !key.valid || key.valid(text));
        if (ok) {
            field = text;
            continue;
        }
        // A bad operator value also wipes a good one from the content file, so the feature goes
        // off instead of running on a value the operator meant to replace.
        field.clear();
        // Says what was found only by its length: the key must not reach a log.
        std::string found = !isText      ? "not a text"
                            : key.secret ? std::to_string(text.size()) + " characters"
                                         : "\"" + text + "\"";
        problems.push_back(where + ": \"" + key.key + "\" must be " + key.expected + " (found " + found +
                           "); " + key.turnsOff + ". Fix the value in that file.");
    }
    for (const NumberKey& key : NumberKeys()) {
        if (!doc.contains(key.key)) continue;
        const json& value = doc[key.key];
        // The type is tested first because get<double> throws on a text. Both bounds are accepted,
        // so a fail rate of exactly 1 is valid and 1.5 is not.
        if (value.is_number() && std::isfinite(value.get<double>()) && value.get<double>() >= key.low &&
            value.get<double>() <= key.high) {
            settings.*key.field = value.get<double>();
            continue;
        }
        problems.push_back(where + ": \"" + key.key + "\" must be a number from " + json(key.low).dump() +
                           " to " + json(key.high).dump() + "; the earlier value " +
                           json(settings.*key.field).dump() + " is kept. Fix the value in that file.");
    }
}

// Each failure adds exactly one message, which lets LoadServiceSettings append its own ending to
// problems.back().
bool ReadObject(const std::filesystem::path& file, json& doc, std::vector<std::string>& problems) {
    std::string error;
    if (!ReadContentJson(file, doc, error)) {
        problems.push_back(error);
        return false;
    }
    if (!doc.is_object()) {
        problems.push_back(file.string() + ": expected an object of settings");
        return false;
    }
    return true;
}

}  // namespace

bool IsWellFormedSdkKey(const std::string& key) {
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

LoadedServiceSettings LoadServiceSettings(const std::filesystem::path& contentFile,
                                          const std::filesystem::path& operatorFile) {
    LoadedServiceSettings loaded;
    json doc;
    if (ReadObject(contentFile, doc, loaded.problems)) {
        Apply(doc, contentFile.string(), loaded.settings, loaded.problems);
    } else {
        loaded.problems.back() += "; ads, the connectivity check and the analytics export are off";
    }
    std::error_code error;
    // With an error code this does not throw; a file whose existence cannot be determined counts
    // as absent.
    if (std::filesystem::exists(operatorFile, error)) {
        if (ReadObject(operatorFile, doc, loaded.problems)) {
            Apply(doc, operatorFile.string(), loaded.settings, loaded.problems);
        } else {
            loaded.problems.back() += "; the operator's settings are ignored, the game's own are used";
        }
    }
    // Logged only here, once the endings above are attached.
    for (const std::string& problem : loaded.problems) Log::Warning(problem);
    return loaded;
}

// Keeps the settings and drops the problem list, which has already been logged.
ServiceConfig::ServiceConfig(World& world)
    : settings_(LoadServiceSettings(
                    world.GetAssets().Resolve(std::string("settings/") + ServiceSettings::kFileName),
                    world.System<SaveStores>().Directory() / ServiceSettings::kFileName)
                    .settings) {}

}  // namespace vt
