#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Numbers as the screen shows them: integers as plain digits; floats in the general format with
/// at most 7 significant digits, trailing zeros dropped ("12.5", "3.141593", "10"), with a point
/// whatever the locale.
std::string FormatNumber(std::int64_t value);
std::string FormatNumber(float value);

}  // namespace engine
