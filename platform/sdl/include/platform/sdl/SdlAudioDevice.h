#pragma once

#include <SDL.h>

#include <string>

#include "engine/AudioDevice.h"
#include "platform/sdl/Mixer.h"

namespace platform::sdl {

/// The sound card through SDL: our mixer fills SDL's audio callback. Without a device (no sound
/// card, or SDL cannot open one) it keeps every voice's time as a device would, silently, so the
/// game runs the same.
class SdlAudioDevice final : public engine::AudioDevice {
public:
    /// Asks for no output until Open: a window's first frame need not wait for the sound card.
    struct Deferred {};

    /// Opens the default output (float samples, stereo, 48 kHz, or what the device offers).
    SdlAudioDevice();
    /// Keeps every voice's time silently until Open.
    explicit SdlAudioDevice(Deferred);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    VoiceId Start(std::shared_ptr<const engine::AudioClip> clip, float position, bool loop,
                  float pitch) override;
    void Stop(VoiceId voice) override;
    /// As the mixer sees it: false as soon as the callback has played a one-shot to its end.
    bool IsPlaying(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    /// Reaps finished voices; without a device it also moves every voice on by `realSeconds`.
    void Advance(float realSeconds) override;
    /// Pauses or resumes the device's playback.
    void SetPaused(bool paused) override;

    /// Starts SDL's audio and opens the default output; nothing after the first call. Voices
    /// started before go on from where their time has got to.
    void Open();
    /// Why nothing is heard, or empty while a device plays or before Open.
    const std::string& SilenceReason() const { return _silenceReason; }

private:
    // Holds SDL's lock on the device, when there is one, for the life of the scope.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID device);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID _device;
    };

    static void SDLCALL FillBuffer(void* self, Uint8* stream, int length);
    void OpenOutput();

    mutable Mixer _mixer;
    SDL_AudioDeviceID _device = 0;
    SDL_AudioSpec _format{};
    bool _opened = false;
    bool _subsystemStarted = false;
    bool _paused = false;
    std::string _silenceReason;
};

}  // namespace platform::sdl
