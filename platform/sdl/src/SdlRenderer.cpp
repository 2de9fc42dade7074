#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "CanvasDrawer.h"
#include "DrawOrder.h"
#include "RoundedBar.h"
#include "SdlColor.h"
#include "ShapeTextures.h"
#include "SpriteTextures.h"
#include "TextTextures.h"
#include "WorldView.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/sdl/SdlError.h"

namespace platform::sdl {

namespace {

constexpr SDL_Color kLetterbox{0, 0, 0, 255};
// Shows where the scene has no art of its own.
constexpr SDL_Color kBackground{46, 40, 58, 255};
// Texture resolution follows the window in quarter steps, so resizing a window re-makes the art
// a few times rather than at every pixel.
constexpr float kDetailStep = 0.25f;

engine::Vector2 Abs(engine::Vector2 v) {
    return {std::fabs(v.x), std::fabs(v.y)};
}

void Tint(SDL_Texture* texture, engine::Color color) {
    const SDL_Color tint = ToSdlColor(color);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

float LeftEdge(engine::TextAlignment alignment, float x, float width) {
    switch (alignment) {
        case engine::TextAlignment::Left:
            return x;
        case engine::TextAlignment::Right:
            return x - width;
        case engine::TextAlignment::Center:
            break;
    }
    return x - width / 2.0f;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer& target, engine::Vector2 logicalSize,
                         const std::filesystem::path& artDirectory,
                         const std::filesystem::path& fontFile)
    : _target(target),
      _logicalSize(logicalSize),
      _shapes(std::make_unique<ShapeTextures>(target)),
      _sprites(std::make_unique<SpriteTextures>(target, artDirectory)),
      _texts(std::make_unique<TextTextures>(target, fontFile)),
      _canvas(
          std::make_unique<CanvasDrawer>(target, logicalSize, *_shapes, *_texts, artDirectory)) {
    if (SDL_RenderSetLogicalSize(&_target, static_cast<int>(logicalSize.x),
                                 static_cast<int>(logicalSize.y)) != 0) {
        throw SdlError("cannot set the logical resolution");
    }
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Render(engine::World& world) {
    FollowOutputScale();
    ClearToBackground();
    DrawScene(world);
    _canvas->Draw(world, _detail);
    _texts->EndFrame();
}

void SdlRenderer::DrawScene(engine::World& world) {
    engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) {
        if (!std::exchange(_reportedNoCamera, true)) {
            world.Log("No camera tagged MainCamera: nothing to draw");
        }
        return;
    }
    const WorldView view(*camera);
    FollowUnitSize(view);
    DrawItems(world, view);
}

void SdlRenderer::Present() {
    SDL_RenderPresent(&_target);
}

// SDL reads within the logical area only; without a logical size for the moment, it reads the
// whole target, letterbox bars included.
void SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    SDL_RenderSetLogicalSize(&_target, 0, 0);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&_target, &width, &height);
    const SdlHandle<SDL_Surface> picture(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    const bool read = picture && SDL_RenderReadPixels(&_target, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                      picture->pixels, picture->pitch) == 0;
    SDL_RenderSetLogicalSize(&_target, static_cast<int>(_logicalSize.x),
                             static_cast<int>(_logicalSize.y));
    if (!read) {
        throw SdlError("cannot read the frame");
    }
    if (IMG_SavePNG(picture.get(), file.string().c_str()) != 0) {
        throw SdlError("cannot write " + file.string());
    }
}

void SdlRenderer::FollowOutputScale() {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(&_target, &scaleX, &scaleY);
    _detail =
        std::max(kDetailStep, std::ceil(std::min(scaleX, scaleY) / kDetailStep) * kDetailStep);
}

void SdlRenderer::FollowUnitSize(const WorldView& view) {
    const float unitPixels = view.PixelsPerUnit() * _detail;
    if (unitPixels != _spritePixelsPerUnit) {
        _sprites->Clear();
        _spritePixelsPerUnit = unitPixels;
    }
}

// The whole target goes black (the letterbox bars), then the logical area gets the background.
void SdlRenderer::ClearToBackground() {
    SDL_SetRenderDrawColor(&_target, kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
    SDL_RenderClear(&_target);
    SDL_SetRenderDrawColor(&_target, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    const SDL_FRect area{0.0f, 0.0f, _logicalSize.x, _logicalSize.y};
    SDL_RenderFillRectF(&_target, &area);
}

void SdlRenderer::DrawItems(engine::World& world, const WorldView& view) {
    for (const DrawItem& item : InDrawingOrder(world)) {
        std::visit([&](const auto* drawable) { Draw(*drawable, view, world); }, item.What);
    }
}

void SdlRenderer::Draw(const engine::SpriteRenderer& sprite, const WorldView& view,
                       engine::World& world) {
    if (sprite.Sprite) {
        DrawSprite(*sprite.Sprite, sprite.GetTransform(), sprite.FlipX, sprite.Color, view, world);
    }
}

// Without a sprite an image is a rectangle of its colour, a world unit a side times its scale.
void SdlRenderer::Draw(const engine::Image& image, const WorldView& view, engine::World& world) {
    const engine::Transform& transform = image.GetTransform();
    if (image.Sprite) {
        DrawSprite(*image.Sprite, transform, false, image.Color, view, world);
        return;
    }
    Quad quad;
    quad.At = view.ToScreen(transform.Position());
    quad.Size = Abs(transform.LocalScale()) * view.PixelsPerUnit();
    quad.Rotation = transform.Rotation();
    quad.Tint = image.Color;
    DrawQuad(_shapes->White(), quad);
}

void SdlRenderer::Draw(const engine::Text& text, const WorldView& view, engine::World& world) {
    const int lineHeight =
        static_cast<int>(std::lround(text.FontSize * view.PixelsPerUnit() * _detail));
    SDL_Texture* texture = _texts->Find(text.Value, lineHeight, text.Alignment, world);
    if (!texture) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const engine::Vector2 size{static_cast<float>(width) / _detail,
                               static_cast<float>(height) / _detail};
    const engine::Vector2 at = view.ToScreen(text.GetTransform().Position());
    const SDL_FRect area{LeftEdge(text.Alignment, at.x, size.x), at.y - size.y / 2.0f, size.x,
                         size.y};
    Tint(texture, text.Color);
    SDL_RenderCopyF(&_target, texture, nullptr, &area);
}

// The background bar, then the filled share from the left over it.
void SdlRenderer::Draw(const engine::Slider& slider, const WorldView& view, engine::World&) {
    const engine::Vector2 centre = view.ToScreen(slider.GetTransform().Position());
    const engine::Vector2 size = slider.Size * view.PixelsPerUnit();
    SDL_FRect bar{centre.x - size.x / 2.0f, centre.y - size.y / 2.0f, size.x, size.y};
    FillRoundedBar(_target, bar, ToSdlColor(slider.BackgroundColor));
    bar.w *= slider.NormalizedValue();
    FillRoundedBar(_target, bar, ToSdlColor(slider.FillColor));
}

void SdlRenderer::Draw(const engine::ParticleSystem& particles, const WorldView& view,
                       engine::World&) {
    for (const engine::Particle& particle : particles.Particles()) {
        Quad quad;
        quad.At = view.ToScreen({particle.Position.x, particle.Position.y, 0.0f});
        quad.Size = engine::Vector2{particle.Size, particle.Size} * view.PixelsPerUnit();
        quad.Tint = particle.Color;
        DrawQuad(_shapes->Disc(), quad);
    }
}

// A negative scale mirrors the sprite on that axis, as FlipX does.
void SdlRenderer::DrawSprite(const engine::Sprite& sprite, const engine::Transform& transform,
                             bool flipX, engine::Color tint, const WorldView& view,
                             engine::World& world) {
    const engine::Vector2 scale = transform.LocalScale();
    Quad quad;
    quad.At = view.ToScreen(transform.Position());
    quad.Size =
        engine::Vector2{sprite.Size.x * std::fabs(scale.x), sprite.Size.y * std::fabs(scale.y)} *
        view.PixelsPerUnit();
    quad.Pivot = sprite.Pivot;
    quad.Rotation = transform.Rotation();
    quad.FlipX = flipX != (scale.x < 0.0f);
    quad.FlipY = scale.y < 0.0f;
    quad.Tint = tint;
    SDL_Texture* texture = _sprites->Find(sprite, _spritePixelsPerUnit, world);
    DrawQuad(texture ? texture : _shapes->Placeholder(), quad);
}

// Screen y grows downwards, so the pivot's height is measured from the rectangle's top, and a
// counter-clockwise turn in the world is a negative angle for SDL. A mirrored quad keeps its
// pivot in place: the pivot's distance from the left (or top) edge becomes the one from the
// other edge.
void SdlRenderer::DrawQuad(SDL_Texture* texture, const Quad& quad) {
    const float fromLeft = (quad.FlipX ? 1.0f - quad.Pivot.x : quad.Pivot.x) * quad.Size.x;
    const float fromTop = (quad.FlipY ? quad.Pivot.y : 1.0f - quad.Pivot.y) * quad.Size.y;
    const SDL_FRect area{quad.At.x - fromLeft, quad.At.y - fromTop, quad.Size.x, quad.Size.y};
    const SDL_FPoint pivot{fromLeft, fromTop};
    const auto flip = static_cast<SDL_RendererFlip>((quad.FlipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (quad.FlipY ? SDL_FLIP_VERTICAL : 0));
    Tint(texture, quad.Tint);
    SDL_RenderCopyExF(&_target, texture, nullptr, &area, -quad.Rotation, &pivot, flip);
}

}  // namespace platform::sdl
