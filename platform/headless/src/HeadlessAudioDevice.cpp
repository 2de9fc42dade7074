#include "platform/headless/HeadlessAudioDevice.h"

#include <cmath>
#include <utility>

namespace platform::headless {

engine::AudioDevice::VoiceId HeadlessAudioDevice::Start(
    std::shared_ptr<const engine::AudioClip> clip, float position, bool loop, float pitch) {
    const VoiceId voice = _nextVoice++;
    Record({Request::Kind::Start, voice, clip->Name, position, loop, pitch});
    _voices[voice] = Voice{std::move(clip), position, loop, pitch};
    return voice;
}

void HeadlessAudioDevice::Stop(VoiceId voice) {
    Record({Request::Kind::Stop, voice, {}, 0.0f, false, 1.0f});
    _voices.erase(voice);
}

void HeadlessAudioDevice::Record(Request request) {
    if (_requests.size() == kKeptRequests) {
        _requests.pop_front();
    }
    _requests.push_back(std::move(request));
}

bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const {
    return _voices.contains(voice);
}

float HeadlessAudioDevice::Position(VoiceId voice) const {
    const auto found = _voices.find(voice);
    return found == _voices.end() ? 0.0f : found->second.Position;
}

void HeadlessAudioDevice::Advance(float realSeconds) {
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& voice = it->second;
        const float length = voice.Clip->Length;
        voice.Position += realSeconds * voice.Pitch;
        if (voice.Position < length) {
            ++it;
        } else if (voice.Loop && length > 0.0f) {
            voice.Position = std::fmod(voice.Position, length);
            ++it;
        } else {
            it = _voices.erase(it);
        }
    }
}

}  // namespace platform::headless
