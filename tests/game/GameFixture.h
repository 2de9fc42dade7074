#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentData.h"
#include "content/scenes/BuildSettings.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/TestPointer.h"

namespace sneaky::testing {

/// A headless world with the shipped content data and a fresh persistent data directory, stepped
/// at 1/60 s, recording every log line.
class GameFixture : public ::testing::Test {
protected:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    /// `http`: the network the world uses; none (every request fails) when null. `ads`: the ads
    /// SDK; one that is not supported when null.
    explicit GameFixture(engine::HttpTransport* http = nullptr, engine::AdsBackend* ads = nullptr)
        : world({audio, &pointer, nullptr, http, ads}),
          data(content::ContentData::Load(SNEAKY_CONTENT_DATA_DIR)) {
        world.GetLog().AddListener([this](const engine::LogLine& line) { log.push_back(line); });
        world.SetPersistentDataPath(dataDirectory.Path());
    }

    /// The shipped scenes 0, 1 and 2, built from `data`.
    void UseShippedScenes() {
        world.SetBuildSettings(
            content::BuildSettings(std::make_shared<content::ContentData>(data)));
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(kFrameTime);
        }
    }

    /// Loads the scene and runs its first frame.
    void Load(int buildIndex) {
        world.LoadScene(buildIndex);
        Step();
    }

    /// Frame of the first log line with exactly `text`, if any.
    std::optional<std::int64_t> FrameOf(const std::string& text) const {
        for (const auto& line : log) {
            if (line.Text == text) {
                return line.Frame;
            }
        }
        return std::nullopt;
    }

    int CountOf(const std::string& text) const {
        int count = 0;
        for (const auto& line : log) {
            count += line.Text == text ? 1 : 0;
        }
        return count;
    }

    TempDirectory dataDirectory;
    platform::headless::HeadlessAudioDevice audio;
    TestPointer pointer;
    /// Declared before the world, which logs into it until it is destroyed.
    std::vector<engine::LogLine> log;
    engine::World world;
    content::ContentData data;
};

}  // namespace sneaky::testing
