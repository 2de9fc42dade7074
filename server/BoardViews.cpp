/*
 * Turns score entries into pipe-separated lines, JSON or an HTML page, each built up as one string
 * in the order the entries come. The views share one time format: AppendIsoTime works out the date
 * with CivilDate for years 1970 to 9999 and leaves other times to the C library. Nothing here
 * sorts or limits the entries, so ranks are just positions in the list.
 */
#include "server/BoardViews.h"

#include <time.h>

#include <cstdio>
#include <nlohmann/json.hpp>

namespace server {
namespace {

/// The score in seconds, as the game shows it: thousandths with trailing zeros dropped.
std::string Seconds(std::int32_t score) {
    // 12340 gives "12.34", 12000 gives "12" and 5 gives "0.005".
    std::string text = std::to_string(score / 1000);
    const int thousandths = score % 1000;
    if (thousandths != 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, ".%03d", thousandths);
        text += digits;
        // At least one of the three digits is not 0 here, so the trimming stops before it reaches
        // the point.
        text.erase(text.find_last_not_of('0') + 1);
    }
    return text;
}

/// `value`, 0 or more, as exactly `width` decimal digits at `at`.
void PutDigits(char* at, int value, int width) {
    // Filled from the right, since the remainder gives the last digit first: 7 at width 2 becomes
    // "07". Digits beyond the width are lost.
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

/// The proleptic Gregorian date of a day counted from 1970-01-01 (0 or later).
struct CivilDate {
    int Year = 1970;
    int Month = 1;
    int Day = 1;

    // Day 0 traced through: shifted is 719468, era 4, dayOfEra 135080, yearOfEra 369 and dayOfYear
    // 306. That makes monthFromMarch 10, so the month is 1, the day 306 - 306 + 1 = 1 and the year
    // 369 + 1600 + 1 = 1970.
    static CivilDate FromDays(std::int64_t days) {
        // Counted in 400-year eras from 0000-03-01, so leap days fall at the end of a year.
        const std::int64_t shifted = days + 719468;
        const std::int64_t era = shifted / 146097;
        const std::int64_t dayOfEra = shifted - era * 146097;
        // Leap days are taken out before dividing by 365. The last term matters only on day
        // 146096, the era's final leap day, which would otherwise land in year 400 instead of 399.
        const std::int64_t yearOfEra =
            (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
        const std::int64_t dayOfYear =
            dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
        // From March on, month lengths repeat in runs of five that add up to 153 days (31, 30, 31,
        // 30, 31); the day of the month below uses the same ratio in reverse.
        const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
        const int month =
            static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
        // January and February close a year that began in March, so they belong to the next
        // calendar year.
        return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month,
                static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1)};
    }
};

/// 10000-01-01T00:00:00Z: four digits of year end here.
constexpr std::int64_t LastIsoMillisecond = 253402300800000;

/// Times before 1970 or past year 9999 still read, with the C library's calendar.
std::string OutOfRangeIsoTime(std::int64_t millisecondsSinceEpoch) {
    const time_t seconds = static_cast<time_t>(millisecondsSinceEpoch / 1000);
    tm parts{};
    gmtime_r(&seconds, &parts);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  static_cast<int>(millisecondsSinceEpoch % 1000));
    return text;
}

void AppendPipeLine(std::string& body, const ScoreEntry& entry) {
    body += entry.Name;
    body += '|';
    body += std::to_string(entry.Score);
    body += '|';
    BoardViews::AppendIsoTime(body, entry.ReachedAtMs);
    body += '\n';
}

}  // namespace

std::string BoardViews::IsoTime(std::int64_t millisecondsSinceEpoch) {
    std::string text;
    AppendIsoTime(text, millisecondsSinceEpoch);
    return text;
}

void BoardViews::AppendIsoTime(std::string& out, std::int64_t millisecondsSinceEpoch) {
    // The arithmetic below needs this range: a negative time would give negative remainders, and a
    // fifth digit of the year has no place in the template.
    if (millisecondsSinceEpoch < 0 || millisecondsSinceEpoch >= LastIsoMillisecond) {
        out += OutOfRangeIsoTime(millisecondsSinceEpoch);
        return;
    }
    // Every read of a board writes one per entry, and every log line one: the calendar worked
    // out here takes neither the C library's time zone lock nor a formatted print, and it is
    // written in place.
    const std::int64_t seconds = millisecondsSinceEpoch / 1000;
    const std::int64_t secondOfDay = seconds % 86400;
    const CivilDate date = CivilDate::FromDays(seconds / 86400);
    const std::size_t at = out.size();
    out += "0000-00-00T00:00:00.000Z";
    // Taken after the append, which may move the buffer. The offsets below step over the
    // separators already in the template.
    char* text = out.data() + at;
    PutDigits(text, date.Year, 4);
    PutDigits(text + 5, date.Month, 2);
    PutDigits(text + 8, date.Day, 2);
    PutDigits(text + 11, static_cast<int>(secondOfDay / 3600), 2);
    PutDigits(text + 14, static_cast<int>(secondOfDay / 60 % 60), 2);
    PutDigits(text + 17, static_cast<int>(secondOfDay % 60), 2);
    PutDigits(text + 20, static_cast<int>(millisecondsSinceEpoch % 1000), 3);
}

std::string BoardViews::Pipe(const std::vector<ScoreEntry>& entries) {
    std::string body;
    for (const ScoreEntry& entry : entries) {
        AppendPipeLine(body, entry);
    }
    return body;
}

std::string BoardViews::RankedPipe(const RankedEntries& ranked) {
    std::string body;
    std::int64_t rank = ranked.FirstRank;
    for (const ScoreEntry& entry : ranked.Entries) {
        // FirstRank is the number of places before the first entry: with 10, the first line is
        // ranked 11.
        body += std::to_string(++rank);
        body += '|';
        AppendPipeLine(body, entry);
    }
    return body;
}

std::string BoardViews::Json(const std::vector<ScoreEntry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const ScoreEntry& entry : entries) {
        // The inner pairs become an object, and nlohmann::json keeps its keys sorted, so the text
        // has name, reachedAt, score whatever the order here.
        list.push_back({{"name", entry.Name},
                        {"score", entry.Score},
                        {"reachedAt", IsoTime(entry.ReachedAtMs)}});
    }
    return list.dump() + "\n";
}

// Works in one pass over the input, so the ampersand of a reference just written is not escaped
// again.
std::string BoardViews::EscapeHtml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string BoardViews::Page(const std::vector<ScoreEntry>& entries) {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Sneaky Snack top ten</title>\n</head>\n<body>\n<h1>Sneaky Snack top ten</h1>\n"
        "<table id=\"scores\">\n<tr><th>Rank</th><th>Name</th><th>Seconds</th>"
        "<th>Reached at (UTC)</th></tr>\n";
    int rank = 0;
    for (const ScoreEntry& entry : entries) {
        // Only the name is free text; the other cells are numbers and times formatted here and
        // need no escaping.
        page += "<tr><td>" + std::to_string(++rank) + "</td><td>" + EscapeHtml(entry.Name) +
                "</td><td>" + Seconds(entry.Score) + "</td><td>" + IsoTime(entry.ReachedAtMs) +
                "</td></tr>\n";
    }
    page += "</table>\n</body>\n</html>\n";
    return page;
}

}  // namespace server
