#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "platform/sdl/SdlAudioDevice.h"

namespace {

// SDL with an audio driver that does not exist: what a machine without a sound card gets.
class SdlAudioDeviceWithoutSoundCard : public ::testing::Test {
protected:
    SdlAudioDeviceWithoutSoundCard() {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    }
    ~SdlAudioDeviceWithoutSoundCard() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
};

TEST_F(SdlAudioDeviceWithoutSoundCard, KeepsEachVoicesTimeAsADeviceWould) {
    platform::sdl::SdlAudioDevice device;
    EXPECT_FALSE(device.SilenceReason().empty());

    auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip::Silent("bell", 1.0f));
    const auto once = device.Start(clip, 0.0f, false, 1.0f);
    const auto looped = device.Start(clip, 0.5f, true, 2.0f);
    device.Advance(0.75f);
    EXPECT_TRUE(device.IsPlaying(once));
    EXPECT_FLOAT_EQ(device.Position(once), 0.75f);
    EXPECT_FLOAT_EQ(device.Position(looped), 0.0f);

    device.Advance(0.5f);
    EXPECT_FALSE(device.IsPlaying(once));
    EXPECT_TRUE(device.IsPlaying(looped));
    device.Stop(looped);
    EXPECT_FALSE(device.IsPlaying(looped));
}

// A window opens the output only once its first frame shows: until then, and after an opening
// that finds no sound card, the voices keep their time.
TEST_F(SdlAudioDeviceWithoutSoundCard, ADeferredDeviceKeepsTimeUntilOpenedAndAfter) {
    platform::sdl::SdlAudioDevice device{platform::sdl::SdlAudioDevice::Deferred{}};
    EXPECT_TRUE(device.SilenceReason().empty());
    auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip::Silent("bell", 1.0f));
    const auto voice = device.Start(clip, 0.0f, false, 1.0f);
    device.Advance(0.25f);

    device.Open();
    EXPECT_FALSE(device.SilenceReason().empty());
    device.Advance(0.25f);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_FLOAT_EQ(device.Position(voice), 0.5f);
}

}  // namespace
