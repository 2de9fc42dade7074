#include "game/leaderboard/DisplayHighscores.h"

#include <string>

#include "engine/Check.h"
#include "engine/GameObject.h"
#include "engine/NumberFormat.h"

namespace sneaky {

namespace {

constexpr float kThousandthsPerSecond = 1000.0f;

std::string RowNumber(std::size_t index) {
    return std::to_string(index + 1) + ". ";
}

}  // namespace

void DisplayHighscores::Start() {
    engine::Check(rScores.size() >= rNames.size() && _topTen != nullptr, [this] {
        return GetGameObject().Name() +
               ": DisplayHighscores needs a score label per row and the top-ten asset";
    });
    for (std::size_t i = 0; i < rNames.size(); ++i) {
        rNames[i]->Value = RowNumber(i) + "Fetching...";
    }
    myScores = HighScores::instance();
}

void DisplayHighscores::Update() {
    SetScoresToMenu(_topTen->PlayerScores);
}

void DisplayHighscores::RefreshHighscores() {
    // The scoreboard may open before this component's first frame has taken the client.
    if (!myScores) {
        myScores = HighScores::instance();
    }
    engine::Check(static_cast<bool>(myScores), [this] {
        return GetGameObject().Name() + ": the scoreboard opened without a live HighScores";
    });
    myScores->DownloadScores();
    SetScoresToMenu(_topTen->PlayerScores);
}

void DisplayHighscores::SetScoresToMenu(const std::vector<PlayerScore>& highscoreList) {
    for (std::size_t i = 0; i < rNames.size(); ++i) {
        rNames[i]->Value = RowNumber(i);
        if (i < highscoreList.size()) {
            rScores[i]->Value = engine::FormatNumber(static_cast<float>(highscoreList[i].score) /
                                                     kThousandthsPerSecond);
            rNames[i]->Value = highscoreList[i].username;
        }
    }
}

}  // namespace sneaky
