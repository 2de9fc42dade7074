#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Text.h"
#include "engine/World.h"
#include "game/leaderboard/DOTopTenPlayer.h"
#include "game/leaderboard/DisplayHighscores.h"
#include "game/leaderboard/HighScores.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/http/CurlHttpTransport.h"
#include "tests/support/LoopbackHttpServer.h"

namespace sneaky::testing {

inline constexpr const char* kPublicCode = "9d2b7a41c6e03f58b1d94ace";
inline constexpr const char* kPrivateCode = "Rq4TnWb8LsYe2KvHc7ZmPa5GdJx1Uf9NoBi3QwEt6Sy0";

/// A world on the real libcurl transport with a scene of the leaderboard client and ten
/// scoreboard rows, and a loopback server whose answer a test sets.
class LeaderboardClientFixture : public ::testing::Test {
protected:
    static constexpr int kRows = 10;

    explicit LeaderboardClientFixture(platform::http::HttpLimits limits = kPatientLimits)
        : http(limits), world({audio, nullptr, nullptr, &http}), server([this](const std::string&) {
              std::lock_guard lock(answerMutex);
              return answer;
          }) {
        world.GetLog().AddListener(
            [this](const engine::LogLine& line) { log.push_back(line.Text); });
    }

    /// The server's answer to every later request.
    void Answer(CannedResponse response) {
        std::lock_guard lock(answerMutex);
        answer = std::move(response);
    }

    /// Builds the client pointed at `baseUrl` with its rows (every score label "-"), and runs
    /// the first frame.
    void BuildScoreboard(const std::string& baseUrl) {
        world.SetBuildSettings({[this, baseUrl](engine::World& w) {
            engine::GameObject& object = w.CreateObject("HighScores");
            client = &object.AddComponent<HighScores>();
            client->webURL = baseUrl + "/lb/";
            client->publicCode = kPublicCode;
            client->privateCode = kPrivateCode;
            client->SetTopTen(topTen);
            display = &object.AddComponent<DisplayHighscores>();
            display->SetTopTen(topTen);
            for (int i = 0; i < kRows; ++i) {
                display->rNames.push_back(
                    w.CreateObject("Name" + std::to_string(i)).AddComponent<engine::Text>());
                auto& score =
                    w.CreateObject("Score" + std::to_string(i)).AddComponent<engine::Text>();
                score.Value = "-";
                display->rScores.push_back(score);
            }
        }});
        world.LoadScene(0);
        world.Step(kFrameTime);
    }

    /// Steps frames a millisecond apart until `done` holds (or a bound far beyond any time
    /// limit); returns the frames stepped.
    int StepUntil(const std::function<bool()>& done) {
        constexpr int kFrameBound = 40000;
        int frames = 0;
        while (!done() && frames < kFrameBound) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Step(kFrameTime);
            ++frames;
        }
        return frames;
    }

    /// Steps until a log line starts with `prefix`; returns that line, empty if none came.
    std::string StepUntilLogged(const std::string& prefix) {
        std::string found;
        StepUntil([&] {
            for (const std::string& line : log) {
                if (line.starts_with(prefix)) {
                    found = line;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    std::vector<std::string> Column(const std::vector<engine::Ref<engine::Text>>& labels) const {
        std::vector<std::string> texts;
        for (const auto& label : labels) {
            texts.push_back(label->Value);
        }
        return texts;
    }

    bool AnyLineHasPrivateCode() const {
        for (const std::string& line : log) {
            if (line.find(kPrivateCode) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static constexpr float kFrameTime = 1.0f / 60.0f;

    platform::headless::HeadlessAudioDevice audio;
    platform::http::CurlHttpTransport http;
    std::vector<std::string> log;  // outlives the world, which may log while it ends
    engine::World world;
    std::mutex answerMutex;
    CannedResponse answer;
    LoopbackHttpServer server;
    std::shared_ptr<DOTopTenPlayer> topTen = std::make_shared<DOTopTenPlayer>();
    HighScores* client = nullptr;
    DisplayHighscores* display = nullptr;
};

}  // namespace sneaky::testing
