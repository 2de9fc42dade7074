#include "platform/web/PageAudioDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <utility>

namespace platform::web {

namespace {

constexpr int kChannels = 2;
// How far ahead of the audio thread the page's queue is kept: a frame late now and then is never
// heard, and a tap's sound is heard soon after.
constexpr double kLeadSeconds = 0.065;
// The page's queue drops older samples beyond this (platform/web/page/page.js).
constexpr double kMostQueuedSeconds = 0.25;
static_assert(kLeadSeconds < kMostQueuedSeconds);

// The page's sample rate while it plays, else 0 (platform/web/page/pre.js).
// clang-format off
EM_JS(int, PageSampleRate, (), {
    return Module.sneakyAudio ? Module.sneakyAudio.rate : 0;
});

EM_JS(int, PageHasAudio, (), {
    return Module.sneakyAudio ? 1 : 0;
});

// The frames that left the page's queue (played, or dropped) as it last told.
EM_JS(double, PageFramesGone, (), {
    return Module.sneakyAudio ? Module.sneakyAudio.gone : 0;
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
        if (!_paused) {
            _mixer.Skip(realSeconds);
        }
    } else if (!_paused) {
        Mix(FramesToMix(_sentFrames - PageFramesGone(), rate), rate);
    }
    _mixer.Reap();
}

// The mixing follows the audio thread's clock rather than the frames' time, so that the two
// drifting apart never empties the queue nor fills it to its cap; the voices' time follows it.
int PageAudioDevice::FramesToMix(double framesAhead, int rate) {
    const double wanted = kLeadSeconds * rate - framesAhead;
    return wanted > 0.0 ? static_cast<int>(wanted) : 0;
}

void PageAudioDevice::Mix(int frames, int rate) {
    if (frames <= 0) {
        return;
    }
    _samples.resize(static_cast<std::size_t>(frames) * kChannels);
    _mixer.Mix(_samples.data(), frames, kChannels, rate);
    if (Muted()) {
        std::fill(_samples.begin(), _samples.end(), 0.0f);
    }
    PlayOnPage(_samples.data(), static_cast<int>(_samples.size()));
    _sentFrames += frames;
}

}  // namespace platform::web
