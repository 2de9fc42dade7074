/*
 * Decides whether the composed picture can be shown again by comparing how the leading static
 * sprites look now with a snapshot taken when its texture was handed out. LeadingCount gives the
 * `count` the other calls take; when Find returns nullptr, the caller draws those items into the
 * texture from Remake. Remake stores the snapshot before anything is drawn, so a drawing that
 * fails must be followed by Forget, or the next Find would return the unfinished picture.
 */
#include "StaticLayers.h"

#include "OutputFormat.h"
#include "WorldView.h"
#include "engine/GameObject.h"

namespace platform::sdl {

namespace {

const engine::SpriteRenderer* StaticSprite(const DrawItem& item) {
    const auto* const* sprite = std::get_if<const engine::SpriteRenderer*>(&item.What);
    return sprite && (*sprite)->Static ? *sprite : nullptr;
}

}  // namespace

std::size_t StaticLayers::LeadingCount(const std::vector<DrawItem>& items) {
    std::size_t count = 0;
    while (count < items.size() && StaticSprite(items[count])) {
        ++count;
    }
    return count;
}

SDL_Texture* StaticLayers::Find(const std::vector<DrawItem>& items, std::size_t count,
                                const WorldView& view, SDL_Point pixels) {
    const bool same = _picture && pixels.x == _pixels.x && pixels.y == _pixels.y &&
                      LayersOf(items, count, view) == _layers;
    return same ? _picture.get() : nullptr;
}

SDL_Texture* StaticLayers::Remake(SDL_Renderer& renderer, const std::vector<DrawItem>& items,
                                  std::size_t count, const WorldView& view, SDL_Point pixels) {
    // When only a sprite or the view changed, the size still fits and the old texture is drawn
    // over.
    if (!_picture || pixels.x != _pixels.x || pixels.y != _pixels.y) {
        _picture.reset(SDL_CreateTexture(&renderer, OutputFormat(renderer),
                                         SDL_TEXTUREACCESS_TARGET, pixels.x, pixels.y));
        _pixels = pixels;
    }
    _layers.clear();
    if (!_picture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(_picture.get(), SDL_BLENDMODE_NONE);
    _layers = LayersOf(items, count, view);
    return _picture.get();
}

void StaticLayers::Forget() {
    _picture.reset();
    _layers.clear();
}

std::vector<StaticLayers::Layer> StaticLayers::LayersOf(const std::vector<DrawItem>& items,
                                                        std::size_t count, const WorldView& view) {
    std::vector<Layer> layers;
    layers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Needs `count` to be at most LeadingCount(items): for any other item StaticSprite gives
        // nullptr, which is dereferenced here.
        const engine::SpriteRenderer& renderer = *StaticSprite(items[i]);
        const engine::Transform& transform = renderer.GetTransform();
        Layer layer;
        layer.Renderer = &renderer;
        layer.Sprite = renderer.Sprite.get();
        if (renderer.Sprite) {
            layer.Name = renderer.Sprite->Name;
            layer.Size = renderer.Sprite->Size;
            layer.Pivot = renderer.Sprite->Pivot;
        }
        // The position on screen, not in the world, so a camera that moves also makes the
        // snapshots differ.
        layer.At = view.ToScreen(transform.Position());
        layer.PixelsPerUnit = view.PixelsPerUnit();
        layer.Rotation = transform.Rotation();
        layer.Scale = transform.LocalScale();
        layer.Tint = renderer.Color;
        layer.FlipX = renderer.FlipX;
        layers.push_back(std::move(layer));
    }
    return layers;
}

}  // namespace platform::sdl
