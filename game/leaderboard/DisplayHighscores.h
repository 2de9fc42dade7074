#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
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

    void SetTopTen(std::shared_ptr<DOTopTenPlayer> topTen) { _topTen = std::move(topTen); }

    /// The scoreboard opens: fetches the top ten, and shows what the asset holds meanwhile.
    void RefreshHighscores();
    /// Fills the rows: a row with an entry shows its name and its score in seconds; a row without
    /// one shows its number and ". " and keeps its score label.
    void SetScoresToMenu(const std::vector<PlayerScore>& highscoreList);

protected:
    /// Every row says it is fetching; takes the client.
    void Start() override;
    /// Shows the top-ten asset as it is now.
    void Update() override;

private:
    std::shared_ptr<DOTopTenPlayer> _topTen;
};

}  // namespace sneaky
