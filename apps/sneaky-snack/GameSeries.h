#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "apps/sneaky-snack/RunnerOptions.h"
#include "engine/World.h"
#include "game/flow/EndGameType.h"
#include "game/flow/GameState.h"

namespace bot {
class AutoplayBot;
}

namespace apps {

/// How one game of a series ended.
struct GameResult {
    sneaky::GameState Mode = sneaky::GameState::StoryMode;
    float Seconds = 0.0f;
    sneaky::EndGameType Cause = sneaky::EndGameType::HungryOrThirsty;
};

/// Plays games back to back: once a game's end screens are up, the same scene is loaded afresh
/// for the next one; the random sources run on from game to game. Prints a line per game as it
/// ends and a summary at the end.
class GameSeries {
public:
    /// `player` names who plays (the bot's skill) on the printed lines; empty for a person.
    GameSeries(engine::World& world, int games, int scene, std::string player, std::ostream& out);
    GameSeries(const GameSeries&) = delete;
    GameSeries& operator=(const GameSeries&) = delete;
    ~GameSeries();

    /// Before each frame: listens to the run's game manager once it exists, and loads the next
    /// game when the last one has shown its end screens. `bot`, when given, starts afresh too.
    void BeforeFrame(bot::AutoplayBot* bot);
    /// Every game has ended and shown its end screens.
    bool Done() const;
    /// The median and the quartiles of the seconds survived.
    void PrintSummary() const;

    const std::vector<GameResult>& Results() const { return _results; }

private:
    void EndGame(sneaky::EndGameType endType);
    void EndGameUI(sneaky::EndGameType endType);
    void Listen();

    engine::World& _world;
    int _games;
    int _scene;
    std::string _player;
    std::ostream& _out;
    bool _listening = false;
    bool _gameEnded = false;
    bool _endScreensUp = false;
    std::vector<GameResult> _results;
};

/// The series the options ask for (--games), or none.
std::unique_ptr<GameSeries> MakeGameSeries(engine::World& world, const RunnerOptions& options);

}  // namespace apps
