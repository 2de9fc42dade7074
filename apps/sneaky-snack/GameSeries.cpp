/*
 * Plays a set number of games in one world and reports how long each lasted. Two events from the
 * game manager drive it: EndGame stores and prints the result, then EndGameUI marks the end
 * screens as up. BeforeFrame, called ahead of each frame, subscribes to both and reloads the scene
 * once that mark is set, unless Done says the series is over. PrintSummary works from the stored
 * results alone.
 */
#include "apps/sneaky-snack/GameSeries.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "bot/AutoplayBot.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/SceneIndex.h"
#include "game/rules/TimeScoreManager.h"

namespace apps {

namespace {

const char* ModeName(sneaky::GameState mode) {
    return mode == sneaky::GameState::RankingMode ? "ranking mode" : "story mode";
}

// The scene's own mode: a scene loaded without the menu leaves the game manager's as it was.
sneaky::GameState ModeOf(int scene) {
    return scene == sneaky::SceneIndex::RankingMode ? sneaky::GameState::RankingMode
                                                    : sneaky::GameState::StoryMode;
}

const char* CauseName(sneaky::EndGameType cause) {
    switch (cause) {
        case sneaky::EndGameType::HungryOrThirsty:
            return "HungryOrThirsty";
        case sneaky::EndGameType::BeingDetected:
            return "BeingDetected";
        case sneaky::EndGameType::TimesUp:
            return "TimesUp";
    }
    return "?";
}

// Linear between the closest ranks, as spreadsheets compute it.
double Quantile(std::vector<double> sorted, double q) {
    // The values must be ascending and at least one, since size() - 1 would wrap around for none.
    // For 10, 20, 30, 40 and q = 0.25 the rank is 0.75, which gives 10 + (20 - 10) * 0.75 = 17.5.
    const double rank = q * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    // Held at the last index, so a single value or q = 1 does not read past the end.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (sorted[above] - sorted[below]) * (rank - static_cast<double>(below));
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

}  // namespace

GameSeries::GameSeries(engine::World& world, int games, int scene, std::string player,
                       std::ostream& out)
    : _world(world), _games(games), _scene(scene), _player(std::move(player)), _out(out) {
}

GameSeries::~GameSeries() {
    // The subscriptions point at this object, so they must not outlive it; the manager may already
    // be gone by now.
    if (_listening) {
        if (auto& manager = sneaky::GameManager::Instance()) {
            manager->OnEndGame.Unsubscribe(*this, &GameSeries::EndGame);
            manager->OnEndGameUI.Unsubscribe(*this, &GameSeries::EndGameUI);
        }
    }
}

void GameSeries::BeforeFrame(bot::AutoplayBot* bot) {
    Listen();
    // The first game is not loaded here, because the end screens' flag starts out false.
    if (!_endScreensUp || Done()) {
        return;
    }
    // Both flags are cleared before the load, so that the next game's events count as new.
    _endScreensUp = false;
    _gameEnded = false;
    if (bot) {
        bot->NewGame();
    }
    _world.LoadScene(_scene);
}

bool GameSeries::Done() const {
    // The last result is stored before its end screens show, so the count alone would stop the run
    // too early.
    return static_cast<int>(_results.size()) >= _games && _endScreensUp;
}

void GameSeries::Listen() {
    auto& manager = sneaky::GameManager::Instance();
    // Called every frame, as the manager may not exist yet on the first ones; `_listening` keeps
    // it to one subscription.
    if (_listening || !manager) {
        return;
    }
    manager->OnEndGame.Subscribe(*this, &GameSeries::EndGame);
    manager->OnEndGameUI.Subscribe(*this, &GameSeries::EndGameUI);
    _listening = true;
}

void GameSeries::EndGame(sneaky::EndGameType endType) {
    if (_gameEnded) {
        return;  // the first cause is the game's
    }
    _gameEnded = true;
    const auto& manager = sneaky::GameManager::Instance();
    GameResult result;
    result.Mode = ModeOf(_scene);
    result.Cause = endType;
    if (const auto& gameplay = manager->GameplayManager) {
        result.Seconds = gameplay->TimeScoreManager->CurrentTimeScore;
    }
    _results.push_back(result);
    _out << "game " << _results.size() << ": " << ModeName(result.Mode)
         << (_player.empty() ? "" : ", " + _player) << ", " << Seconds(result.Seconds) << ", "
         << CauseName(result.Cause) << '\n';
}

void GameSeries::EndGameUI(sneaky::EndGameType) {
    // Ignored unless EndGame came first, so the next game is not loaded before this one has a
    // result.
    _endScreensUp = _gameEnded;
}

void GameSeries::PrintSummary() const {
    if (_results.empty()) {
        _out << "no game ended\n";
        return;
    }
    std::vector<double> seconds;
    for (const GameResult& result : _results) {
        seconds.push_back(result.Seconds);
    }
    // Sorts a copy of the times, so the results stay in the order played.
    std::sort(seconds.begin(), seconds.end());
    _out << _results.size() << (_results.size() == 1 ? " game" : " games") << ": median "
         << Seconds(Quantile(seconds, 0.5)) << ", quartiles " << Seconds(Quantile(seconds, 0.25))
         << " and " << Seconds(Quantile(seconds, 0.75)) << '\n';
}

}  // namespace apps

namespace apps {

std::unique_ptr<GameSeries> MakeGameSeries(engine::World& world, const RunnerOptions& options) {
    if (!options.Games) {
        return nullptr;
    }
    return std::make_unique<GameSeries>(world, *options.Games, options.Scene,
                                        options.Autoplay.value_or(""), std::cout);
}

}  // namespace apps
