/*
 * Draws the scoreboard by polling: Update rewrites the rows, status and own place from the top-ten
 * asset and the client's state, so a finished fetch needs no callback. RefreshHighscores starts a
 * fetch through HighScores, which fills the same asset. SetTopTen must come before any of the
 * drawing methods, and each row index is shared by the label lists and the score list.
 */
#include "game/leaderboard/DisplayHighscores.h"

#include <string>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/NumberFormat.h"

namespace sneaky {

namespace {

constexpr float kThousandthsPerSecond = 1000.0f;
constexpr const char* kFetching = "Fetching the top ten...";

std::string RowNumber(std::size_t index) {
    return std::to_string(index + 1) + ". ";
}

// Dividing as float keeps the fraction: 1500 becomes 1.5, where integer division would give 1.
std::string Seconds(std::int32_t thousandths) {
    return engine::FormatNumber(static_cast<float>(thousandths) / kThousandthsPerSecond);
}

}  // namespace

void DisplayHighscores::Start() {
    // The row loops run over rNames and index rScores with the same i, so a shorter rScores would
    // be read past its end.
    engine::Check(rScores.size() >= rNames.size() && _topTen != nullptr, [this] {
        return GetGameObject().Name() +
               ": DisplayHighscores needs a score label per row and the top-ten asset";
    });
    for (std::size_t i = 0; i < rNames.size(); ++i) {
        rNames[i]->Value = RowNumber(i) + "Fetching...";
    }
    myScores = HighScores::instance();
    // The menu is where a game starts again: a best kept from an earlier game goes out now.
    if (myScores) {
        myScores->SendPendingBest();
    }
}

void DisplayHighscores::Update() {
    SetScoresToMenu(_topTen->PlayerScores);
    ShowState();
    ShowOwnRank();
}

void DisplayHighscores::RefreshHighscores() {
    // The scoreboard may open before this component's first frame has taken the client.
    if (!myScores) {
        myScores = HighScores::instance();
    }
    engine::Check(static_cast<bool>(myScores), [this] {
        return GetGameObject().Name() + ": the scoreboard opened without a live HighScores";
    });
    // Goes before the download: it raises the flag that makes the download wait for the kept
    // score.
    myScores->SendPendingBest();
    myScores->DownloadScores(_ownName);
    SetScoresToMenu(_topTen->PlayerScores);
    ShowState();
}

void DisplayHighscores::ShowAsOpening() {
    SetScoresToMenu(_topTen->PlayerScores);
    // Written directly, because ShowState would blank the label while the client is still Idle.
    if (_status) {
        _status->Value = kFetching;
    }
}

void DisplayHighscores::SetScoresToMenu(const std::vector<PlayerScore>& highscoreList) {
    for (std::size_t i = 0; i < rNames.size(); ++i) {
        if (i < rRanks.size()) {
            rRanks[i]->Value = RowNumber(i);
        }
        // Without a rank label the number goes here, so row index 3 without an entry reads "4. ".
        // With an entry the username replaces it below.
        rNames[i]->Value = rRanks.size() > i ? "" : RowNumber(i);
        if (i < highscoreList.size()) {
            rScores[i]->Value = Seconds(highscoreList[i].score);
            rNames[i]->Value = highscoreList[i].username;
        }
    }
    MarkRows(highscoreList);
}

void DisplayHighscores::MarkRows(const std::vector<PlayerScore>& highscoreList) {
    for (std::size_t i = 0; i < rBacks.size(); ++i) {
        // The list may be shorter than the boxes, and an empty own name must not match an entry
        // with an empty username.
        const bool own =
            !_ownName.empty() && i < highscoreList.size() && highscoreList[i].username == _ownName;
        rBacks[i]->Color = own ? _ownRowColor : _rowColor;
    }
}

void DisplayHighscores::ShowState() {
    // Before the client is taken the board counts as Idle: no status text and no Retry.
    const FetchState state = myScores ? myScores->State() : FetchState::Idle;
    if (_status) {
        _status->Value = state == FetchState::Fetching ? kFetching
                         : state == FetchState::Failed ? "The top ten cannot be reached"
                                                       : "";
    }
    if (_retry) {
        _retry->SetActive(state == FetchState::Failed);
    }
}

void DisplayHighscores::ShowOwnRank() {
    if (!_ownRankRow) {
        return;
    }
    const auto& own = _topTen->OwnRank;
    // OwnRank can outlast a change of name, so it is shown only while its username is still the
    // player's.
    const bool shown = own && own->Score.username == _ownName;
    _ownRankRow->SetActive(shown);
    // The three labels must be set whenever the row is; only the row is optional here.
    if (shown) {
        _ownRank->Value = std::to_string(own->Rank) + ".";
        _ownRankName->Value = own->Score.username;
        _ownRankScore->Value = Seconds(own->Score.score);
    }
}

}  // namespace sneaky
