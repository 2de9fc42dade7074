/*
 * Simulates playback with a list of voices sorted by id. Start appends a voice, Advance moves the
 * positions and drops voices that reach their end, and Stop removes one early; both requests are
 * also logged.
 */
#include "platform/headless/HeadlessAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::headless {

engine::AudioDevice::VoiceId HeadlessAudioDevice::Start(
    std::shared_ptr<const engine::AudioClip> clip, float position, bool loop, float pitch) {
    const VoiceId voice = _nextVoice++;
    // Logged before the clip is moved into the voice, since the name is read through it; the clip
    // must not be null.
    Record({Request::Kind::Start, voice, clip->Name, position, loop, pitch});
    _voices.push_back(Voice{voice, std::move(clip), position, loop, pitch});
    return voice;
}

void HeadlessAudioDevice::Stop(VoiceId voice) {
    // A stop is logged even when the voice has already ended or never existed.
    Record({Request::Kind::Stop, voice, {}, 0.0f, false, 1.0f});
    if (const Voice* playing = Find(voice)) {
        _voices.erase(_voices.begin() + (playing - _voices.data()));
    }
}

void HeadlessAudioDevice::Record(Request request) {
    if (_requests.size() == kKeptRequests) {
        _requests.pop_front();
    }
    _requests.push_back(std::move(request));
}

const HeadlessAudioDevice::Voice* HeadlessAudioDevice::Find(VoiceId voice) const {
    // The binary search needs ascending ids, which holds because Start appends growing ids and
    // removals keep the order.
    const auto found =
        std::lower_bound(_voices.begin(), _voices.end(), voice,
                         [](const Voice& playing, VoiceId id) { return playing.Id < id; });
    return found != _voices.end() && found->Id == voice ? &*found : nullptr;
}

bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const {
    return Find(voice) != nullptr;
}

float HeadlessAudioDevice::Position(VoiceId voice) const {
    const Voice* playing = Find(voice);
    return playing ? playing->Position : 0.0f;
}

// Ended voices are dropped in one pass that keeps the others in id order.
void HeadlessAudioDevice::Advance(float realSeconds) {
    auto kept = _voices.begin();
    for (Voice& voice : _voices) {
        const float length = voice.Clip->Length;
        voice.Position += realSeconds * voice.Pitch;
        if (voice.Position >= length) {
            // A looping clip without length is dropped too, as the fmod below would divide by zero
            // and yield NaN.
            if (!voice.Loop || length <= 0.0f) {
                continue;
            }
            // Keeps the overshoot: at 2.4 in a clip of length 2 the voice goes on from 0.4.
            voice.Position = std::fmod(voice.Position, length);
        }
        if (&*kept != &voice) {
            *kept = std::move(voice);
        }
        ++kept;
    }
    _voices.erase(kept, _voices.end());
}

}  // namespace platform::headless
