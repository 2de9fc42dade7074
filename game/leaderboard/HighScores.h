#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/HttpTransport.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/leaderboard/DOTopTenPlayer.h"
#include "game/leaderboard/FetchState.h"
#include "game/leaderboard/PlayerScore.h"

namespace sneaky {

/// The online leaderboard's client: uploads a score with a name and fetches the top ten into the
/// top-ten asset. Requests complete on later frames; failures are logged and never retried.
class HighScores : public engine::Component {
public:
    /// The leaderboard's write code. It travels in the add request's URL and is never logged.
    std::string privateCode;
    /// The leaderboard's read code.
    std::string publicCode;
    /// The service's base address: scheme, host and the path "/lb/".
    std::string webURL;
    /// The rows of the last fetch response.
    std::vector<PlayerScore> scoreList;

    /// The registered client of the loaded scene; empty (not live) once its scene is unloaded.
    static engine::Ref<HighScores>& instance();

    /// Sends `score` under `username` through the registered client. Without a live client it
    /// logs the upload's failure.
    static void UploadScore(const std::string& username, std::int32_t score);
    /// Sends the best score kept from an earlier game (PendingBest) under the saved name, unless
    /// there is none, the player has no name yet, or it is on its way already.
    void SendPendingBest();
    /// Fetches the top ten; on success it replaces the top-ten asset's list. When `ownName` is
    /// given and not among the ten, its place on the board is asked next, into the asset's
    /// OwnRank.
    void DownloadScores(std::string ownName = {});
    /// Where the last fetch of the top ten stands.
    FetchState State() const { return _state; }

    void SetTopTen(std::shared_ptr<DOTopTenPlayer> topTen) { _topTen = std::move(topTen); }

protected:
    /// Registers as instance unless a live one exists; then this copy removes its own object.
    void OnCreate() override;

private:
    /// `kept`: the upload sends the kept best score (PendingBest).
    engine::Routine DatabaseUpload(std::string userame, std::int32_t score, bool kept = false);
    /// After the board's answer to an add of `score`: a kept best that was accepted or refused
    /// is kept no longer; one that failed stays for a later try.
    void SettlePendingBest(const engine::HttpResult& result, std::int32_t score);
    engine::Routine DatabaseDownload(std::string ownName);
    /// Asks the board for `name`'s place; a name the board does not know has none.
    engine::Routine DownloadRank(std::string name);
    /// Parses a top-ten response into scoreList, logging each row; false at the first entry
    /// without an integer score.
    bool OrganizeInfo(const std::string& rawData);
    /// `text` with the write code blotted out, for log lines.
    std::string Masked(std::string text) const;

    std::shared_ptr<DOTopTenPlayer> _topTen;
    FetchState _state = FetchState::Idle;
    bool _sendingPendingBest = false;
};

}  // namespace sneaky
