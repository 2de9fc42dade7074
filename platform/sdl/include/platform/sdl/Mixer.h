#pragma once

#include <map>
#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"

namespace platform::sdl {

/// Our software mixer: voices that play mono clips at their own sample rate, resampled by pitch,
/// summed into interleaved float frames. It keeps time exactly as the headless device does (a
/// voice ends at its clip's Length), so a clip without samples plays silence for that long. Not
/// thread-safe: its owner serialises the calls.
class Mixer {
public:
    using VoiceId = engine::AudioDevice::VoiceId;

    /// Starts `clip` at `position` seconds (a loop wraps it into the clip, a one-shot past the end
    /// has finished at once); returns a new voice, never 0.
    VoiceId Start(std::shared_ptr<const engine::AudioClip> clip, float position, bool loop,
                  float pitch);
    /// Forgets a voice; an unknown or finished voice does nothing.
    void Stop(VoiceId voice);
    /// True from Start until the voice is stopped or a one-shot reaches its clip's end.
    bool IsPlaying(VoiceId voice) const;
    /// Seconds into the clip of a playing voice; 0 for any other.
    float Position(VoiceId voice) const;

    /// Writes `frameCount` frames of `channels` interleaved channels at `sampleRate` into `out`:
    /// every playing voice on every channel, clipped to [-1, 1]; the voices move on by that time.
    void Mix(float* out, int frameCount, int channels, int sampleRate);
    /// Moves every voice on by `seconds` without making sound: time keeping without a device.
    void Skip(double seconds);
    /// Drops finished voices, releasing their clips in the caller's thread rather than the mixing
    /// one.
    void Reap();

private:
    struct Voice {
        std::shared_ptr<const engine::AudioClip> Clip;
        double Position = 0.0;
        bool Loop = false;
        double Pitch = 1.0;
        bool Finished = false;

        void MoveOn(double seconds);
        float SampleNow() const;
    };

    const Voice* PlayingVoice(VoiceId voice) const;
    static void MixVoice(Voice& voice, float* out, int frameCount, int channels, int sampleRate);

    std::map<VoiceId, Voice> _voices;
    VoiceId _nextVoice = 1;
};

}  // namespace platform::sdl
