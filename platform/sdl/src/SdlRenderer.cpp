#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>

#include "CanvasDrawer.h"
#include "DrawList.h"
#include "DrawOrder.h"
#include "PixelCoordinate.h"
#include "PngFile.h"
#include "RoundedBar.h"
#include "SdlColor.h"
#include "ShapeTextures.h"
#include "SpriteTextures.h"
#include "StaticLayers.h"
#include "TextTextures.h"
#include "TextureDetail.h"
#include "WorldView.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/UiSystem.h"
#include "engine/World.h"
#include "platform/sdl/SdlError.h"
#include "platform/sdl/SdlOverlay.h"
#include "platform/sdl/SoftwareRenderer.h"

namespace platform::sdl {

namespace {

constexpr SDL_Color kLetterbox{0, 0, 0, 255};
// Shows where the scene has no art of its own.
constexpr SDL_Color kBackground{46, 40, 58, 255};
// Larger than any sprite on a 4K screen, and within every renderer's texture limit.
constexpr int kLargestSide = 4096;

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

// What the items from `first` to `last` draw with: each sprite and image's picture at the size
// `pixelsOf` gives.
template <typename PixelsOf>
std::vector<SpriteTextures::Wanted> WantedSprites(const std::vector<DrawItem>& items,
                                                  std::size_t first, std::size_t last,
                                                  const PixelsOf& pixelsOf) {
    std::vector<SpriteTextures::Wanted> wanted;
    const auto want = [&](const engine::Sprite* sprite, const engine::Transform& transform) {
        if (sprite) {
            wanted.push_back({sprite, pixelsOf(*sprite, transform)});
        }
    };
    for (std::size_t i = first; i < last; ++i) {
        const DrawItem& item = items[i];
        if (const auto* const* sprite = std::get_if<const engine::SpriteRenderer*>(&item.What)) {
            want((*sprite)->Sprite.get(), (*sprite)->GetTransform());
        } else if (const auto* const* image = std::get_if<const engine::Image*>(&item.What)) {
            want((*image)->Sprite.get(), (*image)->GetTransform());
        }
    }
    return wanted;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer& target, engine::Vector2 logicalSize,
                         const std::filesystem::path& artDirectory,
                         const std::filesystem::path& fontFile)
    : _target(target),
      _list(std::make_unique<DrawList>(target)),
      _logicalSize(logicalSize),
      _shapes(std::make_unique<ShapeTextures>(target)),
      _sprites(std::make_unique<SpriteTextures>(target, artDirectory)),
      _texts(std::make_unique<TextTextures>(target, fontFile)),
      _static(std::make_unique<StaticLayers>()),
      _settled(std::make_unique<TextureDetail>()),
      _canvas(
          std::make_unique<CanvasDrawer>(*_list, logicalSize, *_shapes, *_texts, artDirectory)) {
    if (SDL_RenderSetLogicalSize(&_target, static_cast<int>(logicalSize.x),
                                 static_cast<int>(logicalSize.y)) != 0) {
        throw SdlError("cannot set the logical resolution");
    }
}

SdlRenderer::~SdlRenderer() = default;

// A canvas that hides the whole logical area (the menu's does) leaves nothing of the scene to
// see: the scene is not drawn at all then. Over that, or over a scene that is only the
// background, the widgets can be composed.
void SdlRenderer::Render(engine::World& world) {
    _list->Begin();
    FollowOutputScale();
    const std::vector<engine::CanvasItem> widgets = world.Ui().VisibleItems();
    const std::optional<std::size_t> cover = _canvas->Covering(widgets);
    bool plain = true;
    if (cover) {
        ClearToBackground(false);
    } else {
        plain = !DrawScene(world);
    }
    _canvas->Draw(widgets, {cover.value_or(0), plain, kBackground}, world, _detail);
    for (SdlOverlay* overlay : _overlays) {
        overlay->Draw(*_list, world);
    }
    if (_list->Finish(std::exchange(_redraw, false))) {
        _unshown = true;
        const std::vector<SDL_Rect>& changed = _list->Changed();
        _unshownParts.insert(_unshownParts.end(), changed.begin(), changed.end());
        _hiddenPrepared = false;
    } else if (!_hiddenPrepared) {
        // A still frame has time to spare: the closed panels' labels are made then.
        _hiddenPrepared = _canvas->PrepareHidden(world.Ui().HiddenItems(), world);
    }
    _texts->EndFrame();
}

void SdlRenderer::AddOverlay(SdlOverlay& overlay) {
    _overlays.push_back(&overlay);
}

// False when the scene is only the background.
bool SdlRenderer::DrawScene(engine::World& world) {
    engine::Camera* camera = engine::Camera::Main(world);
    if (!camera) {
        ClearToBackground(true);
        if (!std::exchange(_reportedNoCamera, true)) {
            world.Log("No camera tagged MainCamera: nothing to draw");
        }
        return false;
    }
    const WorldView view(*camera);
    FollowUnitSize(view);
    const std::vector<DrawItem> items = InDrawingOrder(world);
    const std::size_t statics = StaticLayers::LeadingCount(items);
    SDL_Texture* composed =
        statics > 0 ? _static->Find(items, statics, view, DrawnAreaPixels(_detail)) : nullptr;
    const std::size_t known = _sprites->KnownCount();
    PrepareSprites(items, composed ? statics : 0, view, world);
    PreparePoses(items, view, world);
    if (_sprites->KnownCount() == known) {
        PrepareHidden(view, world);
    }
    const std::size_t first = DrawStaticLayers(items, statics, composed, world, view);
    DrawItems(items, first, items.size(), world, view);
    return !items.empty();
}

// A software renderer's frame is its window's surface: only the parts it changed go to the
// screen.
bool SdlRenderer::Present() {
    return Present([this](const std::vector<SDL_Rect>& parts) {
        SDL_Window* window = SDL_RenderGetWindow(&_target);
        if (!window || !IsSoftwareRenderer(_target) || parts.empty() ||
            SDL_UpdateWindowSurfaceRects(window, parts.data(), static_cast<int>(parts.size())) !=
                0) {
            SDL_RenderPresent(&_target);
        }
    });
}

bool SdlRenderer::Present(const std::function<void(const std::vector<SDL_Rect>&)>& show) {
    if (!std::exchange(_unshown, false)) {
        return false;
    }
    SDL_RenderFlush(&_target);
    show(_unshownParts);
    _unshownParts.clear();
    return true;
}

// SDL reads within the logical area only; without a logical size for the moment, it reads the
// whole target, letterbox bars included. Read as the PNG's own byte order, so that nothing is
// converted while writing.
void SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    SDL_RenderSetLogicalSize(&_target, 0, 0);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(&_target, &width, &height);
    const auto rows = [&](int first, int count, Uint8* into, int pitch) {
        const SDL_Rect strip{0, first, width, count};
        return SDL_RenderReadPixels(&_target, &strip, SDL_PIXELFORMAT_RGB24, into, pitch) == 0;
    };
    const auto restore = [&] {
        SDL_RenderSetLogicalSize(&_target, static_cast<int>(_logicalSize.x),
                                 static_cast<int>(_logicalSize.y));
    };
    try {
        WritePng(width, height, rows, file);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// Textures are made for the output's own scale, so that they are drawn at their own size, once
// that scale has settled.
void SdlRenderer::FollowOutputScale() {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(&_target, &scaleX, &scaleY);
    const float scale = std::min(scaleX, scaleY);
    _outputScale = scale > 0.0f ? scale : 1.0f;
    _detail = _settled->Follow(_outputScale);
    _sdlScale = _outputScale;
    _pixelScale = _outputScale;
}

void SdlRenderer::FollowUnitSize(const WorldView& view) {
    const float unitPixels = view.PixelsPerUnit() * _detail;
    if (unitPixels != _spritePixelsPerUnit) {
        _sprites->Clear();
        _posed.clear();
        _spritePixelsPerUnit = unitPixels;
    }
}

// The whole target goes black (the letterbox bars), then the logical area gets the background
// unless what is drawn next brings it. Without bars, black would be painted over at once.
void SdlRenderer::ClearToBackground(bool withBackground) {
    const SDL_Point drawn = DrawnAreaPixels(_outputScale);
    const SDL_Point output = OutputPixels();
    if (drawn.x == output.x && drawn.y == output.y) {
        if (withBackground) {
            _list->SetDrawColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
            _list->Clear();
        }
        return;
    }
    _list->SetDrawColor(kLetterbox.r, kLetterbox.g, kLetterbox.b, kLetterbox.a);
    _list->Clear();
    if (!withBackground) {
        return;
    }
    _list->SetDrawColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    const SDL_FRect area{0.0f, 0.0f, _logicalSize.x, _logicalSize.y};
    _list->FillRect(area);
}

void SdlRenderer::DrawItems(const std::vector<DrawItem>& items, std::size_t first, std::size_t last,
                            engine::World& world, const WorldView& view) {
    for (std::size_t i = first; i < last; ++i) {
        std::visit([&](const auto* drawable) { Draw(*drawable, view, world); }, items[i].What);
    }
}

// The textures of the items from `first` on, those not made yet rasterised side by side.
void SdlRenderer::PrepareSprites(const std::vector<DrawItem>& items, std::size_t first,
                                 const WorldView& view, engine::World& world) {
    const auto pixels = [&](const engine::Sprite& sprite, const engine::Transform& transform) {
        return SpritePixels(sprite, transform, view);
    };
    _sprites->Prepare(WantedSprites(items, first, items.size(), pixels), world);
}

// Every pose of an animated sprite that comes into view, made at the size its renderer draws it,
// so that a pose shown later (the teacher turning, a caught pose at a game's end) costs that
// frame no decoding.
void SdlRenderer::PreparePoses(const std::vector<DrawItem>& items, const WorldView& view,
                               engine::World& world) {
    std::vector<const engine::SpriteRenderer*> drawn;
    std::vector<SpriteTextures::Wanted> wanted;
    for (const DrawItem& item : items) {
        const auto* const* renderer = std::get_if<const engine::SpriteRenderer*>(&item.What);
        if (!renderer) {
            continue;
        }
        drawn.push_back(*renderer);
        if (std::binary_search(_posed.begin(), _posed.end(), *renderer)) {
            continue;
        }
        const auto* animator = (*renderer)->GetGameObject().GetComponent<engine::Animator>();
        if (!animator || !animator->Controller) {
            continue;
        }
        for (const engine::AnimatorPose& pose : animator->Controller->Poses) {
            if (pose.Sprite) {
                wanted.push_back({pose.Sprite.get(),
                                  SpritePixels(*pose.Sprite, (*renderer)->GetTransform(), view)});
            }
        }
    }
    std::sort(drawn.begin(), drawn.end());
    _posed = std::move(drawn);
    _sprites->Prepare(wanted, world);
}

// A frame that made no texture for what it shows makes one for a sprite not shown yet (an end
// picture, the caught marker), so that the frame that shows it spends nothing on it.
void SdlRenderer::PrepareHidden(const WorldView& view, engine::World& world) {
    for (const engine::SpriteRenderer* renderer :
         world.FindObjectsOfTypeIncludingInactive<engine::SpriteRenderer>()) {
        if (!renderer->Sprite || renderer->IsActiveAndEnabled()) {
            continue;
        }
        const SpriteTextures::Wanted wanted{
            renderer->Sprite.get(),
            SpritePixels(*renderer->Sprite, renderer->GetTransform(), view)};
        if (!_sprites->Known(wanted)) {
            _sprites->PrepareAhead(wanted, world);
            return;
        }
    }
}

// The static sprites' textures once they are in the composed picture, but for those that other
// items draw too: until the picture must be made again, nothing else draws them.
void SdlRenderer::ForgetStaticSprites(const std::vector<DrawItem>& items, std::size_t count,
                                      const WorldView& view) {
    const auto pixels = [&](const engine::Sprite& sprite, const engine::Transform& transform) {
        return SpritePixels(sprite, transform, view);
    };
    const auto others = WantedSprites(items, count, items.size(), pixels);
    auto composed = WantedSprites(items, 0, count, pixels);
    std::erase_if(composed, [&](const SpriteTextures::Wanted& texture) {
        return std::any_of(others.begin(), others.end(), [&](const SpriteTextures::Wanted& other) {
            return other.Sprite->Name == texture.Sprite->Name &&
                   other.Pixels.x == texture.Pixels.x && other.Pixels.y == texture.Pixels.y;
        });
    });
    _sprites->Forget(composed);
}

// The background and the static sprites behind everything else come from one opaque picture,
// drawn again only when one of them changes or the window's size does. Returns how many items
// it drew.
std::size_t SdlRenderer::DrawStaticLayers(const std::vector<DrawItem>& items, std::size_t count,
                                          SDL_Texture* picture, engine::World& world,
                                          const WorldView& view) {
    if (count == 0) {
        ClearToBackground(true);
        return 0;
    }
    const SDL_Point pixels = DrawnAreaPixels(_detail);
    if (!picture) {
        picture = _static->Remake(_target, items, count, view, pixels);
        if (!picture || !_list->SetTarget(picture)) {
            _static->Forget();
            ClearToBackground(true);
            return 0;
        }
        _sdlScale = 1.0f;
        _pixelScale = _detail;
        _list->SetDrawColor(kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        _list->Clear();
        DrawItems(items, 0, count, world, view);
        _list->SetTarget(nullptr);
        _sdlScale = _outputScale;
        _pixelScale = _outputScale;
        ForgetStaticSprites(items, count, view);
    }
    ClearToBackground(false);
    const SDL_FRect exact{FromPixels(0), FromPixels(0), FromPixels(pixels.x), FromPixels(pixels.y)};
    const SDL_FRect scaled{0.0f, 0.0f, _logicalSize.x, _logicalSize.y};
    _list->Copy(picture, nullptr, _detail == _outputScale ? &exact : &scaled);
    return count;
}

// The logical area in output pixels at `scale`, as SDL letterboxes it.
SDL_Point SdlRenderer::DrawnAreaPixels(float scale) const {
    return {std::max(1, static_cast<int>(std::floor(_logicalSize.x * scale))),
            std::max(1, static_cast<int>(std::floor(_logicalSize.y * scale)))};
}

SDL_Point SdlRenderer::OutputPixels() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(&_target, &size.x, &size.y);
    return size;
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
    SDL_Texture* texture =
        _texts->Find(text.Value, lineHeight, text.Alignment, ToSdlColor(text.Color), world);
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
    _list->Copy(texture, nullptr, &area);
}

// The background bar, then the filled share from the left over it.
void SdlRenderer::Draw(const engine::Slider& slider, const WorldView& view, engine::World&) {
    const engine::Vector2 centre = view.ToScreen(slider.GetTransform().Position());
    const engine::Vector2 size = slider.Size * view.PixelsPerUnit();
    SDL_FRect bar{centre.x - size.x / 2.0f, centre.y - size.y / 2.0f, size.x, size.y};
    FillRoundedBar(*_list, bar, ToSdlColor(slider.BackgroundColor));
    bar.w *= slider.NormalizedValue();
    FillRoundedBar(*_list, bar, ToSdlColor(slider.FillColor));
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

void SdlRenderer::DrawSprite(const engine::Sprite& sprite, const engine::Transform& transform,
                             bool flipX, engine::Color tint, const WorldView& view,
                             engine::World& world) {
    const Quad quad = SpriteQuad(sprite, transform, flipX, tint, view);
    const SDL_Point pixels = PixelsOf(quad.Size);
    SDL_Texture* texture = _sprites->Find(sprite, pixels, world);
    if (!texture) {
        DrawQuad(_shapes->Placeholder(), quad);
        return;
    }
    DrawExactly(texture, quad, pixels);
}

// A negative scale mirrors the sprite on that axis, as FlipX does.
SdlRenderer::Quad SdlRenderer::SpriteQuad(const engine::Sprite& sprite,
                                          const engine::Transform& transform, bool flipX,
                                          engine::Color tint, const WorldView& view) {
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
    return quad;
}

SDL_Point SdlRenderer::SpritePixels(const engine::Sprite& sprite,
                                    const engine::Transform& transform,
                                    const WorldView& view) const {
    return PixelsOf(SpriteQuad(sprite, transform, false, {}, view).Size);
}

// The whole output pixels a quad of this logical size covers.
SDL_Point SdlRenderer::PixelsOf(engine::Vector2 logicalSize) const {
    const auto side = [&](float size) {
        return std::clamp(static_cast<int>(std::lround(size * _detail)), 1, kLargestSide);
    };
    return {side(logicalSize.x), side(logicalSize.y)};
}

// Unturned and unmirrored, the texture lands on whole output pixels (its corner cut towards
// zero, as SDL cuts coordinates) at its own size, so SDL copies it without scaling. Only what
// shows of it is copied: its wholly opaque core without blending, the rest of what is not
// wholly transparent blended around it. Turned or mirrored, or made for another scale than the
// output's (while it settles), it goes through SDL's turning and scaling.
void SdlRenderer::DrawExactly(SDL_Texture* texture, const Quad& quad, SDL_Point pixels) {
    if (quad.FlipX || quad.FlipY || std::fmod(quad.Rotation, 360.0f) != 0.0f ||
        _pixelScale != _detail) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        Quad sized = quad;
        sized.Size = {static_cast<float>(pixels.x) / _detail,
                      static_cast<float>(pixels.y) / _detail};
        DrawQuad(texture, sized);
        return;
    }
    const float left = quad.At.x - quad.Pivot.x * quad.Size.x;
    const float top = quad.At.y - (1.0f - quad.Pivot.y) * quad.Size.y;
    const SDL_Point corner{static_cast<int>(left * _pixelScale),
                           static_cast<int>(top * _pixelScale)};
    const SpriteTextures::Shape shape = _sprites->ShapeOf(texture, pixels);
    Tint(texture, quad.Tint);
    if (quad.Tint.a < 1.0f || shape.Core.w <= 0 || shape.Core.h <= 0) {
        CopyPart(texture, shape.Visible, corner, SDL_BLENDMODE_BLEND);
        return;
    }
    const SDL_Rect& in = shape.Visible;
    const SDL_Rect& core = shape.Core;
    CopyPart(texture, core, corner, SDL_BLENDMODE_NONE);
    const SDL_Rect around[] = {
        {in.x, in.y, in.w, core.y - in.y},
        {in.x, core.y + core.h, in.w, in.y + in.h - core.y - core.h},
        {in.x, core.y, core.x - in.x, core.h},
        {core.x + core.w, core.y, in.x + in.w - core.x - core.w, core.h},
    };
    for (const SDL_Rect& part : around) {
        CopyPart(texture, part, corner, SDL_BLENDMODE_BLEND);
    }
}

// The texture's pixels `part` where they fall with its corner at output pixel `corner`; what
// falls off the left or top is cut from the source, which keeps the cut exact there too.
void SdlRenderer::CopyPart(SDL_Texture* texture, SDL_Rect part, SDL_Point corner,
                           SDL_BlendMode blend) {
    SDL_Point at{corner.x + part.x, corner.y + part.y};
    if (at.x < 0) {
        part.x -= at.x;
        part.w += at.x;
        at.x = 0;
    }
    if (at.y < 0) {
        part.y -= at.y;
        part.h += at.y;
        at.y = 0;
    }
    if (part.w <= 0 || part.h <= 0) {
        return;
    }
    SDL_SetTextureBlendMode(texture, blend);
    const SDL_FRect area{FromPixels(at.x), FromPixels(at.y), FromPixels(part.w),
                         FromPixels(part.h)};
    _list->Copy(texture, &part, &area);
}

// Screen y grows downwards, so the pivot's height is measured from the rectangle's top, and a
// counter-clockwise turn in the world is a negative angle for SDL. A mirrored quad keeps its
// pivot in place: the pivot's distance from the left (or top) edge becomes the one from the
// other edge.
void SdlRenderer::DrawQuad(SDL_Texture* texture, const Quad& quad) {
    const float toSdl = _pixelScale / _sdlScale;
    const float fromLeft = (quad.FlipX ? 1.0f - quad.Pivot.x : quad.Pivot.x) * quad.Size.x;
    const float fromTop = (quad.FlipY ? quad.Pivot.y : 1.0f - quad.Pivot.y) * quad.Size.y;
    const SDL_FRect area{(quad.At.x - fromLeft) * toSdl, (quad.At.y - fromTop) * toSdl,
                         quad.Size.x * toSdl, quad.Size.y * toSdl};
    const SDL_FPoint pivot{fromLeft * toSdl, fromTop * toSdl};
    const auto flip = static_cast<SDL_RendererFlip>((quad.FlipX ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (quad.FlipY ? SDL_FLIP_VERTICAL : 0));
    Tint(texture, quad.Tint);
    _list->CopyEx(texture, nullptr, &area, -quad.Rotation, &pivot, flip);
}

// Output pixels as SDL's drawing coordinates.
float SdlRenderer::FromPixels(int pixels) const {
    return FromPixel(pixels, _sdlScale);
}

}  // namespace platform::sdl
