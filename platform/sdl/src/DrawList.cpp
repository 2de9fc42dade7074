#include "DrawList.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/sdl/SoftwareRenderer.h"

namespace platform::sdl {

namespace {

bool SameVertices(const std::vector<SDL_Vertex>& a, std::uint32_t firstA,
                  const std::vector<SDL_Vertex>& b, std::uint32_t firstB, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const SDL_Vertex& x = a[firstA + i];
        const SDL_Vertex& y = b[firstB + i];
        if (x.position.x != y.position.x || x.position.y != y.position.y ||
            x.tex_coord.x != y.tex_coord.x || x.tex_coord.y != y.tex_coord.y ||
            std::memcmp(&x.color, &y.color, sizeof x.color) != 0) {
            return false;
        }
    }
    return true;
}

bool SameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Shared by every list, so that two lists never give one number to two textures.
std::atomic<std::uint64_t> nextTextureNumber{1};

// Parts drawn again on their own; more are merged, as each costs a pass over the list.
constexpr std::size_t kMostParts = 16;

// How many calls on a call is looked for in the other frame's list, as having come or gone.
constexpr std::size_t kLookAhead = 16;

bool Meet(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Join(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect joined{};
    SDL_UnionRect(&a, &b, &joined);
    return joined;
}

SDL_Rect Common(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect common{0, 0, 0, 0};
    return SDL_IntersectRect(&a, &b, &common) ? common : SDL_Rect{0, 0, 0, 0};
}

long long Area(const SDL_Rect& rect) {
    return static_cast<long long>(rect.w) * rect.h;
}

// The output pixels of a span given in scaled drawing coordinates, two wider on each side for
// SDL's rounding and filtering.
SDL_Rect Span(float left, float top, float right, float bottom, const SDL_Rect& viewport) {
    const int x = viewport.x + static_cast<int>(std::floor(left)) - 2;
    const int y = viewport.y + static_cast<int>(std::floor(top)) - 2;
    return {x, y, viewport.x + static_cast<int>(std::ceil(right)) + 2 - x,
            viewport.y + static_cast<int>(std::ceil(bottom)) + 2 - y};
}

}  // namespace

bool DrawList::Command::operator==(const Command& other) const {
    return What == other.What && Texture == other.Texture && TextureNumber == other.TextureNumber &&
           SameColor(Mod, other.Mod) && Blend == other.Blend && HasSource == other.HasSource &&
           SameRect(Source, other.Source) && HasArea == other.HasArea &&
           SameRect(Area, other.Area) && Angle == other.Angle && HasCentre == other.HasCentre &&
           Centre.x == other.Centre.x && Centre.y == other.Centre.y && Flip == other.Flip &&
           SameColor(DrawColor, other.DrawColor) && DrawBlend == other.DrawBlend &&
           ScaleX == other.ScaleX && ScaleY == other.ScaleY && HasClip == other.HasClip &&
           SameRect(Clip, other.Clip) && SameRect(Viewport, other.Viewport) &&
           Output.x == other.Output.x && Output.y == other.Output.y &&
           VertexCount == other.VertexCount && IndexCount == other.IndexCount &&
           SameRect(ViewportPixels, other.ViewportPixels) &&
           SameRect(ClipPixels, other.ClipPixels) && SameRect(Bounds, other.Bounds) &&
           Whole == other.Whole;
}

DrawList::DrawList(SDL_Renderer& target)
    : _target(target), _keepsPixels(IsSoftwareRenderer(target)) {
}

// Every frame starts from SDL's own first state, so what the frame before left set does not make
// two frames differ.
void DrawList::Begin() {
    _recording = true;
    _offscreen = SDL_GetRenderTarget(&_target) != nullptr;
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    SDL_SetRenderDrawColor(&_target, 0, 0, 0, 255);
    SDL_SetRenderDrawBlendMode(&_target, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(&_target, nullptr);
    _now = StateNow();
    _commands.push_back(_now);
}

bool DrawList::Finish(bool force) {
    _recording = false;
    _changed.clear();
    if (!force && _anyDrawn && SameAsDrawn()) {
        return false;
    }
    if (force || !_anyDrawn || !_keepsPixels || !DrawChanged()) {
        Replay();
        _changed.assign(1, SDL_Rect{0, 0, _now.Output.x, _now.Output.y});
    }
    _drawn.swap(_commands);
    _drawnVertices.swap(_vertices);
    _drawnIndices.swap(_indices);
    _anyDrawn = true;
    return true;
}

void DrawList::Clear() {
    if (Keeping()) {
        Command command;
        command.What = Kind::Clear;
        Keep(command);
        return;
    }
    SDL_RenderClear(&_target);
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* area) {
    if (Keeping()) {
        Keep(TextureCommand(Kind::Copy, texture, source, area));
        return;
    }
    SDL_RenderCopyF(&_target, texture, source, area);
}

void DrawList::CopyEx(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* area,
                      double angle, const SDL_FPoint* centre, SDL_RendererFlip flip) {
    if (Keeping()) {
        Command command = TextureCommand(Kind::CopyEx, texture, source, area);
        command.Angle = angle;
        command.HasCentre = centre != nullptr;
        command.Centre = centre ? *centre : SDL_FPoint{0.0f, 0.0f};
        command.Flip = flip;
        Keep(command);
        return;
    }
    SDL_RenderCopyExF(&_target, texture, source, area, angle, centre, flip);
}

void DrawList::FillRect(const SDL_FRect& area) {
    if (Keeping()) {
        Command command;
        command.What = Kind::FillRect;
        command.HasArea = true;
        command.Area = area;
        Keep(command);
        return;
    }
    SDL_RenderFillRectF(&_target, &area);
}

void DrawList::Geometry(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    if (Keeping()) {
        Command command;
        command.What = Kind::Geometry;
        command.FirstVertex = static_cast<std::uint32_t>(_vertices.size());
        command.VertexCount = static_cast<std::uint32_t>(vertices.size());
        command.FirstIndex = static_cast<std::uint32_t>(_indices.size());
        command.IndexCount = static_cast<std::uint32_t>(indices.size());
        _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
        _indices.insert(_indices.end(), indices.begin(), indices.end());
        Keep(command);
        return;
    }
    SDL_RenderGeometry(&_target, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

// Back on the output, the state it draws with is kept again: drawing into the texture may have
// changed the draw colour and blend mode, which SDL shares between targets.
bool DrawList::SetTarget(SDL_Texture* texture) {
    if (SDL_SetRenderTarget(&_target, texture) != 0) {
        return false;
    }
    if (texture) {
        Renumber(texture);
    }
    _offscreen = texture != nullptr;
    if (Keeping()) {
        _now = StateNow();
        _commands.push_back(_now);
    }
    return true;
}

void DrawList::SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_SetRenderDrawColor(&_target, r, g, b, a);
    if (Keeping()) {
        Command command;
        command.What = Kind::DrawColor;
        command.DrawColor = {r, g, b, a};
        _commands.push_back(command);
        _now.DrawColor = command.DrawColor;
    }
}

void DrawList::SetDrawBlendMode(SDL_BlendMode mode) {
    SDL_SetRenderDrawBlendMode(&_target, mode);
    if (Keeping()) {
        Command command;
        command.What = Kind::DrawBlendMode;
        command.DrawBlend = mode;
        _commands.push_back(command);
        _now.DrawBlend = mode;
    }
}

void DrawList::SetScale(float x, float y) {
    SDL_RenderSetScale(&_target, x, y);
    if (Keeping()) {
        Command command;
        command.What = Kind::Scale;
        command.ScaleX = x;
        command.ScaleY = y;
        _commands.push_back(command);
        _now.ScaleX = x;
        _now.ScaleY = y;
    }
}

void DrawList::SetClipRect(const SDL_Rect* clip) {
    SDL_RenderSetClipRect(&_target, clip);
    if (Keeping()) {
        Command command;
        command.What = Kind::Clip;
        command.HasClip = clip != nullptr;
        command.Clip = clip ? *clip : SDL_Rect{0, 0, 0, 0};
        _commands.push_back(command);
        _now.HasClip = command.HasClip;
        _now.Clip = command.Clip;
        PixelsNow(_now);
    }
}

// The state drawing depends on, the output's size and the letterboxing's too, though only
// the first ones are set again when the list is drawn.
DrawList::Command DrawList::StateNow() const {
    Command state;
    SDL_GetRenderDrawColor(&_target, &state.DrawColor.r, &state.DrawColor.g, &state.DrawColor.b,
                           &state.DrawColor.a);
    SDL_GetRenderDrawBlendMode(&_target, &state.DrawBlend);
    SDL_RenderGetScale(&_target, &state.ScaleX, &state.ScaleY);
    state.HasClip = SDL_RenderIsClipEnabled(&_target) == SDL_TRUE;
    if (state.HasClip) {
        SDL_RenderGetClipRect(&_target, &state.Clip);
    }
    SDL_RenderGetViewport(&_target, &state.Viewport);
    SDL_GetRendererOutputSize(&_target, &state.Output.x, &state.Output.y);
    PixelsNow(state);
    return state;
}

// SDL keeps the viewport and the clip in output pixels and answers them in drawing coordinates,
// rounded: at a scale of 1 it answers its own pixels.
void DrawList::PixelsNow(Command& state) const {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(&_target, &scaleX, &scaleY);
    SDL_RenderSetScale(&_target, 1.0f, 1.0f);
    SDL_RenderGetViewport(&_target, &state.ViewportPixels);
    state.ClipPixels = {0, 0, 0, 0};
    if (SDL_RenderIsClipEnabled(&_target) == SDL_TRUE) {
        SDL_RenderGetClipRect(&_target, &state.ClipPixels);
    }
    SDL_RenderSetScale(&_target, scaleX, scaleY);
}

// A drawing call with the state it draws with, where it reaches and how it may be drawn again.
void DrawList::Keep(Command command) {
    command.DrawColor = _now.DrawColor;
    command.DrawBlend = _now.DrawBlend;
    command.ScaleX = _now.ScaleX;
    command.ScaleY = _now.ScaleY;
    command.HasClip = _now.HasClip;
    command.Clip = _now.Clip;
    command.Viewport = _now.Viewport;
    command.Output = _now.Output;
    command.ViewportPixels = _now.ViewportPixels;
    command.ClipPixels = _now.ClipPixels;
    command.Bounds = BoundsOf(command);
    command.Whole = WholeWhenDrawn(command);
    _commands.push_back(command);
}

// Where SDL may draw for the call, in output pixels: within the viewport and the call's clip.
SDL_Rect DrawList::BoundsOf(const Command& command) const {
    return Common(SpanOf(command), ReachOf(command));
}

// The viewport, within the call's clip where it has one, in output pixels.
SDL_Rect DrawList::ReachOf(const Command& command) const {
    const SDL_Rect& viewport = command.ViewportPixels;
    if (!command.HasClip) {
        return viewport;
    }
    const SDL_Rect& clip = command.ClipPixels;
    return Common(viewport, {viewport.x + clip.x, viewport.y + clip.y, clip.w, clip.h});
}

// Where the call would draw if nothing clipped it, in output pixels; a call without an area
// covers the viewport.
SDL_Rect DrawList::SpanOf(const Command& command) const {
    const SDL_Rect& viewport = command.ViewportPixels;
    if (command.What == Kind::Clear) {
        return {0, 0, command.Output.x, command.Output.y};
    }
    const float sx = command.ScaleX;
    const float sy = command.ScaleY;
    if (command.What == Kind::Geometry) {
        float left = 0.0f;
        float top = 0.0f;
        float right = 0.0f;
        float bottom = 0.0f;
        for (std::uint32_t i = 0; i < command.VertexCount; ++i) {
            const SDL_FPoint at = _vertices[command.FirstVertex + i].position;
            left = i == 0 ? at.x : std::min(left, at.x);
            top = i == 0 ? at.y : std::min(top, at.y);
            right = i == 0 ? at.x : std::max(right, at.x);
            bottom = i == 0 ? at.y : std::max(bottom, at.y);
        }
        return Span(left * sx, top * sy, right * sx, bottom * sy, viewport);
    }
    if (command.HasArea && command.What == Kind::CopyEx) {
        // The area turned about its centre: the circle round it holds every turn.
        const SDL_FRect& area = command.Area;
        const float cx = area.x + (command.HasCentre ? command.Centre.x : area.w / 2.0f);
        const float cy = area.y + (command.HasCentre ? command.Centre.y : area.h / 2.0f);
        const float radius = std::hypot(std::max(cx - area.x, area.x + area.w - cx),
                                        std::max(cy - area.y, area.y + area.h - cy));
        return Span((cx - radius) * sx, (cy - radius) * sy, (cx + radius) * sx, (cy + radius) * sy,
                    viewport);
    }
    if (command.HasArea) {
        const SDL_FRect& area = command.Area;
        return Span(area.x * sx, area.y * sy, (area.x + area.w) * sx, (area.y + area.h) * sy,
                    viewport);
    }
    return viewport;
}

// Only a copy at its texture's own size, or a fill, draws the same pixels however it is clipped.
// One whose own clip cuts into it keeps that clip, so it is drawn whole or not at all; a clip
// that holds all of it changes none of its pixels (every widget has one), so it is clipped to
// a part like a call without one, and a part that meets it need not grow to hold it.
bool DrawList::WholeWhenDrawn(const Command& command) const {
    if (command.HasClip && !Holds(ReachOf(command), SpanOf(command))) {
        return true;
    }
    switch (command.What) {
        case Kind::FillRect:
        case Kind::Clear:
            return false;
        case Kind::Copy: {
            if (!command.HasArea) {
                return true;
            }
            int width = 0;
            int height = 0;
            SDL_QueryTexture(command.Texture, nullptr, nullptr, &width, &height);
            if (command.HasSource) {
                width = command.Source.w;
                height = command.Source.h;
            }
            return static_cast<int>(command.Area.w * command.ScaleX) != width ||
                   static_cast<int>(command.Area.h * command.ScaleY) != height;
        }
        default:
            return true;
    }
}

DrawList::Command DrawList::TextureCommand(Kind what, SDL_Texture* texture, const SDL_Rect* source,
                                           const SDL_FRect* area) const {
    Command command;
    command.What = what;
    command.Texture = texture;
    command.TextureNumber = NumberOf(texture);
    SDL_GetTextureColorMod(texture, &command.Mod.r, &command.Mod.g, &command.Mod.b);
    SDL_GetTextureAlphaMod(texture, &command.Mod.a);
    SDL_GetTextureBlendMode(texture, &command.Blend);
    command.HasSource = source != nullptr;
    command.Source = source ? *source : SDL_Rect{0, 0, 0, 0};
    command.HasArea = area != nullptr;
    command.Area = area ? *area : SDL_FRect{0.0f, 0.0f, 0.0f, 0.0f};
    return command;
}

std::uint64_t DrawList::NumberOf(SDL_Texture* texture) const {
    if (!texture) {
        return 0;
    }
    void* number = SDL_GetTextureUserData(texture);
    if (!number) {
        number = reinterpret_cast<void*>(static_cast<std::uintptr_t>(nextTextureNumber++));
        SDL_SetTextureUserData(texture, number);
    }
    return reinterpret_cast<std::uintptr_t>(number);
}

void DrawList::Renumber(SDL_Texture* texture) {
    SDL_SetTextureUserData(
        texture, reinterpret_cast<void*>(static_cast<std::uintptr_t>(nextTextureNumber++)));
}

bool DrawList::SameDrawing(const Command& now, const Command& before) const {
    return now == before &&
           SameVertices(_vertices, now.FirstVertex, _drawnVertices, before.FirstVertex,
                        now.VertexCount) &&
           std::equal(_indices.begin() + now.FirstIndex,
                      _indices.begin() + now.FirstIndex + now.IndexCount,
                      _drawnIndices.begin() + before.FirstIndex);
}

bool DrawList::SameAsDrawn() const {
    if (_commands.size() != _drawn.size()) {
        return false;
    }
    for (std::size_t i = 0; i < _commands.size(); ++i) {
        if (!SameDrawing(_commands[i], _drawn[i])) {
            return false;
        }
    }
    return true;
}

// Draws only the parts where the list differs from the one drawn last; false, having drawn
// nothing, when the whole list is to be drawn: the frames differ in scale, viewport or output,
// or in more than half of the output.
bool DrawList::DrawChanged() {
    const auto drawing = [](const std::vector<Command>& list) {
        std::vector<const Command*> calls;
        for (const Command& command : list) {
            if (command.What == Kind::Clear || command.What == Kind::Copy ||
                command.What == Kind::CopyEx || command.What == Kind::FillRect ||
                command.What == Kind::Geometry) {
                calls.push_back(&command);
            }
        }
        return calls;
    };
    const std::vector<const Command*> now = drawing(_commands);
    const std::vector<const Command*> before = drawing(_drawn);
    if (now.empty() || before.empty()) {
        return false;
    }
    const Command& first = *now.front();
    const auto samePlane = [&](const Command* command) {
        return command->ScaleX == first.ScaleX && command->ScaleY == first.ScaleY &&
               SameRect(command->ViewportPixels, first.ViewportPixels) &&
               command->Output.x == first.Output.x && command->Output.y == first.Output.y;
    };
    const auto clipsAgain = [&](const Command* command) {
        return !command->HasClip || SameRect(PixelsOfClip(command->Clip), command->ClipPixels);
    };
    if (!samePlane(&_now) || !std::all_of(now.begin(), now.end(), samePlane) ||
        !std::all_of(before.begin(), before.end(), samePlane) ||
        !std::all_of(now.begin(), now.end(), clipsAgain)) {
        return false;
    }
    const std::vector<SDL_Rect> parts = Settled(ChangedParts(now, before), now);
    long long area = 0;
    for (const SDL_Rect& part : parts) {
        area += Area(part);
    }
    if (area * 2 > static_cast<long long>(first.Output.x) * first.Output.y) {
        return false;
    }
    for (const SDL_Rect& part : parts) {
        ReplayWithin(part);
    }
    SDL_RenderSetClipRect(&_target, _now.HasClip ? &_now.Clip : nullptr);
    _changed = parts;
    return true;
}

// Where the calls differ: the reach of every call of either list that the other has not. The
// lists are paired in order, a call with the same call a few calls on in the other list (those
// skipped came or went), else with the call at its place (it changed). Any pairing that keeps
// the order will do: a pixel that no unpaired call reaches is drawn by the same calls, in the
// same order, in both frames.
std::vector<SDL_Rect> DrawList::ChangedParts(const std::vector<const Command*>& now,
                                             const std::vector<const Command*>& before) const {
    std::vector<SDL_Rect> parts;
    const auto add = [&](const std::vector<const Command*>& list, std::size_t from,
                         std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            if (list[i]->Bounds.w > 0 && list[i]->Bounds.h > 0) {
                parts.push_back(list[i]->Bounds);
            }
        }
    };
    // How many calls on from `from`, in a list of `size`, `same` holds; 0 when not within reach.
    const auto stepsTo = [](std::size_t from, std::size_t size, const auto& same) {
        for (std::size_t step = 1; step <= kLookAhead && from + step < size; ++step) {
            if (same(from + step)) {
                return step;
            }
        }
        return std::size_t{0};
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < now.size() && j < before.size()) {
        if (SameDrawing(*now[i], *before[j])) {
            ++i;
            ++j;
            continue;
        }
        const std::size_t gone = stepsTo(
            j, before.size(), [&](std::size_t at) { return SameDrawing(*now[i], *before[at]); });
        const std::size_t come = stepsTo(
            i, now.size(), [&](std::size_t at) { return SameDrawing(*now[at], *before[j]); });
        if (gone > 0 && (come == 0 || gone <= come)) {
            add(before, j, j + gone);
            j += gone;
        } else if (come > 0) {
            add(now, i, i + come);
            i += come;
        } else {
            add(now, i, i + 1);
            add(before, j, j + 1);
            ++i;
            ++j;
        }
    }
    add(now, i, now.size());
    add(before, j, before.size());
    return parts;
}

// The parts grown until each is exactly a clip SDL can draw within, none meets another,
// and each holds every call it meets that must be drawn whole; at most kMostParts.
std::vector<SDL_Rect> DrawList::Settled(std::vector<SDL_Rect> parts,
                                        const std::vector<const Command*>& now) const {
    const SDL_Rect& viewport = now.front()->ViewportPixels;
    for (bool grew = true; grew;) {
        grew = false;
        for (SDL_Rect& part : parts) {
            const SDL_Rect inside = Common(part, viewport);
            const SDL_Rect clip = PixelsOfClip(
                ClipFor({inside.x - viewport.x, inside.y - viewport.y, inside.w, inside.h}));
            const SDL_Rect exact =
                Common(viewport, {viewport.x + clip.x, viewport.y + clip.y, clip.w, clip.h});
            grew = grew || !SameRect(exact, part);
            part = exact;
        }
        std::erase_if(parts, [](const SDL_Rect& part) { return part.w <= 0 || part.h <= 0; });
        for (std::size_t i = 0; i < parts.size(); ++i) {
            for (std::size_t j = i + 1; j < parts.size();) {
                if (Meet(parts[i], parts[j])) {
                    parts[i] = Join(parts[i], parts[j]);
                    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                    grew = true;
                } else {
                    ++j;
                }
            }
        }
        while (parts.size() > kMostParts) {
            std::size_t a = 0;
            std::size_t b = 1;
            long long least = -1;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                for (std::size_t j = i + 1; j < parts.size(); ++j) {
                    const long long growth =
                        Area(Join(parts[i], parts[j])) - Area(parts[i]) - Area(parts[j]);
                    if (least < 0 || growth < least) {
                        least = growth;
                        a = i;
                        b = j;
                    }
                }
            }
            parts[a] = Join(parts[a], parts[b]);
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(b));
            grew = true;
        }
        for (SDL_Rect& part : parts) {
            for (const Command* command : now) {
                if (command->Whole && Meet(command->Bounds, part) &&
                    !Holds(part, command->Bounds)) {
                    part = Join(part, command->Bounds);
                    grew = true;
                }
            }
        }
    }
    return parts;
}

// The clip, in drawing coordinates at the list's scale, whose pixels SDL makes the least that
// hold `pixels` (relative to the viewport, as SDL's clip is).
SDL_Rect DrawList::ClipFor(const SDL_Rect& pixels) const {
    const double sx = _now.ScaleX;
    const double sy = _now.ScaleY;
    SDL_Rect clip{static_cast<int>(std::floor(pixels.x / sx)),
                  static_cast<int>(std::floor(pixels.y / sy)), 0, 0};
    while (std::floor(clip.x * sx) > pixels.x) {
        --clip.x;
    }
    while (std::floor(clip.y * sy) > pixels.y) {
        --clip.y;
    }
    const double left = std::floor(clip.x * sx);
    const double top = std::floor(clip.y * sy);
    clip.w = std::max(0, static_cast<int>(std::ceil((pixels.x + pixels.w - left) / sx)));
    clip.h = std::max(0, static_cast<int>(std::ceil((pixels.y + pixels.h - top) / sy)));
    while (left + std::floor(clip.w * sx) < pixels.x + pixels.w) {
        ++clip.w;
    }
    while (top + std::floor(clip.h * sy) < pixels.y + pixels.h) {
        ++clip.h;
    }
    return clip;
}

// The pixels SDL clips to for `clip`, at the list's scale: it scales each field and rounds down.
SDL_Rect DrawList::PixelsOfClip(const SDL_Rect& clip) const {
    const double sx = _now.ScaleX;
    const double sy = _now.ScaleY;
    return {static_cast<int>(std::floor(clip.x * sx)), static_cast<int>(std::floor(clip.y * sy)),
            static_cast<int>(std::floor(clip.w * sx)), static_cast<int>(std::floor(clip.h * sy))};
}

// The list drawn again within `part` alone: every call that reaches it, clipped to it (a call
// drawn whole keeps its own clip, which `part` holds), and the clearing as a fill of it.
void DrawList::ReplayWithin(const SDL_Rect& part) const {
    const SDL_Rect& viewport = _now.ViewportPixels;
    const SDL_Rect clip = ClipFor({part.x - viewport.x, part.y - viewport.y, part.w, part.h});
    const SDL_FRect everything{-2.0f, -2.0f, static_cast<float>(viewport.w) / _now.ScaleX + 4.0f,
                               static_cast<float>(viewport.h) / _now.ScaleY + 4.0f};
    for (const Command& command : _commands) {
        switch (command.What) {
            case Kind::State:
                SDL_SetRenderDrawColor(&_target, command.DrawColor.r, command.DrawColor.g,
                                       command.DrawColor.b, command.DrawColor.a);
                SDL_SetRenderDrawBlendMode(&_target, command.DrawBlend);
                break;
            case Kind::Clip:
                break;
            case Kind::Clear:
                SDL_RenderSetClipRect(&_target, &clip);
                SDL_SetRenderDrawBlendMode(&_target, SDL_BLENDMODE_NONE);
                SDL_RenderFillRectF(&_target, &everything);
                SDL_SetRenderDrawBlendMode(&_target, command.DrawBlend);
                break;
            case Kind::Copy:
            case Kind::CopyEx:
            case Kind::FillRect:
            case Kind::Geometry:
                if (Meet(command.Bounds, part)) {
                    SDL_RenderSetClipRect(&_target,
                                          command.HasClip && command.Whole ? &command.Clip : &clip);
                    Run(command);
                }
                break;
            default:
                Run(command);
                break;
        }
    }
}

void DrawList::Replay() const {
    for (const Command& command : _commands) {
        Run(command);
    }
}

// A texture's colour, alpha and blend mode as they were when the call was kept.
void DrawList::Prepare(const Command& command) const {
    SDL_SetTextureColorMod(command.Texture, command.Mod.r, command.Mod.g, command.Mod.b);
    SDL_SetTextureAlphaMod(command.Texture, command.Mod.a);
    SDL_SetTextureBlendMode(command.Texture, command.Blend);
}

void DrawList::Run(const Command& command) const {
    switch (command.What) {
        case Kind::State:
            SDL_SetRenderDrawColor(&_target, command.DrawColor.r, command.DrawColor.g,
                                   command.DrawColor.b, command.DrawColor.a);
            SDL_SetRenderDrawBlendMode(&_target, command.DrawBlend);
            SDL_RenderSetClipRect(&_target, command.HasClip ? &command.Clip : nullptr);
            break;
        case Kind::Clear:
            SDL_RenderClear(&_target);
            break;
        case Kind::Copy:
            Prepare(command);
            SDL_RenderCopyF(&_target, command.Texture,
                            command.HasSource ? &command.Source : nullptr,
                            command.HasArea ? &command.Area : nullptr);
            break;
        case Kind::CopyEx:
            Prepare(command);
            SDL_RenderCopyExF(&_target, command.Texture,
                              command.HasSource ? &command.Source : nullptr,
                              command.HasArea ? &command.Area : nullptr, command.Angle,
                              command.HasCentre ? &command.Centre : nullptr, command.Flip);
            break;
        case Kind::FillRect:
            SDL_RenderFillRectF(&_target, &command.Area);
            break;
        case Kind::Geometry:
            SDL_RenderGeometry(
                &_target, nullptr, _vertices.data() + command.FirstVertex,
                static_cast<int>(command.VertexCount),
                command.IndexCount > 0 ? _indices.data() + command.FirstIndex : nullptr,
                static_cast<int>(command.IndexCount));
            break;
        case Kind::DrawColor:
            SDL_SetRenderDrawColor(&_target, command.DrawColor.r, command.DrawColor.g,
                                   command.DrawColor.b, command.DrawColor.a);
            break;
        case Kind::DrawBlendMode:
            SDL_SetRenderDrawBlendMode(&_target, command.DrawBlend);
            break;
        case Kind::Scale:
            SDL_RenderSetScale(&_target, command.ScaleX, command.ScaleY);
            break;
        case Kind::Clip:
            SDL_RenderSetClipRect(&_target, command.HasClip ? &command.Clip : nullptr);
            break;
    }
}

}  // namespace platform::sdl
