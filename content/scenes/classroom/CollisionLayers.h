#pragma once

#include <cstdint>

// Which solid things of the classroom push each other apart.
namespace content::collision {

inline constexpr std::uint16_t kDesk = 1 << 1;  // everything else keeps the first layer
// Cake pieces lie only on the desk: never on one another or on the cup, so that pieces let go
// never pile up into the teacher's view.
inline constexpr std::uint16_t kPieces = 1 << 2;

}  // namespace content::collision
