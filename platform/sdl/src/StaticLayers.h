#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

#include "DrawItem.h"
#include "engine/Color.h"
#include "engine/Vector2.h"
#include "platform/sdl/SdlDeleter.h"

namespace platform::sdl {

class WorldView;

/// The back of the picture that never changes: the background and the sprites marked static
/// that are drawn before anything else, composed once into one opaque picture of the drawn
/// area. It is made again when the drawn area's size or one of those sprites changes.
class StaticLayers {
public:
    /// How many of the first items (in drawing order) are static sprites.
    static std::size_t LeadingCount(const std::vector<DrawItem>& items);

    /// The picture of the first `count` items at `pixels`, or nullptr when it must be made
    /// (again): then Remake gives the texture to draw it into.
    SDL_Texture* Find(const std::vector<DrawItem>& items, std::size_t count, const WorldView& view,
                      SDL_Point pixels);
    /// A target texture of `pixels` for the picture of the first `count` items, in the pixel
    /// format of what the renderer draws into, or nullptr when it cannot draw into textures.
    SDL_Texture* Remake(SDL_Renderer& renderer, const std::vector<DrawItem>& items,
                        std::size_t count, const WorldView& view, SDL_Point pixels);

    /// Drops the picture, for one that could not be drawn.
    void Forget();

private:
    // What decides how a static sprite looks on screen.
    struct Layer {
        const void* Renderer = nullptr;
        const void* Sprite = nullptr;
        std::string Name;
        engine::Vector2 Size;
        engine::Vector2 Pivot;
        engine::Vector2 At;
        float PixelsPerUnit = 0.0f;
        float Rotation = 0.0f;
        engine::Vector2 Scale;
        engine::Color Tint;
        bool FlipX = false;

        friend bool operator==(const Layer&, const Layer&) = default;
    };

    static std::vector<Layer> LayersOf(const std::vector<DrawItem>& items, std::size_t count,
                                       const WorldView& view);

    SdlHandle<SDL_Texture> _picture;
    SDL_Point _pixels{0, 0};
    std::vector<Layer> _layers;
};

}  // namespace platform::sdl
