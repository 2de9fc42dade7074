#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioDevice.h"

namespace platform::headless {

/// An audio device without sound: it keeps time for every voice as a real device would and
/// records the latest requests, so tests and the headless runner can see what would have played.
/// The record is bounded, so a long headless run does not grow without end.
class HeadlessAudioDevice final : public engine::AudioDevice {
public:
    struct Request {
        enum class Kind { Start, Stop };
        Kind RequestKind = Kind::Start;
        VoiceId Voice = 0;
        std::string Clip;
        float Position = 0.0f;
        bool Loop = false;
        float Pitch = 1.0f;
    };

    VoiceId Start(std::shared_ptr<const engine::AudioClip> clip, float position, bool loop,
                  float pitch) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    void Advance(float realSeconds) override;

    /// How many of the latest requests are kept.
    static constexpr std::size_t kKeptRequests = 1024;

    /// The latest requests, oldest first, at most kKeptRequests of them.
    const std::deque<Request>& Requests() const { return _requests; }

private:
    struct Voice {
        VoiceId Id = 0;
        std::shared_ptr<const engine::AudioClip> Clip;
        float Position = 0.0f;
        bool Loop = false;
        float Pitch = 1.0f;
    };

    void Record(Request request);
    const Voice* Find(VoiceId voice) const;

    // Playing voices by id: ids only grow, so a new voice goes at the end. A short list walked
    // every frame, where a tree's nodes cost more to visit.
    std::vector<Voice> _voices;

    std::deque<Request> _requests;
    VoiceId _nextVoice = 1;
};

}  // namespace platform::headless
