/*
 * Plays one clip at a time on the world's audio device and keeps its voice number, with 0 for
 * none. A position given to SetTime waits for the next Play, which uses it once.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

void AudioSource::Play() {
    Check(Clip != nullptr, "audio output on " + GetGameObject().Name() + " has no clip");
    // The old voice is stopped while its number is still known; a looping one could not be stopped
    // later.
    if (_voice != 0) {
        Device().Stop(_voice);
    }
    _voice = Device().Start(Clip, _startPosition, Loop, Pitch);
    _startPosition = 0.0f;
}

void AudioSource::Stop() {
    if (_voice != 0) {
        Device().Stop(_voice);
        _voice = 0;
    }
    _startPosition = 0.0f;
}

bool AudioSource::IsPlaying() const {
    return _voice != 0 && Device().IsPlaying(_voice);
}

float AudioSource::Time() const {
    return IsPlaying() ? Device().Position(_voice) : _startPosition;
}

void AudioSource::SetTime(float seconds) {
    _startPosition = std::clamp(seconds, 0.0f, ClipLength());
}

void AudioSource::OnEnable() {
    if (PlayOnAwake && Clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

AudioDevice& AudioSource::Device() const {
    return GetWorld().Audio();
}

}  // namespace engine
