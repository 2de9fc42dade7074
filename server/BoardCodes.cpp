/*
 * Makes board codes from the kernel's random source and reads them back from text. Generate draws
 * both codes with RandomText; ReadFile trims each line and hands it to Parse, which checks against
 * the same alphabets and lengths. CheckDistinct is a separate step, since neither Parse nor
 * ReadFile looks for repeats.
 */
#include "server/BoardCodes.h"

#include <sys/random.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <set>

namespace server {
namespace {

constexpr std::string_view Alphanumerics =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view HexDigits = "0123456789abcdef";

// getrandom may be interrupted by a signal or return fewer bytes than asked, so the loop goes on
// until the buffer is full.
void FillRandom(unsigned char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw BoardError("no secure random source");
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

/// `length` characters drawn uniformly from `alphabet`: bytes past the largest multiple of the
/// alphabet's size are dropped so that no character is likelier than another.
std::string RandomText(std::string_view alphabet, std::size_t length) {
    // For 62 characters the limit is 248: bytes 248 to 255 would make the first eight characters
    // likelier. For 16 it is 256 and no byte is dropped.
    const unsigned limit = 256 - 256 % alphabet.size();
    std::string text;
    std::array<unsigned char, 64> bytes{};
    while (text.size() < length) {
        FillRandom(bytes.data(), bytes.size());
        for (const unsigned char b : bytes) {
            if (b < limit && text.size() < length) {
                text += alphabet[b % alphabet.size()];
            }
        }
    }
    return text;
}

// True for an empty text too, so Parse checks the length as well.
bool AllOf(std::string_view text, std::string_view alphabet) {
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return alphabet.find(c) != std::string_view::npos; });
}

}  // namespace

Board BoardCodes::Generate() {
    return Board{RandomText(Alphanumerics, PrivateLength), RandomText(HexDigits, PublicLength)};
}

Board BoardCodes::Parse(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        throw BoardError("a board is PRIVATE:PUBLIC");
    }
    const auto privateCode = text.substr(0, colon);
    const auto publicCode = text.substr(colon + 1);
    if (privateCode.size() != PrivateLength || !AllOf(privateCode, Alphanumerics)) {
        throw BoardError("a private code is 44 letters and digits");
    }
    if (publicCode.size() != PublicLength || !AllOf(publicCode, HexDigits)) {
        throw BoardError("a public code is 24 lowercase hexadecimal digits");
    }
    return Board{std::string(privateCode), std::string(publicCode)};
}

std::vector<Board> BoardCodes::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw BoardError("cannot read the boards file " + path.string());
    }
    std::vector<Board> boards;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // On a blank line the search gives npos, and npos + 1 wraps to 0, so the whole line is
        // erased.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        line.erase(0, line.find_first_not_of(" \t"));
        if (line.empty() || line.front() == '#') {
            continue;
        }
        try {
            boards.push_back(Parse(line));
        } catch (const BoardError& error) {
            // Parse knows nothing of the file, so the path and the line number are put in front
            // here; skipped lines count too.
            throw BoardError(path.string() + ":" + std::to_string(number) + ": " + error.what());
        }
    }
    return boards;
}

void BoardCodes::CheckDistinct(const std::vector<Board>& boards) {
    std::set<std::string> seen;
    for (const Board& board : boards) {
        // One set holds both kinds, so a code that is private on one board and public on another
        // counts as shared.
        if (!seen.insert(board.PrivateCode).second || !seen.insert(board.PublicCode).second) {
            throw BoardError("two boards share a code");
        }
    }
}

}  // namespace server
