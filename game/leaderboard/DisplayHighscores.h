#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "game/leaderboard/DOTopTenPlayer.h"
#include "game/leaderboard/HighScores.h"

namespace sneaky {

/// The scoreboard's rows: shows the top-ten asset every frame, a name and a score in seconds per
/// row. Sits on the scene object of the scene's HighScores.
class DisplayHighscores : public engine::Component {
public:
    /// One name label per row, row 1 first.
    std::vector<engine::Ref<engine::Text>> rNames;
    /// One score label per row, at least as many as rNames.
    std::vector<engine::Ref<engine::Text>> rScores;
    /// The client, taken from HighScores::instance() on the first frame.
    engine::Ref<HighScores> myScores;
    /// One rank label per row, optional: with them every row shows its number there, and a row
    /// without an entry leaves its name label empty.
    std::vector<engine::Ref<engine::Text>> rRanks;
    /// One box behind each row, optional: the player's own row takes `_ownRowColor`.
    std::vector<engine::Ref<engine::Image>> rBacks;
    engine::Color _rowColor;
    engine::Color _ownRowColor;
    /// Says that the top ten is being fetched or cannot be reached.
    engine::Ref<engine::Text> _status;
    /// Shown when the top ten cannot be reached; its button calls RefreshHighscores.
    engine::Ref<engine::GameObject> _retry;
    /// The row under the ten for a player below them: rank, name and score labels.
    engine::Ref<engine::GameObject> _ownRankRow;
    engine::Ref<engine::Text> _ownRank;
    engine::Ref<engine::Text> _ownRankName;
    engine::Ref<engine::Text> _ownRankScore;

    void SetTopTen(std::shared_ptr<DOTopTenPlayer> topTen) { _topTen = std::move(topTen); }
    /// The player whose row is marked and whose place is asked; empty for none.
    void SetOwnName(std::string name) { _ownName = std::move(name); }

    /// The scoreboard opens (or Retry is pressed): fetches the top ten and the saved player's
    /// place, and shows what the asset holds meanwhile.
    void RefreshHighscores();
    /// Writes the rows and the status as the board shows them on opening, while it fetches, so
    /// that their labels can be made while it is closed.
    void ShowAsOpening();
    /// Fills the rows: a row with an entry shows its name and its score in seconds; a row without
    /// one shows its number and ". " and keeps its score label.
    void SetScoresToMenu(const std::vector<PlayerScore>& highscoreList);

protected:
    /// Every row says it is fetching; takes the client.
    void Start() override;
    /// Shows the top-ten asset and the fetch's state as they are now.
    void Update() override;

private:
    void MarkRows(const std::vector<PlayerScore>& highscoreList);
    void ShowState();
    void ShowOwnRank();

    std::shared_ptr<DOTopTenPlayer> _topTen;
    std::string _ownName;
};

}  // namespace sneaky
