#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/ScoreStore.h"

namespace server {

/// The ways a board's entries are written out.
class BoardViews {
public:
    /// One entry a line: "name|score|reached at", the time in UTC ISO 8601.
    static std::string Pipe(const std::vector<ScoreEntry>& entries);

    /// One entry a line: "rank|name|score|reached at", ranks counted from 1.
    static std::string RankedPipe(const RankedEntries& ranked);

    /// [{"name":…,"score":…,"reachedAt":…}, …]
    static std::string Json(const std::vector<ScoreEntry>& entries);

    /// A plain HTML page with a table of the entries ranked from 1; every name escaped.
    static std::string Page(const std::vector<ScoreEntry>& entries);

    /// "2026-12-23T21:45:03.120Z"
    static std::string IsoTime(std::int64_t millisecondsSinceEpoch);
    /// The same, appended to `out`.
    static void AppendIsoTime(std::string& out, std::int64_t millisecondsSinceEpoch);

    /// `text` with & < > " ' written as character references.
    static std::string EscapeHtml(std::string_view text);
};

}  // namespace server
