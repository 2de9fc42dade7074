#include "server/TargetParser.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "server/NameRules.h"
#include "server/UrlText.h"

namespace server {
namespace {

/// The segments between slashes of a path that starts with one.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> segments;
    // Room for the longest call's segments at once, instead of growing on every request.
    segments.reserve(6);
    path.remove_prefix(1);
    while (true) {
        const auto slash = path.find('/');
        segments.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) {
            return segments;
        }
        path.remove_prefix(slash + 1);
    }
}

/// A plain run of decimal digits that fits `T`; nothing otherwise.
template <typename T>
std::optional<T> PlainNumber(std::string_view text) {
    if (text.empty() || text.size() > 19) {
        return std::nullopt;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void ReadAddArguments(std::string_view escapedName, std::string_view score, LeaderboardCall& call) {
    const auto name = UrlText::Unescape(escapedName);
    if (!name) {
        call.BadArgument = "name has a bad escape";
        return;
    }
    if (const auto problem = NameRules::Problem(*name)) {
        call.BadArgument = std::string(*problem);
        return;
    }
    call.Name = *name;
    if (!score.empty() && score.front() == '-' && PlainNumber<std::int64_t>(score.substr(1))) {
        call.BadArgument = "score is negative";
        return;
    }
    const auto value = PlainNumber<std::int32_t>(score);
    if (!value) {
        call.BadArgument = PlainNumber<std::uint64_t>(score) ? "score is over 2147483647"
                                                             : "score is not a number";
        return;
    }
    call.Score = *value;
}

void ReadRangeArguments(std::string_view start, std::string_view count, LeaderboardCall& call) {
    const auto first = PlainNumber<std::int32_t>(start);
    if (!first) {
        call.BadArgument = "start is not a number";
        return;
    }
    const auto many = PlainNumber<std::int32_t>(count);
    if (!many) {
        call.BadArgument = "count is not a number";
        return;
    }
    if (*many > TargetParser::MaxCount) {
        call.BadArgument = "count is over 100";
        return;
    }
    call.Start = *first;
    call.Count = *many;
}

void ReadName(std::string_view escapedName, LeaderboardCall& call) {
    if (const auto name = UrlText::Unescape(escapedName)) {
        call.Name = *name;
    } else {
        call.BadArgument = "name has a bad escape";
    }
}

void ReadSpan(std::string_view escapedName, std::string_view span, LeaderboardCall& call) {
    ReadName(escapedName, call);
    const auto many = PlainNumber<std::int32_t>(span);
    if (!many) {
        call.BadArgument = "n is not a number";
    } else if (*many > TargetParser::MaxSpan) {
        call.BadArgument = "n is over 10";
    } else {
        call.Count = *many;
    }
}

/// The unescaped value of `key` in a query string, empty when it has none.
std::string QueryValue(std::string_view query, std::string_view key) {
    for (std::size_t begin = 0; begin <= query.size();) {
        const auto end = std::min(query.find('&', begin), query.size());
        const auto pair = query.substr(begin, end - begin);
        if (pair.starts_with(key) && pair.size() > key.size() && pair[key.size()] == '=') {
            return UrlText::Unescape(pair.substr(key.size() + 1)).value_or("");
        }
        begin = end + 1;
    }
    return "";
}

/// A call under /lb/<code>/: its word and how many segments it has in all.
struct BoardRoute {
    std::string_view Word;
    std::size_t Segments;
    CallKind Kind;
};

constexpr BoardRoute BoardRoutes[] = {
    {"add", 5, CallKind::Add},     {"pipe", 5, CallKind::Pipe},     {"json", 5, CallKind::Json},
    {"rank", 4, CallKind::Rank},   {"around", 5, CallKind::Around}, {"delete", 4, CallKind::Delete},
    {"clear", 3, CallKind::Clear},
};

std::optional<LeaderboardCall> ParseBoardCall(const std::vector<std::string_view>& segments,
                                              std::string_view query) {
    for (const BoardRoute& route : BoardRoutes) {
        if (segments[2] != route.Word || segments.size() != route.Segments) {
            continue;
        }
        LeaderboardCall call;
        call.Kind = route.Kind;
        call.Code = segments[1];
        if (route.Kind == CallKind::Add) {
            ReadAddArguments(segments[3], segments[4], call);
        } else if (route.Kind == CallKind::Pipe || route.Kind == CallKind::Json) {
            ReadRangeArguments(segments[3], segments[4], call);
        } else if (route.Kind == CallKind::Rank || route.Kind == CallKind::Delete) {
            ReadName(segments[3], call);
        } else if (route.Kind == CallKind::Around) {
            ReadSpan(segments[3], segments[4], call);
        } else {
            call.Confirm = QueryValue(query, "confirm");
        }
        return call;
    }
    return std::nullopt;
}

}  // namespace

std::optional<LeaderboardCall> TargetParser::Parse(std::string_view target) {
    const auto question = target.find('?');
    const auto query =
        question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
    target = target.substr(0, question);
    if (target.empty() || target.front() != '/') {
        return std::nullopt;
    }
    const auto segments = Segments(target);
    LeaderboardCall call;
    if (segments.size() == 1 && segments[0] == "healthz") {
        call.Kind = CallKind::Health;
        return call;
    }
    if (segments.size() == 2 && segments[0] == "board" && !segments[1].empty()) {
        call.Kind = CallKind::Page;
        call.Code = segments[1];
        return call;
    }
    if (segments.size() < 3 || segments[0] != "lb" || segments[1].empty()) {
        return std::nullopt;
    }
    return ParseBoardCall(segments, query);
}

}  // namespace server
