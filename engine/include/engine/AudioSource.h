#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioDevice.h"
#include "engine/Component.h"

namespace engine {

/// An audio output on a scene object: one clip, played, stopped and sought through the
/// world's audio device.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> Clip;
    bool Loop = false;
    float Pitch = 1.0f;
    /// Starts playing whenever the component becomes enabled.
    bool PlayOnAwake = false;

    /// Starts the clip from the current seek position; restarts it if it is playing.
    void Play();
    void Stop();
    bool IsPlaying() const;
    /// Playback position in seconds: where a playing clip is, else where Play will start.
    float Time() const;
    /// Seeks: the next Play starts at `seconds`, clamped to the clip's length.
    void SetTime(float seconds);
    /// Length of the clip in seconds, 0 without a clip.
    float ClipLength() const { return Clip ? Clip->Length : 0.0f; }

protected:
    /// Plays at once when PlayOnAwake is set.
    void OnEnable() override;
    /// Stops what this output plays; a disabled output is silent.
    void OnDisable() override;

private:
    AudioDevice& Device() const;

    AudioDevice::VoiceId _voice = 0;
    float _startPosition = 0.0f;
};

}  // namespace engine
