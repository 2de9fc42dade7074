#pragma once

#include <cstdint>

namespace sneaky {

/// The saved state of one shop item, as JsonWork::ReadJsonItem returns it; never saved alone.
struct ItemJson {
    ItemJson() = default;
    explicit ItemJson(std::int32_t id) : Id(id) {}
    ItemJson(std::int32_t id, bool isPur, bool isUsed)
        : Id(id), IsPurchared(isPur), IsUsed(isUsed) {}

    std::int32_t Id = 0;
    bool IsPurchared = false;
    bool IsUsed = false;

    bool operator==(const ItemJson&) const = default;
};

}  // namespace sneaky
