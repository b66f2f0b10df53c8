#pragma once
// Reading and writing the saved records member by member. Each record lists its members once, in
// saved order, as `visit("Name", field)`; MemberWriter and MemberReader are the two visitors.

#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

class MemberWriter {
public:
    template <class T>
    void operator()(const char* name, const T& field) {
        json_[name] = field;
    }

    nlohmann::ordered_json Take() { return std::move(json_); }

private:
    nlohmann::ordered_json json_ = nlohmann::ordered_json::object();
};

// Strict about what is there, tolerant about what is not: a member of the wrong type, range or length
// throws std::invalid_argument (the record is damaged), while a missing member keeps its default, so a
// save written before a member existed still loads. Unknown members are ignored.
class MemberReader {
public:
    // Throws unless `record` is a JSON object.
    explicit MemberReader(const nlohmann::json& record);

    template <class T>
    void operator()(const char* name, T& field) const {
        auto member = record_.find(name);
        if (member != record_.end()) Read(name, *member, field);
    }

private:
    static void Read(const char* name, const nlohmann::json& value, bool& field);
    static void Read(const char* name, const nlohmann::json& value, int32_t& field);
    static void Read(const char* name, const nlohmann::json& value, float& field);

    template <class T, std::size_t N>
    static void Read(const char* name, const nlohmann::json& value, std::array<T, N>& field) {
        if (!value.is_array() || value.size() != N) {
            throw std::invalid_argument(std::string("member \"") + name + "\" is not an array of " +
                                        std::to_string(N));
        }
        std::array<T, N> read{};
        for (std::size_t i = 0; i < N; ++i) Read(name, value[i], read[i]);
        field = read;
    }

    template <class T>
    static void Read(const char* name, const nlohmann::json& value, std::vector<T>& field) {
        if (!value.is_array())
            throw std::invalid_argument(std::string("member \"") + name + "\" is not an array");
        std::vector<T> read(value.size());
        for (std::size_t i = 0; i < read.size(); ++i) Read(name, value[i], read[i]);
        field = std::move(read);
    }

    const nlohmann::json& record_;
};

}  // namespace game
