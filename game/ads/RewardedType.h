#pragma once

#include <cstdint>

namespace sneaky {

/// What a completed rewarded ad pays.
enum class RewardedType : std::int32_t {
    add60Money = 0,
    doubleMoney = 1,
};

}  // namespace sneaky
