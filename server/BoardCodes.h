#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/Board.h"

namespace server {

/// A board description that cannot be used; the message says which and why, never the codes.
class BoardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Making, reading and checking boards' codes.
class BoardCodes {
public:
    static constexpr std::size_t PrivateLength = 44;
    static constexpr std::size_t PublicLength = 24;

    /// A new board from the system's secure random source: 44 letters and digits, 24 lowercase
    /// hexadecimal digits.
    static Board Generate();

    /// "PRIVATE:PUBLIC", both codes of the right form. Throws BoardError.
    static Board Parse(std::string_view text);

    /// One "PRIVATE:PUBLIC" a line; blank lines and lines starting with "#" are skipped.
    /// Throws BoardError.
    static std::vector<Board> ReadFile(const std::filesystem::path& path);

    /// Throws BoardError when two boards share a code.
    static void CheckDistinct(const std::vector<Board>& boards);
};

}  // namespace server
