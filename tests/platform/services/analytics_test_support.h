#pragma once
// Reading the analytics services' JSON lines back.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vt::testing {

inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace vt::testing
