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

}  // namespace

std::optional<LeaderboardCall> TargetParser::Parse(std::string_view target) {
    target = target.substr(0, target.find('?'));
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
    if (segments.size() != 5 || segments[0] != "lb" || segments[1].empty()) {
        return std::nullopt;
    }
    call.Code = segments[1];
    if (segments[2] == "add") {
        call.Kind = CallKind::Add;
        ReadAddArguments(segments[3], segments[4], call);
    } else if (segments[2] == "pipe" || segments[2] == "json") {
        call.Kind = segments[2] == "pipe" ? CallKind::Pipe : CallKind::Json;
        ReadRangeArguments(segments[3], segments[4], call);
    } else {
        return std::nullopt;
    }
    return call;
}

}  // namespace server
