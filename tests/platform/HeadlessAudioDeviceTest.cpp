/*
 * Checks the bookkeeping of the audio device that plays no sound: its bounded log of requests and
 * the clock of its voices. Voices are started with silent clips of known length, time is moved by
 * hand with Advance, and positions are then read back. Lengths and time steps are binary
 * fractions, so the positions can be compared exactly.
 */
#include "platform/headless/HeadlessAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/AudioClip.h"

namespace {

using platform::headless::HeadlessAudioDevice;

TEST(PlatformHeadlessAudio, TheRecordOfRequestsKeepsOnlyTheLatest) {
    HeadlessAudioDevice audio;
    const auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip::Silent("meow", 1.0f));
    // Each pass of the loop logs two requests, a start and a stop, so half as many passes overfill
    // the log threefold.
    const std::size_t requests = 3 * HeadlessAudioDevice::kKeptRequests;
    for (std::size_t i = 0; i < requests / 2; ++i) {
        audio.Stop(audio.Start(clip, 0.0f, false, 1.0f));
    }

    ASSERT_EQ(audio.Requests().size(), HeadlessAudioDevice::kKeptRequests);
    EXPECT_EQ(audio.Requests().back().RequestKind, HeadlessAudioDevice::Request::Kind::Stop);
    EXPECT_EQ(audio.Requests().back().Voice, requests / 2);
    // Voices are numbered from 1. If 4 requests were kept, 12 would come from 6 voices, and the
    // oldest one left would be the start of voice 6 - 2 + 1 = 5.
    EXPECT_EQ(audio.Requests().front().Voice,
              requests / 2 - HeadlessAudioDevice::kKeptRequests / 2 + 1);
}

// Voices end on their own or when stopped, in any order, and the others keep their places.
TEST(PlatformHeadlessAudio, VoicesEndInAnyOrderWhileTheOthersPlayOn) {
    HeadlessAudioDevice audio;
    const auto shortClip =
        std::make_shared<engine::AudioClip>(engine::AudioClip::Silent("chirp", 0.25f));
    const auto longClip =
        std::make_shared<engine::AudioClip>(engine::AudioClip::Silent("bell", 2.0f));
    const auto first = audio.Start(longClip, 0.0f, false, 1.0f);
    const auto ending = audio.Start(shortClip, 0.0f, false, 1.0f);
    const auto looping = audio.Start(shortClip, 0.0f, true, 1.0f);
    const auto stopped = audio.Start(longClip, 0.5f, false, 1.0f);
    const auto last = audio.Start(longClip, 0.0f, false, 2.0f);

    // The 0.25 clip has ended, its looping twin has wrapped to 0.375 - 0.25 = 0.125, and the voice
    // at double speed has reached 0.75.
    audio.Advance(0.375f);
    audio.Stop(stopped);
    // Stopping a voice that is already gone must do nothing, and above all must not end another
    // voice.
    audio.Stop(stopped);

    EXPECT_TRUE(audio.IsPlaying(first));
    EXPECT_FALSE(audio.IsPlaying(ending));
    EXPECT_FALSE(audio.IsPlaying(stopped));
    EXPECT_EQ(audio.Position(ending), 0.0f);
    EXPECT_EQ(audio.Position(first), 0.375f);
    EXPECT_EQ(audio.Position(looping), 0.125f);
    EXPECT_EQ(audio.Position(last), 0.75f);

    // At 1.125 in total the loop is again 0.125 into its clip, and the double speed voice has
    // passed 2.25 of its 2.0 and ended. An unknown voice number counts as not playing.
    audio.Advance(0.75f);
    EXPECT_TRUE(audio.IsPlaying(first));
    EXPECT_EQ(audio.Position(looping), 0.125f);
    EXPECT_FALSE(audio.IsPlaying(last));
    EXPECT_FALSE(audio.IsPlaying(999));
}

}  // namespace
