#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game::testing {

inline std::vector<std::string> KeysOf(const nlohmann::ordered_json& json) {
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    return keys;
}

// Saves to text and reads back, as a save and a later start would.
template <class Record>
Record ThroughText(const Record& record) {
    return Record::FromJson(nlohmann::json::parse(record.ToJson().dump()));
}

// The default record's JSON with one member replaced.
template <class Record>
nlohmann::json DefaultsWith(const char* name, nlohmann::json value) {
    nlohmann::json json = nlohmann::json::parse(Record().ToJson().dump());
    json[name] = std::move(value);
    return json;
}

}  // namespace game::testing
