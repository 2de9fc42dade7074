#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "server/Board.h"

namespace server {

/// The board a code opens and whether it may write.
struct BoardAccess {
    const Board* Opened = nullptr;
    bool CanWrite = false;
};

/// The boards this service keeps, looked up by either code.
class BoardDirectory {
public:
    explicit BoardDirectory(std::vector<Board> boards);

    /// The board `code` opens, or nothing. Every code of every board is compared in full and in
    /// constant time, so how long a lookup takes says nothing about how close a guess came.
    std::optional<BoardAccess> Lookup(std::string_view code) const;

    const std::vector<Board>& Boards() const { return _boards; }

private:
    std::vector<Board> _boards;
};

}  // namespace server
