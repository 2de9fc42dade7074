#include "platform/web/PageAudioDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

namespace platform::web {

namespace {

constexpr int kChannels = 2;
// What the page holds ahead when its sound starts, and again whenever it ran out: a frame late
// now and then is never heard.
constexpr double kLeadSeconds = 0.05;
// A frame that took longer (a stall) makes no more sound than this; the rest is skipped.
constexpr float kLongestStep = 0.1f;

// The page's sample rate while it plays, else 0 (platform/web/page/pre.js).
// clang-format off
EM_JS(int, PageSampleRate, (), {
    return Module.sneakyAudio ? Module.sneakyAudio.rate : 0;
});

EM_JS(int, PageHasAudio, (), {
    return Module.sneakyAudio ? 1 : 0;
});

// Whether the page's output ran out of samples since the last call.
EM_JS(int, PageRanDry, (), {
    const audio = Module.sneakyAudio;
    const dry = audio && audio.dry;
    if (dry) audio.dry = false;
    return dry ? 1 : 0;
});

EM_JS(void, PlayOnPage, (const float* samples, int count), {
    Module.sneakyAudio.play(HEAPF32.slice(samples >> 2, (samples >> 2) + count));
});
// clang-format on

}  // namespace

PageAudioDevice::PageAudioDevice() {
    if (!PageHasAudio()) {
        _silenceReason = "the page has no audio output";
    }
}

PageAudioDevice::VoiceId PageAudioDevice::Start(std::shared_ptr<const engine::AudioClip> clip,
                                                float position, bool loop, float pitch) {
    return _mixer.Start(std::move(clip), position, loop, pitch);
}

void PageAudioDevice::Stop(VoiceId voice) {
    _mixer.Stop(voice);
}

bool PageAudioDevice::IsPlaying(VoiceId voice) const {
    return _mixer.IsPlaying(voice);
}

float PageAudioDevice::Position(VoiceId voice) const {
    return _mixer.Position(voice);
}

void PageAudioDevice::Advance(float realSeconds) {
    const int rate = PageSampleRate();
    if (rate <= 0) {
        _playing = false;
        if (!_paused) {
            _mixer.Skip(realSeconds);
        }
    } else if (!_paused) {
        const bool ranDry = PageRanDry() != 0;
        const double lead = !std::exchange(_playing, true) || ranDry ? kLeadSeconds : 0.0;
        Mix((std::min(realSeconds, kLongestStep) + lead) * rate + _owedFrames, rate);
    }
    _mixer.Reap();
}

void PageAudioDevice::Mix(double frames, int rate) {
    const int whole = static_cast<int>(frames);
    _owedFrames = frames - whole;
    if (whole <= 0) {
        return;
    }
    _samples.resize(static_cast<std::size_t>(whole) * kChannels);
    _mixer.Mix(_samples.data(), whole, kChannels, rate);
    if (Muted()) {
        std::fill(_samples.begin(), _samples.end(), 0.0f);
    }
    PlayOnPage(_samples.data(), static_cast<int>(_samples.size()));
}

}  // namespace platform::web
