#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Color.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Vector2.h"

namespace engine {
class Image;
class ParticleSystem;
class Slider;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

namespace platform::sdl {

class CanvasDrawer;
struct DrawItem;
class DrawList;
class SdlOverlay;
class ShapeTextures;
class SpriteTextures;
class StaticLayers;
class TextTextures;
class TextureDetail;
class WorldView;

/// Draws a world through an SDL renderer (a window's or an offscreen one) at a fixed logical
/// resolution, letterboxed into whatever the target's size is: sprites, images, particles,
/// text and sliders as seen by the main camera, back to front by sorting order, then creation
/// order; then the canvases' widgets over them, then its overlays. A frame that would draw
/// exactly what the one before it drew is not drawn again (nor presented), whatever changed
/// or did not change in the world: what is compared is the drawing itself.
class SdlRenderer final : public engine::Renderer {
public:
    /// Draws into `target`; art comes from `artDirectory`/<Name>.svg, text in `fontFile`.
    /// Throws SdlError when the renderer cannot make its own textures.
    SdlRenderer(SDL_Renderer& target, engine::Vector2 logicalSize,
                const std::filesystem::path& artDirectory, const std::filesystem::path& fontFile);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Draws the whole frame, unless it is the frame drawn last; without a main camera the
    /// canvases over the empty background. Missing art is a placeholder of the sprite's size,
    /// logged once per name.
    void Render(engine::World& world) override;
    /// Draws `overlay` over every frame, after the world's widgets; it must outlive this.
    void AddOverlay(SdlOverlay& overlay);
    /// Makes the next Render draw even a frame like the last one: the target lost its pixels
    /// (a window exposed or resized) or is about to be read.
    void RedrawNextFrame() { _redraw = true; }
    /// Shows the frame Render drew (in a window); nothing when Render drew nothing new since.
    /// True when it presented.
    bool Present();
    /// Shows the frame Render drew through `show` instead, for an output SDL would show whole
    /// each time: `show` gets the parts of the output changed since the frame shown last
    /// (Unshown). Nothing when Render drew nothing new since; true when it showed.
    bool Present(const std::function<void(const std::vector<SDL_Rect>&)>& show);
    /// The parts of the output, in output pixels, that the frames drawn since the last Present
    /// changed: on an output that keeps its pixels (a software renderer's), only where their
    /// drawing differs from the frame before.
    const std::vector<SDL_Rect>& Unshown() const { return _unshownParts; }
    /// Writes the drawn frame, letterbox bars included, as a PNG; throws SdlError when it
    /// cannot.
    void SaveScreenshot(const std::filesystem::path& file);

private:
    // A textured rectangle placed by its pivot: the point at `Pivot` (fractions of its size from
    // the bottom-left) lies at `At`, turned by `Rotation` degrees counter-clockwise about it.
    struct Quad {
        engine::Vector2 At;
        engine::Vector2 Size;
        engine::Vector2 Pivot{0.5f, 0.5f};
        float Rotation = 0.0f;
        bool FlipX = false;
        bool FlipY = false;
        engine::Color Tint;
    };

    void FollowOutputScale();
    void FollowUnitSize(const WorldView& view);
    void ClearToBackground(bool withBackground);
    bool DrawScene(engine::World& world);
    void DrawItems(const std::vector<DrawItem>& items, std::size_t first, std::size_t last,
                   engine::World& world, const WorldView& view);
    void PrepareSprites(const std::vector<DrawItem>& items, std::size_t first,
                        const WorldView& view, engine::World& world);
    void PreparePoses(const std::vector<DrawItem>& items, const WorldView& view,
                      engine::World& world);
    void PrepareHidden(const WorldView& view, engine::World& world);
    std::size_t DrawStaticLayers(const std::vector<DrawItem>& items, std::size_t count,
                                 SDL_Texture* picture, engine::World& world, const WorldView& view);
    void ForgetStaticSprites(const std::vector<DrawItem>& items, std::size_t count,
                             const WorldView& view);
    SDL_Point DrawnAreaPixels(float scale) const;
    SDL_Point OutputPixels() const;
    void Draw(const engine::SpriteRenderer& sprite, const WorldView& view, engine::World& world);
    void Draw(const engine::Image& image, const WorldView& view, engine::World& world);
    void Draw(const engine::Text& text, const WorldView& view, engine::World& world);
    void Draw(const engine::Slider& slider, const WorldView& view, engine::World& world);
    void Draw(const engine::ParticleSystem& particles, const WorldView& view, engine::World& world);
    void DrawSprite(const engine::Sprite& sprite, const engine::Transform& transform, bool flipX,
                    engine::Color tint, const WorldView& view, engine::World& world);
    static Quad SpriteQuad(const engine::Sprite& sprite, const engine::Transform& transform,
                           bool flipX, engine::Color tint, const WorldView& view);
    SDL_Point PixelsOf(engine::Vector2 logicalSize) const;
    // The size in pixels a sprite's texture is made at, as drawn by this transform.
    SDL_Point SpritePixels(const engine::Sprite& sprite, const engine::Transform& transform,
                           const WorldView& view) const;
    void DrawExactly(SDL_Texture* texture, const Quad& quad, SDL_Point pixels);
    void CopyPart(SDL_Texture* texture, SDL_Rect part, SDL_Point corner, SDL_BlendMode blend);
    void DrawQuad(SDL_Texture* texture, const Quad& quad);
    float FromPixels(int pixels) const;

    SDL_Renderer& _target;
    std::unique_ptr<DrawList> _list;
    std::vector<SdlOverlay*> _overlays;
    bool _redraw = false;
    bool _unshown = false;
    std::vector<SDL_Rect> _unshownParts;
    engine::Vector2 _logicalSize;
    // Output pixels per logical pixel: the window's, and the one textures are made for, which
    // follows the window's once it settles.
    float _outputScale = 1.0f;
    float _detail = 1.0f;
    // What SDL multiplies drawing coordinates by, and the target's pixels per logical pixel: the
    // output scale in the window; 1 and the detail while drawing the static layers' picture in
    // its pixels.
    float _sdlScale = 1.0f;
    float _pixelScale = 1.0f;
    // Output pixels per world unit the sprite textures were made for.
    float _spritePixelsPerUnit = 0.0f;
    // The sprite renderers drawn last frame (sorted) whose animators' poses have been made.
    std::vector<const engine::SpriteRenderer*> _posed;
    std::unique_ptr<ShapeTextures> _shapes;
    std::unique_ptr<SpriteTextures> _sprites;
    std::unique_ptr<TextTextures> _texts;
    std::unique_ptr<StaticLayers> _static;
    std::unique_ptr<TextureDetail> _settled;
    std::unique_ptr<CanvasDrawer> _canvas;
    bool _reportedNoCamera = false;
    // Whether the labels of the closed panels have been made since a frame last drew.
    bool _hiddenPrepared = false;
};

}  // namespace platform::sdl
