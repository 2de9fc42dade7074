/*
 * Compares the portable number conversions with the library-backed ones, treating the latter as
 * the reference, and then pins a few fixed results. Writing is compared as text over chosen values
 * and random bit patterns; parsing is compared mainly by which texts are accepted.
 */
#include "engine/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Copies the bytes rather than casting a pointer, which would break the aliasing rules.
float FromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The forms for libraries without floating-point to_chars write what to_chars writes.
TEST(NumberTextTest, PortableShortestTextMatchesTheLibrary) {
    for (const float value :
         {0.0f, -0.0f, 1.0f, 100.0f, 0.1f, 1e-5f, 123456.0f, 1234567.0f, 1e7f, 3.4028235e38f,
          1e-45f, -2.5f, 12.5f, 0.3f, 1e21f, std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(engine::portable::ShortestText(value), engine::ShortestText(value)) << value;
    }
    // The fixed seed gives the same 20000 patterns on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const float value = FromBits(static_cast<std::uint32_t>(random()));
        // Random bits can form a NaN; how one is written is not compared.
        if (!std::isnan(value)) {
            ASSERT_EQ(engine::portable::ShortestText(value), engine::ShortestText(value)) << value;
        }
    }
}

TEST(NumberTextTest, PortableParsingTakesWhatTheLibraryTakes) {
    for (const char* text : {"1",    "-2.5",  "0.125",  "1e3", "1E-3", ".5",    "5.",  "inf",
                             "-inf", "nan",   "",       "-",   "+1",   " 1",    "1 ",  "0x10",
                             "1e",   "1e400", "1e-400", "abc", "--1",  "1.2.3", "4e38"}) {
        // Compares acceptance alone, so a wrong number parsed from an accepted text would pass
        // here.
        EXPECT_EQ(engine::portable::ParseWholeDouble(text).has_value(),
                  engine::ParseWholeDouble(text).has_value())
            << '"' << text << '"';
        EXPECT_EQ(engine::portable::ParseWholeFloat(text).has_value(),
                  engine::ParseWholeFloat(text).has_value())
            << '"' << text << '"';
    }
    EXPECT_EQ(engine::portable::ParseWholeDouble("-2.5"), -2.5);
    EXPECT_EQ(engine::portable::ParseWholeFloat("0.1"), 0.1f);
}

TEST(NumberTextTest, FixedAndGeneralForms) {
    // The float nearest 1.005 lies slightly below it, so two decimals give 1.00 and not 1.01.
    EXPECT_EQ(engine::FixedText(1.005f, 2), "1.00");
    EXPECT_EQ(engine::FixedText(-3.0f, 2), "-3.00");
    EXPECT_EQ(engine::GeneralText(3.14159265f, 7), "3.141593");
    EXPECT_EQ(engine::ParseWhole<int>("42"), 42);
    EXPECT_FALSE(engine::ParseWhole<int>("42x"));
}

}  // namespace
