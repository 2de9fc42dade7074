/*
 * Mixes the playing clips into a buffer of float samples, giving each channel of a frame the same
 * value. Start adds a voice to a map, Mix adds its samples to the output and moves it on, and Skip
 * moves it on without sound. A voice that reaches its end is only marked Finished and stays in the
 * map until Reap or Stop erases it. These methods take no lock, so a caller that mixes on another
 * thread must keep the calls apart.
 */
#include "platform/sdl/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {

namespace {

// A pitch of 0 or less would hold a one-shot voice forever; the slowest voice still moves on.
constexpr double kSlowestPitch = 0.01;

}  // namespace

Mixer::VoiceId Mixer::Start(std::shared_ptr<const engine::AudioClip> clip, float position,
                            bool loop, float pitch) {
    const VoiceId id = _nextVoice++;
    Voice voice{std::move(clip), 0.0, loop, std::max(static_cast<double>(pitch), kSlowestPitch)};
    voice.Position = std::max(0.0, static_cast<double>(position));
    // Moves nothing, but applies the end rule to the starting position: 5 s into a 2 s clip
    // becomes 1 s when looping, and is Finished at once otherwise.
    voice.MoveOn(0.0);
    _voices.emplace(id, std::move(voice));
    return id;
}

void Mixer::Stop(VoiceId voice) {
    _voices.erase(voice);
}

bool Mixer::IsPlaying(VoiceId voice) const {
    return PlayingVoice(voice) != nullptr;
}

// 0 means an unknown or finished voice as well as one at its very start; IsPlaying tells them
// apart.
float Mixer::Position(VoiceId voice) const {
    const Voice* playing = PlayingVoice(voice);
    return playing ? static_cast<float>(playing->Position) : 0.0f;
}

void Mixer::Mix(float* out, int frameCount, int channels, int sampleRate) {
    const auto sampleCount =
        static_cast<std::size_t>(frameCount) * static_cast<std::size_t>(channels);
    std::fill(out, out + sampleCount, 0.0f);
    for (auto& [id, voice] : _voices) {
        MixVoice(voice, out, frameCount, channels, sampleRate);
    }
    // Clamped only once all voices are summed: 0.8 + 0.7 - 0.6 gives 0.9, where clamping after
    // each voice would give 0.4.
    std::for_each(out, out + sampleCount,
                  [](float& sample) { sample = std::clamp(sample, -1.0f, 1.0f); });
}

void Mixer::Skip(double seconds) {
    for (auto& [id, voice] : _voices) {
        voice.MoveOn(seconds);
    }
}

void Mixer::Reap() {
    std::erase_if(_voices, [](const auto& entry) { return entry.second.Finished; });
}

const Mixer::Voice* Mixer::PlayingVoice(VoiceId voice) const {
    const auto found = _voices.find(voice);
    return found == _voices.end() || found->second.Finished ? nullptr : &found->second;
}

void Mixer::MixVoice(Voice& voice, float* out, int frameCount, int channels, int sampleRate) {
    const double frameSeconds = 1.0 / sampleRate;
    // A voice that finishes partway leaves the rest of the buffer to the others.
    for (int frame = 0; frame < frameCount && !voice.Finished; ++frame) {
        const float sample = voice.SampleNow();
        for (int channel = 0; channel < channels; ++channel) {
            out[frame * channels + channel] += sample;
        }
        voice.MoveOn(frameSeconds);
    }
}

// Pitch speeds the clip up: a second of output plays `Pitch` seconds of the clip.
void Mixer::Voice::MoveOn(double seconds) {
    if (Finished) {
        return;
    }
    Position += seconds * Pitch;
    const double length = Clip->Length;
    if (Position < length) {
        return;
    }
    // One step may span several lengths, so the remainder is taken: 7.5 s in a 2 s loop becomes
    // 1.5 s. A clip of no length finishes even when looping, as there is nothing to divide by.
    if (Loop && length > 0.0) {
        Position = std::fmod(Position, length);
    } else {
        Finished = true;
    }
}

// Linear interpolation between the two samples around the position; no samples is silence.
float Mixer::Voice::SampleNow() const {
    const std::vector<float>& samples = Clip->Samples;
    if (samples.empty() || Clip->SampleRate <= 0) {
        return 0.0f;
    }
    const double index = Position * Clip->SampleRate;
    const auto first = static_cast<std::size_t>(index);
    // Length and the sample count are separate values, so a position short of Length can still lie
    // past the last sample.
    if (first >= samples.size()) {
        return 0.0f;
    }
    const std::size_t second = first + 1;
    // The last sample of a loop blends into the first, so that the seam does not click; a one-shot
    // fades towards silence.
    const float next = second < samples.size() ? samples[second] : (Loop ? samples.front() : 0.0f);
    const auto fraction = static_cast<float>(index - static_cast<double>(first));
    return samples[first] + (next - samples[first]) * fraction;
}

}  // namespace platform::sdl
