#include "CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "CoveredPixels.h"
#include "DrawList.h"
#include "PixelCoordinate.h"
#include "RoundedBar.h"
#include "SdlColor.h"
#include "ShapeTextures.h"
#include "TextTextures.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Scrollbar.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/UiSystem.h"
#include "engine/World.h"

namespace platform::sdl {

namespace {

// The caret shows for this long, then hides as long.
constexpr Uint32 kCaretBlinkMilliseconds = 530;
constexpr float kCaretWidth = 2.0f;
// Space between an input field's edge and its text, as a share of its line height.
constexpr float kFieldPadding = 0.3f;
// Fewer widgets than this are drawn as they are rather than composed: copying the picture
// costs about what drawing one opaque full-screen fill does.
constexpr std::size_t kFewestComposed = 2;
// Labels and tiles of closed panels made ahead in one frame: each costs up to about a tenth of
// a millisecond, the first of a font size or a tile more.
constexpr std::size_t kMostMadeAhead = 4;

void Tint(SDL_Texture* texture, engine::Color color) {
    const SDL_Color tint = ToSdlColor(color);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

float AlignedLeft(engine::TextAlignment alignment, const SDL_FRect& area, float width) {
    switch (alignment) {
        case engine::TextAlignment::Left:
            return area.x;
        case engine::TextAlignment::Right:
            return area.x + area.w - width;
        case engine::TextAlignment::Center:
            break;
    }
    return area.x + (area.w - width) / 2.0f;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_FRect& b) {
    const SDL_Rect rounded{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)),
                           static_cast<int>(std::ceil(b.w)), static_cast<int>(std::ceil(b.h))};
    SDL_Rect both{};
    return SDL_IntersectRect(&a, &rounded, &both) ? both : SDL_Rect{0, 0, 0, 0};
}

}  // namespace

CanvasDrawer::CanvasDrawer(DrawList& target, engine::Vector2 logicalSize,
                           const ShapeTextures& shapes, TextTextures& texts,
                           const std::filesystem::path& artDirectory)
    : _target(target),
      _logicalSize(logicalSize),
      _shapes(shapes),
      _texts(texts),
      _sprites(target.Target(), artDirectory),
      _solids(target.Target()) {
}

std::optional<std::size_t> CanvasDrawer::Covering(
    const std::vector<engine::CanvasItem>& items) const {
    for (std::size_t i = items.size(); i-- > 0;) {
        const auto* image = dynamic_cast<const engine::Image*>(items[i].Widget);
        if (!image || image->Sprite || ToSdlColor(image->Color).a != 255) {
            continue;
        }
        const Placement at = Place(items[i]);
        const bool unclipped = at.Clip.x <= 0 && at.Clip.y <= 0 &&
                               at.Clip.x + at.Clip.w >= _logicalSize.x &&
                               at.Clip.y + at.Clip.h >= _logicalSize.y;
        const bool whole = at.Area.x <= 0.0f && at.Area.y <= 0.0f &&
                           at.Area.x + at.Area.w >= _logicalSize.x &&
                           at.Area.y + at.Area.h >= _logicalSize.y;
        if (unclipped && whole) {
            return i;
        }
    }
    return std::nullopt;
}

void CanvasDrawer::Draw(const std::vector<engine::CanvasItem>& items, const Under& under,
                        engine::World& world, float detail) {
    if (detail != _detail) {
        _sprites.Clear();
        _detail = detail;
    }
    std::size_t first = under.First;
    std::size_t shown = 0;
    if (under.Plain) {
        shown = Composed(items, under, world);
    } else {
        _layer.Forget();
    }
    first += shown;
    _hole = Hole(items, first, items.size());
    if (shown > 0) {
        CopyPicture();
    }
    PrepareSprites(items, first, world);
    DrawItems(items, first, items.size(), world);
    _target.SetClipRect(nullptr);
    _solids.EndFrame();
}

// The items from the `first` to the `last`, those before the hole's fill leaving out its pixels.
void CanvasDrawer::DrawItems(const std::vector<engine::CanvasItem>& items, std::size_t first,
                             std::size_t last, engine::World& world) {
    for (std::size_t i = first; i < last; ++i) {
        if (_hole && _hole->Item == i) {
            _hole.reset();
        }
        DrawItem(items[i], world);
    }
    _hole.reset();
}

bool CanvasDrawer::PrepareHidden(const std::vector<engine::CanvasItem>& hidden,
                                 engine::World& world) {
    _texts.ReleaseKept();
    _solids.ReleaseKept();
    std::size_t made = 0;
    bool all = true;
    // Makes one thing ahead unless this call has made its share; `has` says it is made already.
    const auto keep = [&](bool has, const auto& make) {
        if (!has && made == kMostMadeAhead) {
            all = false;
            return;
        }
        made += has ? 0 : 1;
        make();
    };
    for (const engine::CanvasItem& item : hidden) {
        if (const std::optional<SDL_Color> see = SeeThroughFill(item)) {
            keep(_solids.Has(*see), [&] { _solids.Keep(*see); });
            continue;
        }
        const std::optional<Words> words = WordsOf(item, world);
        const int pixels = words ? LinePixels(words->LineHeight) : 0;
        if (!words || words->Value.empty() || pixels <= 0) {
            continue;
        }
        const SDL_Color color = ToSdlColor(words->Color);
        keep(_texts.Has(words->Value, pixels, engine::TextAlignment::Left, color),
             [&] { _texts.Keep(words->Value, pixels, engine::TextAlignment::Left, color, world); });
    }
    return all;
}

// The colour of an image that is a see-through fill, whatever its alpha now: a closed panel's
// backdrop is wholly transparent until it fades in.
std::optional<SDL_Color> CanvasDrawer::SeeThroughFill(const engine::CanvasItem& item) {
    const auto* image = dynamic_cast<const engine::Image*>(item.Widget);
    const SDL_Color color = image ? ToSdlColor(image->Color) : SDL_Color{0, 0, 0, 255};
    if (!image || image->Sprite || color.a == 255) {
        return std::nullopt;
    }
    return color;
}

// A field writes its value, or its placeholder while empty; its caret is its own.
std::optional<CanvasDrawer::Words> CanvasDrawer::WordsOf(const engine::CanvasItem& item,
                                                         engine::World& world) {
    const Placement at = Place(item);
    if (const auto* text = dynamic_cast<const engine::Text*>(item.Widget)) {
        const float lineHeight = text->FontSize * at.Scale.y;
        const std::string& value = text->CutWithEllipsis
                                       ? _texts.Fitted(text->Value, LinePixels(lineHeight),
                                                       static_cast<int>(at.Area.w * _detail), world)
                                       : text->Value;
        return Words{value, lineHeight, text->Color};
    }
    if (const auto* field = dynamic_cast<const engine::InputField*>(item.Widget)) {
        const bool empty = field->Value().empty();
        return Words{empty ? field->Placeholder : field->Value(), field->FontSize * at.Scale.y,
                     empty ? field->PlaceholderColor : field->TextColor};
    }
    return std::nullopt;
}

int CanvasDrawer::LinePixels(float lineHeight) const {
    return static_cast<int>(std::lround(lineHeight * _detail));
}

// The largest opaque fill of the items from the `first` to the `last`: what is drawn before it
// does not need the pixels it replaces (a panel's box over its see-through backdrop and the
// screen under).
std::optional<CanvasDrawer::Covered> CanvasDrawer::Hole(
    const std::vector<engine::CanvasItem>& items, std::size_t first, std::size_t last) const {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(&_target.Target(), &scaleX, &scaleY);
    std::optional<Covered> largest;
    long long most = 0;
    for (std::size_t i = first; i < last; ++i) {
        const auto* image = dynamic_cast<const engine::Image*>(items[i].Widget);
        if (!image || image->Sprite || ToSdlColor(image->Color).a != 255) {
            continue;
        }
        const Placement at = Place(items[i]);
        const SDL_Rect filled = SurelyFilled(at.Area, scaleX, scaleY);
        const SDL_FRect clip{static_cast<float>(at.Clip.x), static_cast<float>(at.Clip.y),
                             static_cast<float>(at.Clip.w), static_cast<float>(at.Clip.h)};
        const SDL_Rect clipped = SurelyFilled(clip, scaleX, scaleY);
        SDL_Rect pixels{};
        if (!SDL_IntersectRect(&filled, &clipped, &pixels)) {
            continue;
        }
        const long long area = static_cast<long long>(pixels.w) * pixels.h;
        if (area > most) {
            most = area;
            largest = Covered{i, pixels};
        }
    }
    return largest;
}

// `pixels` but for the part a fill drawn later replaces.
std::vector<SDL_Rect> CanvasDrawer::Uncovered(const SDL_Rect& pixels) const {
    return _hole ? Around(pixels, _hole->Pixels) : std::vector<SDL_Rect>{pixels};
}

// The first widgets over a plain ground that have not changed since the frame before come from
// one opaque picture, drawn again when one of them changes (or the size does): only a change
// costs their drawing. Returns how many of them the picture shows. Not while the window's size
// settles, when textures are drawn scaled.
std::size_t CanvasDrawer::Composed(const std::vector<engine::CanvasItem>& items, const Under& under,
                                   engine::World& world) {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(&_target.Target(), &scaleX, &scaleY);
    std::vector<CanvasLayer::Look> looks;
    for (std::size_t i = under.First; i < items.size(); ++i) {
        std::optional<CanvasLayer::Look> look = LookOf(items[i]);
        if (!look) {
            break;
        }
        looks.push_back(std::move(*look));
    }
    const std::size_t unchanged = _layer.Unchanged(looks);
    if (std::min(scaleX, scaleY) != _detail) {
        _layer.Forget();
        return 0;
    }
    const SDL_Point pixels{std::max(1, static_cast<int>(std::floor(_logicalSize.x * _detail))),
                           std::max(1, static_cast<int>(std::floor(_logicalSize.y * _detail)))};
    std::size_t shown = _layer.Shown(looks, pixels);
    if (unchanged > shown && unchanged >= kFewestComposed) {
        SDL_Texture* picture = shown > 0
                                   ? _layer.Extend(looks, unchanged)
                                   : _layer.Remake(_target.Target(), looks, unchanged, pixels);
        if (!picture || !Compose(picture, items, under, shown, unchanged, world)) {
            _layer.Forget();
            return 0;
        }
        shown = unchanged;
    }
    return shown;
}

// The picture at its own size, in the parts no later fill replaces.
void CanvasDrawer::CopyPicture() {
    SDL_Texture* picture = _layer.Picture();
    int width = 0;
    int height = 0;
    SDL_QueryTexture(picture, nullptr, nullptr, &width, &height);
    for (const SDL_Rect& part : Uncovered({0, 0, width, height})) {
        const SDL_FRect area{FromPixel(part.x, _detail), FromPixel(part.y, _detail),
                             FromPixel(part.w, _detail), FromPixel(part.h, _detail)};
        _target.Copy(picture, &part, &area);
    }
}

// Draws the items from the `from`th to the `count`th into the picture, in its pixels, as they
// would be drawn on the output: over the ground, or over the `from` it already shows (drawn in
// the same order, so the pixels are those of drawing them all again, and a panel that settles
// over a composed screen costs only its own drawing). There too, what an opaque fill among them
// replaces is not drawn under it.
bool CanvasDrawer::Compose(SDL_Texture* picture, const std::vector<engine::CanvasItem>& items,
                           const Under& under, std::size_t from, std::size_t count,
                           engine::World& world) {
    if (!_target.SetTarget(picture)) {
        return false;
    }
    if (from == 0) {
        const SDL_Color ground = under.Background;
        _target.SetDrawColor(ground.r, ground.g, ground.b, 255);
        _target.Clear();
    }
    _target.SetScale(_detail, _detail);
    const std::size_t first = under.First + from;
    PrepareSprites(items, first, world);
    // Nothing is drawn into the picture before its first item that a fill there could spare.
    _hole = Hole(items, first + 1, under.First + count);
    DrawItems(items, first, under.First + count, world);
    _target.SetClipRect(nullptr);
    _target.SetTarget(nullptr);
    return true;
}

// Everything a widget's drawing reads; none for an input field, whose caret blinks.
std::optional<CanvasLayer::Look> CanvasDrawer::LookOf(const engine::CanvasItem& item) const {
    const Placement at = Place(item);
    CanvasLayer::Look look{item.Widget,
                           {at.Area.x, at.Area.y, at.Area.w, at.Area.h,
                            static_cast<float>(at.Clip.x), static_cast<float>(at.Clip.y),
                            static_cast<float>(at.Clip.w), static_cast<float>(at.Clip.h)},
                           {}};
    const auto add = [&](engine::Color color) {
        look.Values.insert(look.Values.end(), {color.r, color.g, color.b, color.a});
    };
    const auto addRect = [&](const SDL_FRect& rect) {
        look.Values.insert(look.Values.end(), {rect.x, rect.y, rect.w, rect.h});
    };
    const auto picture = [](const engine::Sprite* sprite) {
        return sprite ? "sprite " + sprite->Name : std::string();
    };
    if (const auto* image = dynamic_cast<const engine::Image*>(item.Widget)) {
        add(image->Color);
        look.Words = picture(image->Sprite.get());
    } else if (const auto* text = dynamic_cast<const engine::Text*>(item.Widget)) {
        add(text->Color);
        look.Values.push_back(text->FontSize);
        look.Values.push_back(static_cast<float>(text->Alignment));
        look.Values.push_back(text->CutWithEllipsis ? 1.0f : 0.0f);
        look.Words = text->Value;
    } else if (const auto* button = dynamic_cast<const engine::Button*>(item.Widget)) {
        add(button->CurrentLook().Color);
        look.Words = picture(button->CurrentLook().Sprite.get());
    } else if (dynamic_cast<const engine::InputField*>(item.Widget)) {
        return std::nullopt;
    } else if (const auto* bar = dynamic_cast<const engine::Scrollbar*>(item.Widget)) {
        const auto* rect = bar->GetGameObject().GetComponent<engine::RectTransform>();
        if (rect) {
            addRect(ToLogical(rect->CanvasRect(), *item.Canvas));
        }
        addRect(ToLogical(bar->HandleRect(), *item.Canvas));
        add(bar->TrackColor);
        add(bar->HandleColor);
    } else if (const auto* slider = dynamic_cast<const engine::Slider*>(item.Widget)) {
        add(slider->BackgroundColor);
        add(slider->FillColor);
        look.Values.push_back(slider->NormalizedValue());
    }
    return look;
}

CanvasDrawer::Placement CanvasDrawer::Place(const engine::CanvasItem& item) const {
    const SDL_FRect clip = ToLogical(item.Clip, *item.Canvas);
    const SDL_Rect screen{0, 0, static_cast<int>(_logicalSize.x), static_cast<int>(_logicalSize.y)};
    return {ToLogical(item.Area, *item.Canvas),
            Intersect(screen, clip),
            {_logicalSize.x / item.Canvas->Size.x, _logicalSize.y / item.Canvas->Size.y}};
}

// Canvas y grows upwards from the bottom; the logical area's grows downwards from the top.
SDL_FRect CanvasDrawer::ToLogical(const engine::Rect& rect, const engine::Canvas& canvas) const {
    const float sx = _logicalSize.x / canvas.Size.x;
    const float sy = _logicalSize.y / canvas.Size.y;
    return {rect.x * sx, (canvas.Size.y - rect.y - rect.height) * sy, rect.width * sx,
            rect.height * sy};
}

void CanvasDrawer::DrawItem(const engine::CanvasItem& item, engine::World& world) {
    const Placement at = Place(item);
    if (at.Clip.w <= 0 || at.Clip.h <= 0) {
        return;
    }
    _target.SetClipRect(&at.Clip);
    if (const auto* image = dynamic_cast<const engine::Image*>(item.Widget)) {
        Draw(*image, at, world);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(item.Widget)) {
        Draw(*text, at, world);
    } else if (const auto* button = dynamic_cast<const engine::Button*>(item.Widget)) {
        Draw(*button, at, world);
    } else if (const auto* field = dynamic_cast<const engine::InputField*>(item.Widget)) {
        Draw(*field, at, world);
    } else if (const auto* bar = dynamic_cast<const engine::Scrollbar*>(item.Widget)) {
        Draw(*bar, *item.Canvas);
    } else if (const auto* slider = dynamic_cast<const engine::Slider*>(item.Widget)) {
        Draw(*slider, at);
    }
}

void CanvasDrawer::Draw(const engine::Image& image, const Placement& at, engine::World& world) {
    DrawPicture(image.Sprite.get(), image.Color, at.Area, world);
}

void CanvasDrawer::Draw(const engine::Text& text, const Placement& at, engine::World& world) {
    const float lineHeight = text.FontSize * at.Scale.y;
    const std::string& value = text.CutWithEllipsis
                                   ? _texts.Fitted(text.Value, LinePixels(lineHeight),
                                                   static_cast<int>(at.Area.w * _detail), world)
                                   : text.Value;
    engine::Vector2 size;
    SDL_Texture* texture = Label(value, lineHeight, text.Color, world, size);
    if (!texture) {
        return;
    }
    const SDL_FRect area{AlignedLeft(text.Alignment, at.Area, size.x),
                         at.Area.y + (at.Area.h - size.y) / 2.0f, size.x, size.y};
    _target.Copy(texture, nullptr, &area);
}

void CanvasDrawer::Draw(const engine::Button& button, const Placement& at, engine::World& world) {
    const engine::ButtonLook& look = button.CurrentLook();
    DrawPicture(look.Sprite.get(), look.Color, at.Area, world);
}

// The text (or the greyed placeholder) inside a padding; a text too long for the field shows
// its end, where the caret is.
void CanvasDrawer::Draw(const engine::InputField& field, const Placement& at,
                        engine::World& world) {
    Fill(at.Area, field.BackgroundColor);
    const SDL_Rect inside = Intersect(at.Clip, at.Area);
    _target.SetClipRect(&inside);
    const float lineHeight = field.FontSize * at.Scale.y;
    const float padding = kFieldPadding * lineHeight;
    const SDL_FRect box{at.Area.x + padding, at.Area.y, at.Area.w - 2.0f * padding, at.Area.h};
    const bool empty = field.Value().empty();
    engine::Vector2 size;
    SDL_Texture* texture = Label(empty ? field.Placeholder : field.Value(), lineHeight,
                                 empty ? field.PlaceholderColor : field.TextColor, world, size);
    float left = AlignedLeft(field.Alignment, box, empty ? 0.0f : size.x);
    if (!empty && size.x > box.w) {
        left = box.x + box.w - size.x;
    }
    if (texture) {
        const float textLeft = empty ? AlignedLeft(field.Alignment, box, size.x) : left;
        const SDL_FRect area{textLeft, box.y + (box.h - size.y) / 2.0f, size.x, size.y};
        _target.Copy(texture, nullptr, &area);
    }
    const bool caretShows = (SDL_GetTicks() / kCaretBlinkMilliseconds) % 2 == 0;
    if (field.IsFocused() && caretShows) {
        const float caretX = std::min(left + (empty ? 0.0f : size.x), box.x + box.w);
        Fill({caretX, box.y + (box.h - lineHeight) / 2.0f, kCaretWidth, lineHeight},
             field.TextColor);
    }
}

void CanvasDrawer::Draw(const engine::Scrollbar& bar, const engine::Canvas& canvas) {
    const auto* rect = bar.GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) {
        return;
    }
    Fill(ToLogical(rect->CanvasRect(), canvas), bar.TrackColor);
    Fill(ToLogical(bar.HandleRect(), canvas), bar.HandleColor);
}

// A fill rather than a stretched one-pixel texture: SDL's software renderer drops a texture
// whose clipped source comes to less than a pixel.
// The background bar, then the filled share from the left over it.
void CanvasDrawer::Draw(const engine::Slider& slider, const Placement& at) {
    SDL_FRect bar = at.Area;
    FillRoundedBar(_target, bar, ToSdlColor(slider.BackgroundColor));
    bar.w *= slider.NormalizedValue();
    FillRoundedBar(_target, bar, ToSdlColor(slider.FillColor));
}

// An opaque fill only replaces what is under it: SDL's software renderer writes it many times
// faster unblended. A see-through one is a texture of its colour blended over.
void CanvasDrawer::Fill(const SDL_FRect& area, engine::Color color) {
    const SDL_Color fill = ToSdlColor(color);
    if (fill.a == 0 || (fill.a != 255 && Blend(area, fill))) {
        return;
    }
    SDL_BlendMode previous = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(&_target.Target(), &previous);
    _target.SetDrawBlendMode(fill.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    _target.SetDrawColor(fill.r, fill.g, fill.b, fill.a);
    _target.FillRect(area);
    _target.SetDrawBlendMode(previous);
}

// The texture is copied at its own size onto the output pixels SDL would fill (SDL cuts each
// scaled coordinate and size towards zero), within the logical area, so it is never scaled.
// False when there is no texture to blend.
bool CanvasDrawer::Blend(const SDL_FRect& area, SDL_Color color) {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(&_target.Target(), &scaleX, &scaleY);
    const SDL_Rect wanted{static_cast<int>(std::floor(area.x * scaleX)),
                          static_cast<int>(std::floor(area.y * scaleY)),
                          std::max(1, static_cast<int>(area.w * scaleX)),
                          std::max(1, static_cast<int>(area.h * scaleY))};
    const SDL_Rect drawn{0, 0, static_cast<int>(_logicalSize.x * scaleX),
                         static_cast<int>(_logicalSize.y * scaleY)};
    SDL_Rect pixels{};
    if (!SDL_IntersectRect(&wanted, &drawn, &pixels)) {
        return true;
    }
    SDL_Texture* solid = _solids.Find(color);
    if (!solid) {
        return false;
    }
    SDL_SetTextureAlphaMod(solid, color.a);
    for (const SDL_Rect& part : Uncovered(pixels)) {
        Tile(solid, part, {scaleX, scaleY});
    }
    return true;
}

// One colour's tile copied over `pixels`, piece by piece: every pixel is blended alike, so
// any cut of the area gives the same pixels.
void CanvasDrawer::Tile(SDL_Texture* solid, const SDL_Rect& pixels, engine::Vector2 scale) {
    constexpr int kTile = SolidTextures::kTilePixels;
    for (int y = pixels.y; y < pixels.y + pixels.h; y += kTile) {
        for (int x = pixels.x; x < pixels.x + pixels.w; x += kTile) {
            const int w = std::min(kTile, pixels.x + pixels.w - x);
            const int h = std::min(kTile, pixels.y + pixels.h - y);
            const SDL_Rect source{0, 0, w, h};
            const SDL_FRect at{FromPixel(x, scale.x), FromPixel(y, scale.y), FromPixel(w, scale.x),
                               FromPixel(h, scale.y)};
            _target.Copy(solid, &source, &at);
        }
    }
}

// The pictures of the images and buttons about to be drawn, those not made yet rasterised side
// by side rather than one after the other as drawing meets them.
void CanvasDrawer::PrepareSprites(const std::vector<engine::CanvasItem>& items, std::size_t first,
                                  engine::World& world) {
    std::vector<SpriteTextures::Wanted> wanted;
    for (std::size_t i = first; i < items.size(); ++i) {
        const engine::Sprite* sprite = nullptr;
        if (const auto* image = dynamic_cast<const engine::Image*>(items[i].Widget)) {
            sprite = image->Sprite.get();
        } else if (const auto* button = dynamic_cast<const engine::Button*>(items[i].Widget)) {
            sprite = button->CurrentLook().Sprite.get();
        }
        const Placement at = sprite ? Place(items[i]) : Placement{};
        if (sprite && at.Clip.w > 0 && at.Clip.h > 0) {
            wanted.push_back({sprite, PixelsOf(at.Area)});
        }
    }
    _sprites.Prepare(wanted, world);
}

// A sprite is made at the size it is drawn (in output pixels), so it stays sharp.
SDL_Point CanvasDrawer::PixelsOf(const SDL_FRect& area) const {
    const auto side = [&](float size) {
        return std::max(1, static_cast<int>(std::ceil(size * _detail)));
    };
    return {side(area.w), side(area.h)};
}

void CanvasDrawer::DrawPicture(const engine::Sprite* sprite, engine::Color color,
                               const SDL_FRect& area, engine::World& world) {
    if (!sprite) {
        Fill(area, color);
        return;
    }
    SDL_Texture* texture = _sprites.Find(*sprite, PixelsOf(area), world);
    if (!texture) {
        texture = _shapes.Placeholder();
    }
    Tint(texture, color);
    _target.Copy(texture, nullptr, &area);
}

SDL_Texture* CanvasDrawer::Label(const std::string& value, float lineHeight, engine::Color color,
                                 engine::World& world, engine::Vector2& size) {
    const int pixels = LinePixels(lineHeight);
    SDL_Texture* texture = pixels > 0 ? _texts.Find(value, pixels, engine::TextAlignment::Left,
                                                    ToSdlColor(color), world)
                                      : nullptr;
    if (!texture) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    size = {static_cast<float>(width) / _detail, static_cast<float>(height) / _detail};
    return texture;
}

}  // namespace platform::sdl
