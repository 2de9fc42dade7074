#pragma once

namespace sneaky {

/// Where the last fetch of the top ten stands, for the scoreboard to say.
enum class FetchState {
    /// Nothing asked yet.
    Idle,
    Fetching,
    /// The last answer was read; the top-ten asset holds it.
    Fetched,
    /// No answer, an error status or an answer that could not be read; the asset kept its rows.
    Failed,
};

}  // namespace sneaky
