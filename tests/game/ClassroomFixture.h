#pragma once

#include "engine/AnimationCurve.h"
#include "game/characters/Cat.h"
#include "game/characters/Dog.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameplayManager.h"
#include "game/flow/SceneIndex.h"
#include "tests/game/GameFixture.h"

namespace sneaky::testing {

/// Counts the OnEndGame raises of a game by cause, subscribing from the scene's creation on.
class EndGameCounter : public engine::Component {
public:
    std::vector<EndGameType> Raises;
    void OnEndGame(EndGameType type) { Raises.push_back(type); }

protected:
    void OnCreate() override {
        GameManager::Instance()->OnEndGame.Subscribe(*this, &EndGameCounter::OnEndGame);
    }
    void OnDestroy() override {
        GameManager::Instance()->OnEndGame.Unsubscribe(*this, &EndGameCounter::OnEndGame);
    }
};

/// The shipped ranking classroom with flat difficulty curves (pace `pace`, teacher factor
/// `dogFactor`) unless a test changes `data` before Start().
class ClassroomFixture : public GameFixture {
protected:
    using GameFixture::GameFixture;

    void SetFlatDifficulty(float pace, float dogFactor) {
        data.TimeReduceCurve = engine::AnimationCurve::Constant(pace);
        data.DogTimeReduceCurve = engine::AnimationCurve::Constant(dogFactor);
    }

    /// Builds the classroom of `scene` and runs its first frame.
    void StartGame(int scene = SceneIndex::RankingMode) {
        world.SetBuildSettings({[this, scene](engine::World& w) {
            content::BuildSettings(std::make_shared<content::ContentData>(data))[scene](w);
            endings = &w.CreateObject("EndGameCounter").AddComponent<EndGameCounter>();
        }});
        world.LoadScene(0);
        Step();
        cat = world.FindObjectOfType<Cat>();
        dog = world.FindObjectOfType<Dog>();
    }

    /// Frames from the first log line `from` to the first line `to` after it.
    std::optional<std::int64_t> FramesBetween(const std::string& from, const std::string& to,
                                              int fromOccurrence = 1) const {
        std::optional<std::int64_t> start;
        int seen = 0;
        for (const auto& line : log) {
            if (!start && line.Text == from && ++seen == fromOccurrence) {
                start = line.Frame;
            } else if (start && line.Text == to) {
                return line.Frame - *start;
            }
        }
        return std::nullopt;
    }

    EndGameCounter* endings = nullptr;
    Cat* cat = nullptr;
    Dog* dog = nullptr;
};

}  // namespace sneaky::testing
