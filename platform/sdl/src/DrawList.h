#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace platform::sdl {

/// What a frame draws on its renderer's output, kept as a list so that a frame like the one
/// before it is not drawn again: while recording, every drawing call for the output is kept
/// (with the state it draws with: the texture's colour, alpha and blend mode, the draw colour,
/// the clip) instead of drawn, and Finish draws the list only when it differs from the last one
/// drawn. Drawing into a texture happens at once, and makes the texture count as new, so a
/// picture made again is drawn again. A texture is known by a number it carries, given the first
/// time it is drawn, so a new texture at a freed one's address never passes for the old one.
/// Outside a recording every call draws at once.
class DrawList {
public:
    explicit DrawList(SDL_Renderer& target) : _target(target) {}

    /// The renderer, for making textures and asking for its sizes and scale.
    SDL_Renderer& Target() const { return _target; }

    /// Starts keeping the output's drawing, from the renderer's state now.
    void Begin();
    /// Ends the recording: draws the list unless it is the one drawn last and `force` is false.
    /// True when it drew.
    bool Finish(bool force);

    void Clear();
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* area);
    void CopyEx(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* area, double angle,
                const SDL_FPoint* centre, SDL_RendererFlip flip);
    void FillRect(const SDL_FRect& area);
    void Geometry(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

    /// State changes apply at once (so that asking the renderer answers as drawing would) and
    /// are kept too. False when SDL refuses the target.
    bool SetTarget(SDL_Texture* texture);
    void SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    void SetDrawBlendMode(SDL_BlendMode mode);
    void SetScale(float x, float y);
    void SetClipRect(const SDL_Rect* clip);

private:
    enum class Kind : std::uint8_t {
        State,
        Clear,
        Copy,
        CopyEx,
        FillRect,
        Geometry,
        DrawColor,
        DrawBlendMode,
        Scale,
        Clip
    };
    // One call, with everything it draws with; the unused fields keep their defaults, so that
    // two calls compare equal exactly when they draw the same.
    struct Command {
        Kind What = Kind::State;
        SDL_Texture* Texture = nullptr;
        std::uint64_t TextureNumber = 0;
        SDL_Color Mod{255, 255, 255, 255};
        SDL_BlendMode Blend = SDL_BLENDMODE_NONE;
        bool HasSource = false;
        SDL_Rect Source{0, 0, 0, 0};
        bool HasArea = false;
        SDL_FRect Area{0.0f, 0.0f, 0.0f, 0.0f};
        double Angle = 0.0;
        bool HasCentre = false;
        SDL_FPoint Centre{0.0f, 0.0f};
        SDL_RendererFlip Flip = SDL_FLIP_NONE;
        SDL_Color DrawColor{0, 0, 0, 0};
        SDL_BlendMode DrawBlend = SDL_BLENDMODE_NONE;
        float ScaleX = 1.0f;
        float ScaleY = 1.0f;
        bool HasClip = false;
        SDL_Rect Clip{0, 0, 0, 0};
        SDL_Rect Viewport{0, 0, 0, 0};
        SDL_Point Output{0, 0};
        std::uint32_t FirstVertex = 0;
        std::uint32_t VertexCount = 0;
        std::uint32_t FirstIndex = 0;
        std::uint32_t IndexCount = 0;

        bool operator==(const Command& other) const;
    };

    bool Keeping() const { return _recording && !_offscreen; }
    Command StateNow() const;
    Command TextureCommand(Kind what, SDL_Texture* texture, const SDL_Rect* source,
                           const SDL_FRect* area) const;
    std::uint64_t NumberOf(SDL_Texture* texture) const;
    void Renumber(SDL_Texture* texture);
    bool SameAsDrawn() const;
    void Replay() const;
    void Prepare(const Command& command) const;
    void Run(const Command& command) const;

    SDL_Renderer& _target;
    bool _recording = false;
    bool _offscreen = false;
    std::vector<Command> _commands;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Command> _drawn;
    std::vector<SDL_Vertex> _drawnVertices;
    std::vector<int> _drawnIndices;
    bool _anyDrawn = false;
};

}  // namespace platform::sdl
