#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Vector2.h"
#include "platform/ads/ScreenRect.h"
#include "platform/sdl/SdlOverlay.h"

namespace engine {
class World;
}

namespace platform::ads {
class TestAdService;
}

namespace platform::sdl {

class DrawList;
class TextTextures;

/// Draws what our test ad service shows, over everything else on the logical screen: the
/// banner strip, or the full-screen ad with its countdown and its skip or close button, each
/// labelled as a test ad.
class SdlAdOverlay final : public SdlOverlay {
public:
    SdlAdOverlay(SDL_Renderer& target, const std::filesystem::path& fontFile,
                 const platform::ads::TestAdService& ads);
    ~SdlAdOverlay() override;
    SdlAdOverlay(const SdlAdOverlay&) = delete;
    SdlAdOverlay& operator=(const SdlAdOverlay&) = delete;

    /// Draws the ads on the screen now; runs after the world is drawn.
    void Draw(engine::World& world);
    /// Draws the ads through `list`, as the last part of the renderer's frame.
    void Draw(DrawList& list, engine::World& world) override;

private:
    void DrawBanner(const platform::ads::ScreenRect& area, const std::string& adUnitId,
                    engine::World& world);
    void DrawFullScreen(engine::World& world);
    void DrawButton(const platform::ads::ScreenRect& area, const std::string& label,
                    engine::World& world);
    void Fill(const platform::ads::ScreenRect& area, SDL_Color color);
    /// `value` in `lineHeight` logical pixels, centred on `centre`.
    void Write(const std::string& value, float lineHeight, engine::Vector2 centre, SDL_Color color,
               engine::World& world);

    SDL_Renderer& _target;
    const platform::ads::TestAdService& _ads;
    std::unique_ptr<TextTextures> _texts;
    // Drawing at once, for Draw(world); the list drawn through while a Draw runs.
    std::unique_ptr<DrawList> _now;
    DrawList* _drawing = nullptr;
};

}  // namespace platform::sdl
