#include "DrawList.h"

#include <algorithm>
#include <atomic>
#include <cstring>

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
           VertexCount == other.VertexCount && IndexCount == other.IndexCount;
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
    _commands.push_back(StateNow());
}

bool DrawList::Finish(bool force) {
    _recording = false;
    if (!force && _anyDrawn && SameAsDrawn()) {
        return false;
    }
    Replay();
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
        _commands.push_back(command);
        return;
    }
    SDL_RenderClear(&_target);
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* area) {
    if (Keeping()) {
        _commands.push_back(TextureCommand(Kind::Copy, texture, source, area));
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
        _commands.push_back(command);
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
        _commands.push_back(command);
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
        _commands.push_back(command);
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
        _commands.push_back(StateNow());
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
    }
}

void DrawList::SetDrawBlendMode(SDL_BlendMode mode) {
    SDL_SetRenderDrawBlendMode(&_target, mode);
    if (Keeping()) {
        Command command;
        command.What = Kind::DrawBlendMode;
        command.DrawBlend = mode;
        _commands.push_back(command);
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
    return state;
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

bool DrawList::SameAsDrawn() const {
    if (_commands.size() != _drawn.size()) {
        return false;
    }
    for (std::size_t i = 0; i < _commands.size(); ++i) {
        const Command& now = _commands[i];
        const Command& before = _drawn[i];
        if (!(now == before) ||
            !SameVertices(_vertices, now.FirstVertex, _drawnVertices, before.FirstVertex,
                          now.VertexCount) ||
            !std::equal(_indices.begin() + now.FirstIndex,
                        _indices.begin() + now.FirstIndex + now.IndexCount,
                        _drawnIndices.begin() + before.FirstIndex)) {
            return false;
        }
    }
    return true;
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
