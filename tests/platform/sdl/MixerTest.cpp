/*
 * Runs the software mixer without an audio device. The tests start voices on a fresh Mixer, pull
 * frames out of it or skip time, then compare samples, positions and the playing state with values
 * worked out by hand. The frames asked for are the clock: at 4 Hz each one moves a voice on by a
 * quarter of a second of device time. The id that Start returns is the handle for every later
 * question about that voice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sdl/Mixer.h"

namespace {

using platform::sdl::Mixer;

// Four samples a second, one second long: each output frame at 4 Hz reads the next sample.
std::shared_ptr<const engine::AudioClip> Ramp() {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->Name = "ramp";
    clip->Length = 1.0f;
    clip->SampleRate = 4;
    clip->Samples = {0.0f, 0.25f, 0.5f, 0.75f};
    return clip;
}

// Equal samples make the sum of looping voices the same wherever each of them stands in its clip.
std::shared_ptr<const engine::AudioClip> Constant(float value) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->Name = "constant";
    clip->Length = 1.0f;
    clip->SampleRate = 4;
    clip->Samples.assign(4, value);
    return clip;
}

// Each call moves the voices on by frames / sampleRate seconds, so a second call continues where
// the first ended.
std::vector<float> MixMono(Mixer& mixer, int frames, int sampleRate = 4) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    mixer.Mix(out.data(), frames, 1, sampleRate);
    return out;
}

TEST(SdlMixer, StartSeekLoopAndPitchReadTheClipAtTheRightPlaces) {
    struct Case {
        const char* Why;
        float Position;
        bool Loop;
        float Pitch;
        int DeviceRate;
        std::vector<float> Expected;
        bool PlayingAfter;
    };
    // A frame steps pitch * clip rate / device rate samples. Pitch 0.5 at 4 Hz and pitch 1 at 8 Hz
    // both step half a sample, so frame 1 reads 0.125, midway between 0 and 0.25. The last 8 Hz
    // frame stands at sample 3.5, halfway from 0.75 to the silence after a one-shot: 0.375. A
    // looped start at 1.25 s wraps to 0.25 s, which is sample 1.
    const Case cases[] = {
        {"plays to the end, then silence",
         0.0f,
         false,
         1.0f,
         4,
         {0, 0.25f, 0.5f, 0.75f, 0, 0},
         false},
        {"a seek starts part way", 0.5f, false, 1.0f, 4, {0.5f, 0.75f, 0, 0}, false},
        {"a loop wraps to the start", 0.5f, true, 1.0f, 4, {0.5f, 0.75f, 0, 0.25f, 0.5f}, true},
        {"a seek past the end of a loop wraps into the clip",
         1.25f,
         true,
         1.0f,
         4,
         {0.25f, 0.5f},
         true},
        {"double pitch skips every other sample", 0.0f, false, 2.0f, 4, {0, 0.5f, 0, 0}, false},
        {"half pitch interpolates between samples",
         0.0f,
         false,
         0.5f,
         4,
         {0, 0.125f, 0.25f, 0.375f},
         true},
        {"a faster device resamples the clip",
         0.0f,
         false,
         1.0f,
         8,
         {0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.375f},
         false},
    };
    for (const Case& c : cases) {
        Mixer mixer;
        const Mixer::VoiceId voice = mixer.Start(Ramp(), c.Position, c.Loop, c.Pitch);
        // The frame count also settles PlayingAfter: four frames at half pitch use 0.5 s of the
        // clip and leave it playing, eight at 8 Hz use the whole second and end it.
        const std::vector<float> out =
            MixMono(mixer, static_cast<int>(c.Expected.size()), c.DeviceRate);
        ASSERT_EQ(out.size(), c.Expected.size()) << c.Why;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_FLOAT_EQ(out[i], c.Expected[i]) << c.Why << ", frame " << i;
        }
        EXPECT_EQ(mixer.IsPlaying(voice), c.PlayingAfter) << c.Why;
    }
}

TEST(SdlMixer, VoicesAddUpOnEveryChannelAndAreClippedToFullScale) {
    Mixer mixer;
    mixer.Start(Constant(0.25f), 0.0f, true, 1.0f);
    mixer.Start(Constant(0.5f), 0.0f, true, 1.0f);
    // Two frames of two interleaved channels, each 0.25 + 0.5.
    std::vector<float> stereo(4);
    mixer.Mix(stereo.data(), 2, 2, 4);
    EXPECT_EQ(stereo, (std::vector<float>{0.75f, 0.75f, 0.75f, 0.75f}));

    // The sum is now 1.25, which must come out as 1.0.
    mixer.Start(Constant(0.5f), 0.0f, true, 1.0f);
    EXPECT_EQ(MixMono(mixer, 1), std::vector<float>{1.0f});
}

TEST(SdlMixer, PositionFollowsPlayAndAStoppedVoiceIsSilent) {
    Mixer mixer;
    const Mixer::VoiceId first = mixer.Start(Ramp(), 0.0f, false, 1.0f);
    const Mixer::VoiceId second = mixer.Start(Constant(0.5f), 0.0f, false, 1.0f);
    // Zero is never handed out here, so a caller can keep it for "no voice".
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    MixMono(mixer, 2);
    EXPECT_FLOAT_EQ(mixer.Position(first), 0.5f);

    // Stopping a voice twice, or an id that was never given out, must leave the other voice alone.
    mixer.Stop(first);
    mixer.Stop(first);
    mixer.Stop(12345);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_EQ(mixer.Position(first), 0.0f);
    EXPECT_EQ(MixMono(mixer, 1), std::vector<float>{0.5f});
}

TEST(SdlMixer, AClipWithoutSamplesKeepsTimeSilently) {
    Mixer mixer;
    const Mixer::VoiceId voice =
        mixer.Start(std::make_shared<engine::AudioClip>(engine::AudioClip::Silent("quiet", 1.0f)),
                    0.0f, false, 1.0f);
    EXPECT_EQ(MixMono(mixer, 2), (std::vector<float>{0, 0}));
    mixer.Skip(0.25);
    EXPECT_FLOAT_EQ(mixer.Position(voice), 0.75f);
    mixer.Skip(0.25);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    // The id must still get an answer after the ended voice has been cleared away.
    mixer.Reap();
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(SdlMixer, ANonPositivePitchStillEndsAOneShot) {
    Mixer mixer;
    const Mixer::VoiceId voice = mixer.Start(Ramp(), 0.0f, false, -1.0f);
    // A voice that stood still or ran backwards would never reach the end of its clip and so would
    // never finish.
    mixer.Skip(1000.0);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

}  // namespace
