#pragma once

#include <filesystem>
#include <memory>

#include "apps/sneaky-snack/FrameDrawer.h"
#include "apps/sneaky-snack/FramePacer.h"
#include "apps/sneaky-snack/RunPointer.h"
#include "apps/sneaky-snack/RunnerOptions.h"
#include "apps/sneaky-snack/ShippedFiles.h"
#include "content/ContentData.h"
#include "engine/World.h"
#include "platform/ads/AdPointerFilter.h"
#include "platform/ads/TestAdService.h"
#include "platform/sdl/SdlAdOverlay.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlPointer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/web/FetchHttpTransport.h"
#include "platform/web/PageEvents.h"
#include "platform/web/WebTextInput.h"

namespace apps {

/// The game in the page: the desktop window's parts on the browser's backends, one frame per
/// call of the page's frame callback.
class WebRun {
public:
    /// Throws UsageError, PointerScriptError or ContentError as the desktop runner's start does.
    WebRun(const RunnerOptions& options, const std::filesystem::path& dataDir,
           const content::ContentData& data, const ShippedFiles& files);

    /// One frame: the page's events, the pointer, the world's step, the picture.
    void Frame();

private:
    void PumpEvents();

    platform::sdl::SdlLibraries _sdl;
    platform::sdl::SdlWindow _window;
    platform::web::PageEvents _pageEvents;
    platform::sdl::SdlRenderer _renderer;
    std::unique_ptr<engine::AudioDevice> _audio;
    platform::sdl::SdlPointer _mouse;
    RunPointer _pointer;
    platform::ads::TestAdService _ads;
    platform::ads::AdPointerFilter _adPointer;
    platform::sdl::SdlAdOverlay _adOverlay;
    FrameDrawer _drawer;
    platform::web::FetchHttpTransport _http;
    engine::World _world;
    platform::web::WebTextInput _typing;
    FramePacer _pacer;
};

}  // namespace apps
