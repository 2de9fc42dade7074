#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/AudioClip.h"

namespace engine {

/// The platform's sound output: voices that play clips. Implemented in platform/.
class AudioDevice {
public:
    using VoiceId = std::uint32_t;

    virtual ~AudioDevice() = default;

    /// Starts `clip` at `position` seconds; returns a new voice (never 0).
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, float position, bool loop,
                          float pitch) = 0;
    /// Stops a voice; stopping a finished or unknown voice does nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Playback position of a playing voice, in seconds of the clip.
    virtual float Position(VoiceId voice) const = 0;
    /// Plays `realSeconds` of sound: the frame's audio phase.
    virtual void Advance(float realSeconds) = 0;
    /// Holds every voice where it is (true) or lets them play on (false), as a phone does while
    /// an ad covers the app. A device that plays only in Advance needs nothing more.
    virtual void SetPaused(bool paused) { static_cast<void>(paused); }

    /// Silences every voice, playing or to come, or lets them be heard again; voices keep their
    /// time either way. Safe to read from a device's own mixing thread.
    void SetMuted(bool muted) { _muted.store(muted); }
    bool Muted() const { return _muted.load(); }

private:
    std::atomic<bool> _muted{false};
};

}  // namespace engine
