#pragma once

#include <string>
#include <vector>

#include "engine/LogSink.h"
#include "engine/World.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "tests/support/TempDirectory.h"

namespace sneaky::testing {

/// Records every line written to a log while it lives.
class LogCapture {
public:
    explicit LogCapture(engine::LogSink& sink)
        : _sink(sink),
          _id(sink.AddListener([this](const engine::LogLine& line) { _lines.push_back(line); })) {}
    ~LogCapture() { _sink.RemoveListener(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<engine::LogLine>& Lines() const { return _lines; }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const engine::LogLine& line : _lines) {
            texts.push_back(line.Text);
        }
        return texts;
    }

private:
    engine::LogSink& _sink;
    std::vector<engine::LogLine> _lines;
    int _id;
};

/// A world on the headless audio device, stepped with the headless runner's fixed frame time.
/// Its persistent data directory is a fresh one of its own, so that what it keeps there (the
/// cache of made sounds and pictures) is never another test's.
class TestWorld {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    TestWorld() : _world({_audio}), _log(_world.GetLog()) {
        _world.SetPersistentDataPath(_data.Path());
    }

    engine::World& World() { return _world; }
    platform::headless::HeadlessAudioDevice& Audio() { return _audio; }
    const LogCapture& Log() const { return _log; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            _world.Step(kFrameTime);
        }
    }

private:
    // Declaration order is destruction order in reverse: the device outlives the world, and the
    // capture stops listening before the world goes.
    TempDirectory _data;
    platform::headless::HeadlessAudioDevice _audio;
    engine::World _world;
    LogCapture _log;
};

}  // namespace sneaky::testing
