#include "platform/headless/HeadlessAudioDevice.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/AudioClip.h"

namespace {

using platform::headless::HeadlessAudioDevice;

TEST(PlatformHeadlessAudio, TheRecordOfRequestsKeepsOnlyTheLatest) {
    HeadlessAudioDevice audio;
    const auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip::Silent("meow", 1.0f));
    const std::size_t requests = 3 * HeadlessAudioDevice::kKeptRequests;
    for (std::size_t i = 0; i < requests / 2; ++i) {
        audio.Stop(audio.Start(clip, 0.0f, false, 1.0f));
    }

    ASSERT_EQ(audio.Requests().size(), HeadlessAudioDevice::kKeptRequests);
    EXPECT_EQ(audio.Requests().back().RequestKind, HeadlessAudioDevice::Request::Kind::Stop);
    EXPECT_EQ(audio.Requests().back().Voice, requests / 2);
    EXPECT_EQ(audio.Requests().front().Voice,
              requests / 2 - HeadlessAudioDevice::kKeptRequests / 2 + 1);
}

}  // namespace
