/*
 * Finds a board by comparing a code with both codes of each one, going on after a match. The
 * access handed out points into _boards, so it must not outlive the directory.
 */
#include "server/BoardDirectory.h"

#include <cstddef>

namespace server {
namespace {

/// 1 when equal, else 0; the time depends only on the lengths.
unsigned ConstantTimeEqual(std::string_view guess, std::string_view secret) {
    unsigned difference = guess.size() == secret.size() ? 0U : 1U;
    for (std::size_t i = 0; i < secret.size(); ++i) {
        const unsigned char g = i < guess.size() ? static_cast<unsigned char>(guess[i]) : 0;
        difference |= g ^ static_cast<unsigned char>(secret[i]);
    }
    // A difference of 0 wraps to all ones, whose bit 8 gives 1; 1 to 255 become 0 to 254, which
    // give 0.
    return static_cast<unsigned>(1 & ((difference - 1) >> 8));
}

}  // namespace

BoardDirectory::BoardDirectory(std::vector<Board> boards) : _boards(std::move(boards)) {
}

std::optional<BoardAccess> BoardDirectory::Lookup(std::string_view code) const {
    std::optional<BoardAccess> access;
    for (const Board& board : _boards) {
        const unsigned writes = ConstantTimeEqual(code, board.PrivateCode);
        const unsigned reads = ConstantTimeEqual(code, board.PublicCode);
        if ((writes | reads) != 0) {
            access = BoardAccess{&board, writes != 0};
        }
    }
    return access;
}

}  // namespace server
