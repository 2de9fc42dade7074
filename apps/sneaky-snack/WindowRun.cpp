#include "apps/sneaky-snack/WindowRun.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <utility>

#include "apps/sneaky-snack/FrameDrawer.h"
#include "apps/sneaky-snack/FramePacer.h"
#include "apps/sneaky-snack/GameSeries.h"
#include "apps/sneaky-snack/RunPointer.h"
#include "apps/sneaky-snack/TestAdSettingsFor.h"
#include "apps/sneaky-snack/WorldSetup.h"
#include "engine/World.h"
#include "platform/ads/AdPointerFilter.h"
#include "platform/ads/TestAdService.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/sdl/RendererProbe.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlPointer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SdlWindowEvents.h"

namespace apps {

namespace {

bool IsQuitKey(const SDL_KeyboardEvent& key) {
    return key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK;
}

// Losing the window's focus or going to the background (a phone's home button or a call) and
// coming back; nothing for any other event.
std::optional<bool> FocusChange(const SDL_Event& event) {
    if (event.type == SDL_APP_WILLENTERBACKGROUND ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
        return false;
    }
    if (event.type == SDL_APP_DIDENTERFOREGROUND ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)) {
        return true;
    }
    return std::nullopt;
}

// Hands the pointer its events, the focused input field its typing and the world the focus
// changes, and has the renderer draw again what the window lost; false once the player asks to
// quit.
bool PumpEvents(platform::sdl::SdlPointer& pointer, platform::sdl::SdlTextInput& typing,
                platform::sdl::SdlRenderer& renderer, engine::World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && IsQuitKey(event.key))) {
            return false;
        }
        if (platform::sdl::LosesPixels(event)) {
            renderer.RedrawNextFrame();
        }
        if (const auto hasFocus = FocusChange(event)) {
            world.SetApplicationFocus(*hasFocus);
        }
        if (!typing.Handle(event, world)) {
            pointer.Handle(event);
        }
    }
    return true;
}

// The sound card opens, and libcurl starts loading, once the first frame shows: the window need
// wait for neither.
void AfterFirstFrame(platform::sdl::SdlAudioDevice& audio, platform::http::CurlHttpTransport& http,
                     engine::World& world) {
    audio.Open();
    if (!audio.SilenceReason().empty()) {
        world.Log("Playing without sound (" + audio.SilenceReason() + ")");
    }
    http.StartWorker();
}

}  // namespace

int RunWindowed(const RunnerOptions& options, const std::filesystem::path& dataDir,
                const content::ContentData& data, const ShippedFiles& files) {
    // Before SDL's video starts: the probe asks in a copy of this process.
    platform::sdl::RendererProbe probe(dataDir);
    const platform::sdl::SdlLibraries sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    const platform::sdl::SdlWindow window("Sneaky Snack", kLogicalScreenSize, options.Fullscreen,
                                          &probe);
    platform::sdl::SdlRenderer renderer(window.Renderer(), kLogicalScreenSize, files.ArtDir,
                                        files.FontFile);
    platform::sdl::SdlAudioDevice audio{platform::sdl::SdlAudioDevice::Deferred{}};
    platform::sdl::SdlPointer mouse(kLogicalScreenSize);
    RunPointer pointer(options, data, &mouse);
    // A player at the window closes finished ads; a script's or the bot's end by themselves.
    const bool playerAtWindow = !options.InputScript && !options.Autoplay;
    platform::ads::TestAdService ads(TestAdSettingsFor(data, playerAtWindow));
    platform::ads::AdPointerFilter adPointer(*pointer.Source(), ads);
    platform::sdl::SdlAdOverlay adOverlay(window.Renderer(), files.FontFile, ads);
    FrameDrawer drawer(renderer, adOverlay, true, options);

    platform::http::CurlHttpTransport http(HttpLimitsOf(data));
    engine::World world(
        {.Audio = audio, .Pointer = &adPointer, .Renderer = &drawer, .Http = &http, .Ads = &ads});
    SetUpWorld(world, options, dataDir, data);
    // Waiting for the disk holds up no frame.
    world.Saves().RunInBackground();
    world.Log(window.RendererReport());
    if (!probe.CacheFailure().empty()) {
        world.Log(probe.CacheFailure());
    }
    const auto series = MakeGameSeries(world, options);

    platform::sdl::SdlTextInput typing(files.FontFile);
    FramePacer pacer;
    bool shown = false;
    while (PumpEvents(mouse, typing, renderer, world) && !(series && series->Done())) {
        const float frameTime = pacer.NextFrameTime();
        if (series) {
            series->BeforeFrame(pointer.Bot());
        }
        pointer.BeforeFrame(world, ComingRunTime(world.GetTime(), frameTime));
        world.Step(frameTime);
        typing.Follow(world);
        renderer.Present();
        if (!std::exchange(shown, true)) {
            AfterFirstFrame(audio, http, world);
        }
        pacer.WaitForNextFrame(world.GetTime().TargetFrameRate());
    }
    world.Saves().Finish();
    if (series) {
        series->PrintSummary();
    }
    drawer.CheckScreenshotTaken(world);
    return 0;
}

}  // namespace apps
