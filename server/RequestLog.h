#pragma once

#include <string>
#include <string_view>

namespace server {

/// The one line logged per request. Access codes never reach it.
class RequestLog {
public:
    /// `target` with every access code replaced by "***" and the query dropped; bytes that
    /// are not printable ASCII written as %xx.
    static std::string MaskedTarget(std::string_view target);
    /// The same, appended to `out`.
    static void AppendMaskedTarget(std::string& out, std::string_view target);

    /// "<UTC time> <client> <method> <masked target> <status> <body bytes> <milliseconds>ms"
    static std::string Line(std::string_view client, std::string_view method,
                            std::string_view target, int status, std::size_t bytes,
                            double milliseconds);
    /// The same, appended to `out`.
    static void AppendLine(std::string& out, std::string_view client, std::string_view method,
                           std::string_view target, int status, std::size_t bytes,
                           double milliseconds);

    /// Writes `line` and a line feed to standard error in one call, so lines from several
    /// threads never interleave.
    static void Write(std::string line);
};

}  // namespace server
