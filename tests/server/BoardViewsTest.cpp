/*
 * Checks that IsoTime turns milliseconds since the start of 1970 into UTC text, using fixed dates
 * around leap days and year limits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "server/BoardViews.h"

namespace {

TEST(BoardViewsTest, TimesReadAsUtcIsoAcrossLeapDaysCenturiesAndTheEdges) {
    // 2000 has a 29 February but 2100 does not. Negative values count back from 1970, and the year
    // may grow to five digits.
    for (const auto& [milliseconds, text] : {
             std::pair<std::int64_t, const char*>{0, "1970-01-01T00:00:00.000Z"},
             {951868799999, "2000-02-29T23:59:59.999Z"},
             {1582934400000, "2020-02-29T00:00:00.000Z"},
             {1766526303120, "2025-12-23T21:45:03.120Z"},
             {4107542400000, "2100-03-01T00:00:00.000Z"},
             {253402300799999, "9999-12-31T23:59:59.999Z"},
             {-1000, "1969-12-31T23:59:59.000Z"},
             {253402300800000, "10000-01-01T00:00:00.000Z"},
         }) {
        EXPECT_EQ(server::BoardViews::IsoTime(milliseconds), text) << milliseconds;
    }
}

}  // namespace
