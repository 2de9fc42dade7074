#pragma once

#include <vector>

#include "game/items/DOItem.h"

namespace sneaky {

/// The item catalogue, a data asset: every shop item in the shop's order.
struct DOItems {
    std::vector<DOItem> Items;
};

}  // namespace sneaky
