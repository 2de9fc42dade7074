/*
 * Runs the game inside a web page, one picture for each call of Frame. The constructor wires
 * window, audio, pointer, ads and HTTP into the world, sets it up and logs the reason if there is
 * no sound. Frame then drains the waiting events, prepares the pointer, steps the world and shows
 * the result, in that order.
 */
#include "apps/sneaky-snack-web/WebRun.h"

#include "apps/sneaky-snack/TestAdSettingsFor.h"
#include "apps/sneaky-snack/WorldSetup.h"
#include "platform/sdl/SdlWindowEvents.h"
#include "platform/web/CanvasFrame.h"
#include "platform/web/GameThread.h"
#include "platform/web/PageAudioDevice.h"
#include "platform/web/PageFocus.h"

namespace apps {

namespace {

// A player at the page closes finished ads; a script's or the bot's end by themselves.
bool PlayerAtPage(const RunnerOptions& options) {
    return !options.InputScript && !options.Autoplay;
}

// A worker has no audio output: its sound is mixed there and played by the page.
std::unique_ptr<engine::AudioDevice> PageAudio() {
    if (platform::web::RunsInWorker()) {
        return std::make_unique<platform::web::PageAudioDevice>();
    }
    return std::make_unique<platform::sdl::SdlAudioDevice>();
}

std::string SilenceReason(const engine::AudioDevice& audio) {
    // PageAudio makes one of two types, so a device that is not the page's must be SDL's. A third
    // type would need its own branch, as the static_cast below checks nothing.
    if (const auto* page = dynamic_cast<const platform::web::PageAudioDevice*>(&audio)) {
        return page->SilenceReason();
    }
    return static_cast<const platform::sdl::SdlAudioDevice&>(audio).SilenceReason();
}

}  // namespace

// Members are built in the order the header declares them, not the order written here. The world
// is given the addresses of the pointer filter, drawer, transport and ads, so these must stay
// declared before it.
WebRun::WebRun(const RunnerOptions& options, const std::filesystem::path& dataDir,
               const content::ContentData& data, const ShippedFiles& files)
    : _sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS),
      _window("Sneaky Snack", kLogicalScreenSize, false, nullptr),
      _pageEvents(*SDL_RenderGetWindow(&_window.Renderer())),
      _renderer(_window.Renderer(), kLogicalScreenSize, files.ArtDir, files.FontFile),
      _audio(PageAudio()),
      _mouse(kLogicalScreenSize),
      _pointer(options, data, &_mouse),
      _ads(TestAdSettingsFor(data, PlayerAtPage(options))),
      _adPointer(*_pointer.Source(), _ads),
      _adOverlay(_window.Renderer(), files.FontFile, _ads),
      _drawer(_renderer, _adOverlay, true, options),
      _http(HttpLimitsOf(data)),
      _world({.Audio = *_audio,
              .Pointer = &_adPointer,
              .Renderer = &_drawer,
              .Http = &_http,
              .Ads = &_ads}),
      _typing(files.FontFile) {
    SetUpWorld(_world, options, dataDir, data);
    _world.Log(_window.RendererReport());
    if (const std::string silence = SilenceReason(*_audio); !silence.empty()) {
        _world.Log("Playing without sound (" + silence + ")");
    }
}

void WebRun::Frame() {
    PumpEvents();
    const float frameTime = _pacer.NextFrameTime();
    _pointer.BeforeFrame(_world, ComingRunTime(_world.GetTime(), frameTime));
    _world.Step(frameTime);
    _typing.Follow(_world);
    // When ShowOnCanvas returns false, SDL presents the frame instead.
    _renderer.Present([this](const std::vector<SDL_Rect>& parts) {
        if (!platform::web::ShowOnCanvas(_window.Renderer(), parts)) {
            SDL_RenderPresent(&_window.Renderer());
        }
    });
}

// Typing comes through the page's text box (WebTextInput), never through SDL's keys; a page
// cannot be quit, only closed.
void WebRun::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (platform::sdl::LosesPixels(event)) {
            _renderer.RedrawNextFrame();
        }
        if (const auto hasFocus = platform::web::PageFocusChange(event)) {
            _world.SetApplicationFocus(*hasFocus);
        }
        // The mouse gets every event, even one already used above.
        _mouse.Handle(event);
    }
}

}  // namespace apps
