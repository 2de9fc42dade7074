#pragma once

#include <string>
#include <vector>

#include "engine/AudioDevice.h"
#include "platform/sdl/Mixer.h"

namespace platform::web {

/// Sound when the game runs in a worker, which has no audio output of its own: each frame our
/// mixer makes samples and hands them to the page's output (platform/web/page), which plays them
/// in its audio thread and tells how many it has played: the mixing keeps the page a steady
/// lead ahead by the audio thread's own clock.
/// While the page plays nothing (before the first tap, a hidden tab) every voice keeps its time
/// silently, as a device-less SdlAudioDevice does.
class PageAudioDevice final : public engine::AudioDevice {
public:
    PageAudioDevice();

    VoiceId Start(std::shared_ptr<const engine::AudioClip> clip, float position, bool loop,
                  float pitch) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    /// Mixes `realSeconds` of sound for the page, or moves the voices on silently.
    void Advance(float realSeconds) override;
    void SetPaused(bool paused) override { _paused = paused; }

    /// Why nothing is heard (the page has no audio output), or empty.
    const std::string& SilenceReason() const { return _silenceReason; }

private:
    /// Frames to mix now, with `framesAhead` sent and not yet played.
    static int FramesToMix(double framesAhead, int rate);
    void Mix(int frames, int rate);

    platform::sdl::Mixer _mixer;
    std::vector<float> _samples;
    /// Every frame handed to the page so far.
    double _sentFrames = 0.0;
    bool _paused = false;
    std::string _silenceReason;
};

}  // namespace platform::web
