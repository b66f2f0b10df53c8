/*
 * Checks each JSON value against the type of its field before storing it, and throws with the
 * member's name on a mismatch, so a rejected value leaves its field unchanged.
 */
#include "game/state/record_json.h"

#include <cmath>
#include <limits>

#include "platform/storage/json_int32.h"

namespace game {
namespace {

[[noreturn]] void Reject(const char* name, const char* expected) {
    throw std::invalid_argument(std::string("member \"") + name + "\" is not " + expected);
}

}  // namespace

// Only a reference is kept, so the JSON must outlive the reader.
MemberReader::MemberReader(const nlohmann::json& record) : record_(record) {
    if (!record.is_object()) throw std::invalid_argument("a record is not a JSON object");
}

void MemberReader::Read(const char* name, const nlohmann::json& value, bool& field) {
    if (!value.is_boolean()) Reject(name, "true or false");
    field = value.get<bool>();
}

void MemberReader::Read(const char* name, const nlohmann::json& value, int32_t& field) {
    std::optional<int32_t> number = vt::JsonInt32(value);
    if (!number) Reject(name, "a 32-bit integer");
    field = *number;
}

void MemberReader::Read(const char* name, const nlohmann::json& value, float& field) {
    // The negated comparison rejects NaN as well as values such as 1e39, before the narrowing
    // cast.
    if (!value.is_number() || !(std::abs(value.get<double>()) <= std::numeric_limits<float>::max())) {
        Reject(name, "a finite single-precision number");
    }
    field = static_cast<float>(value.get<double>());
}

}  // namespace game
