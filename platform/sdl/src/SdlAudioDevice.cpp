/*
 * Plays the mixer's voices through an SDL audio device whose callback pulls the samples. The mixer
 * is shared with SDL's audio thread, so the methods that reach it from outside take the device
 * lock first. Without a device, whose id is then 0, the lock does nothing and Advance moves the
 * mixer on by real time instead.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <cstring>
#include <utility>

namespace platform::sdl {

namespace {

constexpr int kPreferredRate = 48000;
constexpr int kPreferredChannels = 2;
// About 21 ms at 48 kHz: short enough for a paw's click to sound with its frame.
constexpr Uint16 kBufferFrames = 1024;

}  // namespace

SdlAudioDevice::Lock::Lock(SDL_AudioDeviceID device) : _device(device) {
    if (_device != 0) {
        SDL_LockAudioDevice(_device);
    }
}

SdlAudioDevice::Lock::~Lock() {
    if (_device != 0) {
        SDL_UnlockAudioDevice(_device);
    }
}

SdlAudioDevice::SdlAudioDevice() {
    Open();
}

SdlAudioDevice::SdlAudioDevice(Deferred) {
}

void SdlAudioDevice::Open() {
    // Set before the attempt, so a failed opening is not tried again.
    if (std::exchange(_opened, true)) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _silenceReason = std::string("no audio driver: ") + SDL_GetError();
        return;
    }
    _subsystemStarted = true;
    OpenOutput();
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing ends the callback, which uses this object, and has to come before the audio
    // subsystem quits.
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
    }
    if (_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

SdlAudioDevice::VoiceId SdlAudioDevice::Start(std::shared_ptr<const engine::AudioClip> clip,
                                              float position, bool loop, float pitch) {
    const Lock lock(_device);
    return _mixer.Start(std::move(clip), position, loop, pitch);
}

void SdlAudioDevice::Stop(VoiceId voice) {
    const Lock lock(_device);
    _mixer.Stop(voice);
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    const Lock lock(_device);
    return _mixer.IsPlaying(voice);
}

float SdlAudioDevice::Position(VoiceId voice) const {
    const Lock lock(_device);
    return _mixer.Position(voice);
}

void SdlAudioDevice::Advance(float realSeconds) {
    const Lock lock(_device);
    // No callback consumes samples here, so the elapsed time has to be skipped by hand.
    if (_device == 0) {
        _mixer.Skip(realSeconds);
    }
    _mixer.Reap();
}

void SdlAudioDevice::SetPaused(bool paused) {
    // Kept even without a device: OpenOutput applies a pause asked for before opening.
    _paused = paused;
    if (_device != 0) {
        SDL_PauseAudioDevice(_device, paused ? 1 : 0);
    }
}

// Float samples: SDL converts them to whatever the hardware takes.
void SdlAudioDevice::OpenOutput() {
    SDL_AudioSpec wanted{};
    wanted.freq = kPreferredRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kPreferredChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::FillBuffer;
    wanted.userdata = this;
    _device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &_format,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (_device == 0) {
        _silenceReason = std::string("no sound device: ") + SDL_GetError();
        return;
    }
    // SDL opens a device paused, so the callback first runs after this call, with _format already
    // filled in.
    SDL_PauseAudioDevice(_device, _paused ? 1 : 0);
}

// Runs in SDL's audio thread, which holds the device lock meanwhile.
void SDLCALL SdlAudioDevice::FillBuffer(void* self, Uint8* stream, int length) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    const int channels = device._format.channels;
    // The device may have changed the channel count, so the obtained one counts: 8192 bytes / 4 /
    // 2 channels = 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float)) / channels;
    device._mixer.Mix(reinterpret_cast<float*>(stream), frames, channels, device._format.freq);
    // Muting comes after mixing, so Mix is called for the same frames either way.
    if (device.Muted()) {
        std::memset(stream, 0, static_cast<std::size_t>(length));
    }
}

}  // namespace platform::sdl
