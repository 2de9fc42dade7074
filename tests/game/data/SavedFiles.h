/*
 * Reads and writes whole files in binary for tests that check saved data byte by byte, without
 * going through the game's own reader and writer.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sneaky::testing {

// A file that cannot be opened reads as an empty text, so the result does not tell it from an
// empty one.
inline std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void SetFileText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// The texts of the files that `fileName` was set aside as, in `directory`.
inline std::vector<std::string> AsideTexts(const std::filesystem::path& directory,
                                           const std::string& fileName) {
    std::vector<std::string> texts;
    // The directory is walked in no set order, so the texts come in none either.
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().filename().string().starts_with(fileName + ".corrupt-")) {
            texts.push_back(FileText(entry.path()));
        }
    }
    return texts;
}

}  // namespace sneaky::testing
