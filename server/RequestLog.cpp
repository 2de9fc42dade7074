/*
 * Builds one log line per request and writes it to standard error. AppendLine puts the time,
 * client, method, masked target, status, size and duration one after another, separated by spaces;
 * text from the request passes through AppendPrintable, so it cannot add a space or a line break
 * of its own. Masking splits the path at slashes and judges each segment by its place and form.
 */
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
    // `index` counts from 0 after the leading slash, so in "/lb/CODE/pipe" the code is at 1 and is
    // masked whatever its form.
    if (index == 1 && (first == "lb" || first == "board")) {
        return true;
    }
    bool alphanumeric = true;
    for (const char c : segment) {
        alphanumeric = alphanumeric && IsAlphanumeric(c);
    }
    // An ordinary word of exactly such a length is masked as well.
    return alphanumeric && (segment.size() == BoardCodes::PrivateLength ||
                            segment.size() == BoardCodes::PublicLength);
}

void AppendPrintable(std::string& out, std::string_view text) {
    for (const char c : text) {
        // A signed char would make bytes from 0x80 up negative, and they would print as more than
        // two hex digits.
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
    std::string out;
    AppendMaskedTarget(out, target);
    return out;
}

void RequestLog::AppendMaskedTarget(std::string& out, std::string_view target) {
    // Clearing a board carries its public code in the query, so the query is cut before anything
    // is written.
    target = target.substr(0, target.find('?'));
    const auto firstSlash = target.find('/');
    const auto secondSlash =
        firstSlash == std::string_view::npos ? firstSlash : target.find('/', firstSlash + 1);
    // With no second slash the length is still huge, and substr cuts it at the end of the target:
    // "/lb" gives "lb".
    const std::string_view first =
        firstSlash == std::string_view::npos
            ? std::string_view()
            : target.substr(firstSlash + 1, secondSlash - firstSlash - 1);
    std::size_t index = 0;
    for (std::size_t begin = 0;; ++index) {
        const auto slash = target.find('/', begin);
        const std::string_view segment = target.substr(begin, slash - begin);
        if (index > 0) {
            out += '/';
        }
        if (index > 0 && LooksLikeCode(segment, index - 1, first)) {
            out += "***";
        } else {
            AppendPrintable(out, segment);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        begin = slash + 1;
    }
}

std::string RequestLog::Line(std::string_view client, std::string_view method,
                             std::string_view target, int status, std::size_t bytes,
                             double milliseconds) {
    std::string line;
    line.reserve(96 + target.size());
    AppendLine(line, client, method, target, status, bytes, milliseconds);
    return line;
}

void RequestLog::AppendLine(std::string& line, std::string_view client, std::string_view method,
                            std::string_view target, int status, std::size_t bytes,
                            double milliseconds) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // Every request writes one, numbers by to_chars.
    BoardViews::AppendIsoTime(line, now);
    line += ' ';
    AppendPrintable(line, client);
    line += ' ';
    AppendPrintable(line, method);
    line += ' ';
    AppendMaskedTarget(line, target);
    char number[32];
    line += ' ';
    // to_chars writes no terminator; its returned end pointer bounds the append.
    line.append(number, std::to_chars(number, number + sizeof number, status).ptr);
    line += ' ';
    line.append(number, std::to_chars(number, number + sizeof number, bytes).ptr);
    line += ' ';
    line.append(number, std::to_chars(number, number + sizeof number, milliseconds,
                                      std::chars_format::fixed, 3)
                            .ptr);
    line += "ms";
}

void RequestLog::Write(std::string line) {
    line += '\n';
    const char* data = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        // The call may take only part of the line: after 60 of 100 bytes the loop goes on with the
        // last 40. An error drops the rest without a report.
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written <= 0) {
            return;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace server
