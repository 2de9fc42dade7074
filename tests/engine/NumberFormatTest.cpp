#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/NumberFormat.h"

namespace {

std::string LibraryGeneral(float value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    return std::string(buffer, result.ptr);
}

// The fast path must write exactly what the library's general format writes, rounding ties to
// even included, on both sides of where it hands over (1e-4 and 1e7) and at every decade.
TEST(NumberFormatFloat, MatchesTheLibraryGeneralFormat) {
    std::vector<float> values = {0.0f,       -0.0f,      0.5f, 1234567.5f, 1234568.5f,
                                 9999999.0f, 9999999.5f, 1e7f, 99999.995f, 0.00012345675f,
                                 INFINITY,   -INFINITY,  NAN,  1e-45f,     3.4e38f};
    for (int decade = -6; decade <= 8; ++decade) {
        const float power = std::pow(10.0f, static_cast<float>(decade));
        float below = power;
        float above = power;
        for (int step = 0; step < 40; ++step) {
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, INFINITY);
            values.insert(values.end(), {below, above});
        }
        values.push_back(power);
    }
    // An even spread over every bit pattern, both signs.
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 16411) {
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
    int mismatches = 0;
    for (const float value : values) {
        for (const float signed_value : {value, -value}) {
            const std::string expected = LibraryGeneral(signed_value);
            if (engine::FormatNumber(signed_value) != expected && ++mismatches <= 10) {
                ADD_FAILURE() << "bits " << std::bit_cast<std::uint32_t>(signed_value)
                              << ": expected " << expected << ", got "
                              << engine::FormatNumber(signed_value);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
