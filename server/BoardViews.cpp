#include "server/BoardViews.h"

#include <time.h>

#include <cstdio>
#include <nlohmann/json.hpp>

namespace server {
namespace {

/// The score in seconds, as the game shows it: thousandths with trailing zeros dropped.
std::string Seconds(std::int32_t score) {
    std::string text = std::to_string(score / 1000);
    const int thousandths = score % 1000;
    if (thousandths != 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, ".%03d", thousandths);
        text += digits;
        text.erase(text.find_last_not_of('0') + 1);
    }
    return text;
}

/// `value`, 0 or more, as exactly `width` decimal digits at `at`.
void PutDigits(char* at, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

void AppendPipeLine(std::string& body, const ScoreEntry& entry) {
    body += entry.Name;
    body += '|';
    body += std::to_string(entry.Score);
    body += '|';
    body += BoardViews::IsoTime(entry.ReachedAtMs);
    body += '\n';
}

}  // namespace

std::string BoardViews::IsoTime(std::int64_t millisecondsSinceEpoch) {
    const time_t seconds = static_cast<time_t>(millisecondsSinceEpoch / 1000);
    tm parts{};
    gmtime_r(&seconds, &parts);
    const int year = parts.tm_year + 1900;
    const int milliseconds = static_cast<int>(millisecondsSinceEpoch % 1000);
    if (year < 0 || year > 9999 || milliseconds < 0) {
        char text[96];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", year,
                      parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                      milliseconds);
        return text;
    }
    // Every read of a board writes one per entry, and every log line one: digits by hand cost a
    // fraction of a formatted print.
    std::string text = "0000-00-00T00:00:00.000Z";
    PutDigits(text.data(), year, 4);
    PutDigits(text.data() + 5, parts.tm_mon + 1, 2);
    PutDigits(text.data() + 8, parts.tm_mday, 2);
    PutDigits(text.data() + 11, parts.tm_hour, 2);
    PutDigits(text.data() + 14, parts.tm_min, 2);
    PutDigits(text.data() + 17, parts.tm_sec, 2);
    PutDigits(text.data() + 20, milliseconds, 3);
    return text;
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
        body += std::to_string(++rank);
        body += '|';
        AppendPipeLine(body, entry);
    }
    return body;
}

std::string BoardViews::Json(const std::vector<ScoreEntry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const ScoreEntry& entry : entries) {
        list.push_back({{"name", entry.Name},
                        {"score", entry.Score},
                        {"reachedAt", IsoTime(entry.ReachedAtMs)}});
    }
    return list.dump() + "\n";
}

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
        page += "<tr><td>" + std::to_string(++rank) + "</td><td>" + EscapeHtml(entry.Name) +
                "</td><td>" + Seconds(entry.Score) + "</td><td>" + IsoTime(entry.ReachedAtMs) +
                "</td></tr>\n";
    }
    page += "</table>\n</body>\n</html>\n";
    return page;
}

}  // namespace server
