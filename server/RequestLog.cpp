#include "server/RequestLog.h"

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <vector>

#include "server/BoardCodes.h"
#include "server/BoardViews.h"

namespace server {
namespace {

bool IsAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// The place of a code in the service's paths, and anything with a code's form anywhere else
/// (a mistyped path still carries its code).
bool LooksLikeCode(std::string_view segment, std::size_t index, std::string_view first) {
    if (index == 1 && (first == "lb" || first == "board")) {
        return true;
    }
    bool alphanumeric = true;
    for (const char c : segment) {
        alphanumeric = alphanumeric && IsAlphanumeric(c);
    }
    return alphanumeric && (segment.size() == BoardCodes::PrivateLength ||
                            segment.size() == BoardCodes::PublicLength);
}

void AppendPrintable(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string RequestLog::MaskedTarget(std::string_view target) {
    target = target.substr(0, target.find('?'));
    std::vector<std::string_view> segments;
    for (std::size_t begin = 0;;) {
        const auto slash = target.find('/', begin);
        segments.push_back(target.substr(begin, slash - begin));
        if (slash == std::string_view::npos) {
            break;
        }
        begin = slash + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) {
            out += '/';
        }
        if (i > 0 && LooksLikeCode(segments[i], i - 1, segments.size() > 1 ? segments[1] : "")) {
            out += "***";
        } else {
            AppendPrintable(out, segments[i]);
        }
    }
    return out;
}

std::string RequestLog::Line(std::string_view client, std::string_view method,
                             std::string_view target, int status, std::size_t bytes,
                             double milliseconds) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::string line = BoardViews::IsoTime(now);
    line += ' ';
    AppendPrintable(line, client);
    line += ' ';
    AppendPrintable(line, method);
    line += ' ';
    line += MaskedTarget(target);
    line += ' ';
    line += std::to_string(status);
    line += ' ';
    line += std::to_string(bytes);
    line += ' ';
    // Every request writes one: to_chars costs a fraction of a formatted print.
    char number[32];
    const auto written =
        std::to_chars(number, number + sizeof number, milliseconds, std::chars_format::fixed, 3);
    line.append(number, written.ptr);
    line += "ms";
    return line;
}

void RequestLog::Write(std::string line) {
    line += '\n';
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written <= 0) {
            return;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace server
