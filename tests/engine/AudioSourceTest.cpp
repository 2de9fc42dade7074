/*
 * Tests audio sources against a headless device that records the requests it gets instead of
 * making sound. Playing a source starts a numbered voice on the device, and stopping or silencing
 * the source ends that voice. Tests compare what the source says about itself, such as IsPlaying
 * and Time, with what the device was asked to do. Time moves only when a test steps the world, by
 * a sixtieth of a second a frame, so playing positions can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/World.h"
#include "tests/support/TestWorld.h"

namespace {

using Request = platform::headless::HeadlessAudioDevice::Request;
using sneaky::testing::TestWorld;

class EngineAudioSource : public ::testing::Test {
protected:
    TestWorld test;
    engine::World& world = test.World();
    // Made by AddSource, which uses the world, so the world has to be declared above it.
    engine::AudioSource& source = AddSource(1.0f);

    engine::AudioSource& AddSource(float clipLength, bool loop = false) {
        auto& added = world.CreateObject("Radio").AddComponent<engine::AudioSource>();
        // A silent clip is enough, since only its name and length matter here.
        added.Clip =
            std::make_shared<engine::AudioClip>(engine::AudioClip::Silent("meow", clipLength));
        added.Loop = loop;
        return added;
    }

    /// The device's requests, as "start <voice> at <seconds>" and "stop <voice>".
    std::vector<std::string> Requests() {
        std::vector<std::string> described;
        for (const Request& request : test.Audio().Requests()) {
            const std::string voice = std::to_string(request.Voice);
            // A stop is described by its voice alone; clip and position belong to a start.
            if (request.RequestKind == Request::Kind::Stop) {
                described.push_back("stop " + voice);
                continue;
            }
            char position[32];
            // Three decimals give a fixed text to compare, such as 0.000 for a start at the
            // beginning.
            std::snprintf(position, sizeof position, "%.3f", request.Position);
            described.push_back("start " + voice + " " + request.Clip + " at " + position +
                                (request.Loop ? " looping" : ""));
        }
        return described;
    }
};

TEST_F(EngineAudioSource, PlayStartsAVoiceAndPlayingAgainRestartsIt) {
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Thirty frames are half a second, the middle of the one second clip.
    test.Step(30);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);

    source.Play();
    // Playing again stops voice 1 before it starts voice 2, so the two do not overlap and the new
    // one begins at 0.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"start 1 meow at 0.000", "stop 1",
                                                    "start 2 meow at 0.000"}));
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(EngineAudioSource, SetTimeBeforePlayChoosesWhereItStartsWithinTheClip) {
    struct Case {
        float Seek;
        float Start;
    };
    // The clip lasts one second, so seeking to 5 is held to 1 and seeking to -1 is held to 0.
    const Case cases[] = {{0.25f, 0.25f}, {5.0f, 1.0f}, {-1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Seek);
        source.SetTime(c.Seek);
        EXPECT_EQ(source.Time(), c.Start);
        source.Play();
        EXPECT_EQ(test.Audio().Requests().back().Position, c.Start);
        // Ends the voice so that the next case seeks on a stopped source again.
        source.Stop();
    }
}

TEST_F(EngineAudioSource, StoppingOrSilencingEndsTheVoice) {
    enum class Way { Stop, Disable, Deactivate, Destroy };
    for (const Way way : {Way::Stop, Way::Disable, Way::Deactivate, Way::Destroy}) {
        SCOPED_TRACE(static_cast<int>(way));
        // A looping clip does not run out by itself, so only the way under test can end its voice.
        engine::AudioSource& radio = AddSource(1.0f, true);
        radio.Play();
        // The voice is remembered because the device can still be asked about it when the source
        // is gone.
        const auto voice = test.Audio().Requests().back().Voice;
        switch (way) {
            case Way::Stop:
                radio.Stop();
                break;
            case Way::Disable:
                radio.SetEnabled(false);
                break;
            case Way::Deactivate:
                radio.GetGameObject().SetActive(false);
                break;
            case Way::Destroy:
                world.Destroy(radio.GetGameObject());
                // The step lets the destruction take effect before the device is asked.
                test.Step();
                break;
        }
        EXPECT_FALSE(test.Audio().IsPlaying(voice));
        // After the destruction the reference to the source is no longer valid, so only the device
        // is asked in that case.
        if (way != Way::Destroy) {
            EXPECT_FALSE(radio.IsPlaying());
        }
    }
}

TEST_F(EngineAudioSource, ClipRunsOutOnRealTimeUnlessItLoops) {
    struct Case {
        bool Loop;
        float TimeScale;
        bool PlayingAfterItsLength;
    };
    const Case cases[] = {{false, 1.0f, false}, {false, 0.0f, false}, {true, 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Loop ? "looping" : "once") + " at time scale " +
                     std::to_string(c.TimeScale));
        // The world is shared by the cases, so each sets its own time scale. At scale 0 game time
        // stands still, yet the clip must still run out.
        world.GetTime().SetTimeScale(c.TimeScale);
        engine::AudioSource& radio = AddSource(0.5f, c.Loop);
        radio.Play();
        // Half a second is 30 frames. Looking after 29 and after 31 leaves a frame on either side,
        // so rounding cannot decide the result.
        test.Step(29);
        EXPECT_TRUE(radio.IsPlaying());
        test.Step(2);
        EXPECT_EQ(radio.IsPlaying(), c.PlayingAfterItsLength);
        if (c.Loop) {
            // After 31 frames the loop has wrapped once and is one frame, about 0.0167 seconds,
            // into its second turn.
            EXPECT_NEAR(radio.Time(), 31.0f / 60.0f - 0.5f, 1e-4f);
        }
        radio.Stop();
    }
}

TEST_F(EngineAudioSource, ClipLengthAndPlayingWithoutAClip) {
    EXPECT_EQ(source.ClipLength(), 1.0f);
    source.Clip = nullptr;
    EXPECT_EQ(source.ClipLength(), 0.0f);
    // Asking for the length without a clip is harmless and gives 0, but playing without one is a
    // broken scene.
    EXPECT_THROW(source.Play(), engine::BrokenSceneError);
}

}  // namespace
