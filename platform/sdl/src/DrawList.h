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
/// Where the output keeps its pixels from one frame to the next (a software renderer's surface),
/// a frame that differs is drawn only where its calls differ from the last one's: the whole list
/// again, clipped to those parts, so that each part is exactly what drawing it all would give.
class DrawList {
public:
    explicit DrawList(SDL_Renderer& target);

    /// The renderer, for making textures and asking for its sizes and scale.
    SDL_Renderer& Target() const { return _target; }

    /// Starts keeping the output's drawing, from the renderer's state now.
    void Begin();
    /// Ends the recording: draws the list unless it is the one drawn last and `force` is false.
    /// True when it drew.
    bool Finish(bool force);
    /// What the last drawing Finish changed, in output pixels: the whole output, or the parts
    /// drawn again; nothing after a Finish that did not draw.
    const std::vector<SDL_Rect>& Changed() const { return _changed; }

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
        // In output pixels, as SDL draws them: the viewport, and the clip where one is set.
        SDL_Rect ViewportPixels{0, 0, 0, 0};
        SDL_Rect ClipPixels{0, 0, 0, 0};
        // A drawing call's reach in output pixels, and whether it must be drawn whole when drawn
        // at all (clipped anew, it could differ: scaled, turned or of its own clip).
        SDL_Rect Bounds{0, 0, 0, 0};
        bool Whole = false;

        bool operator==(const Command& other) const;
    };

    bool Keeping() const { return _recording && !_offscreen; }
    Command StateNow() const;
    void PixelsNow(Command& state) const;
    void Keep(Command command);
    SDL_Rect BoundsOf(const Command& command) const;
    SDL_Rect ReachOf(const Command& command) const;
    SDL_Rect SpanOf(const Command& command) const;
    bool WholeWhenDrawn(const Command& command) const;
    bool SameDrawing(const Command& now, const Command& before) const;
    bool DrawChanged();
    std::vector<SDL_Rect> ChangedParts(const std::vector<const Command*>& now,
                                       const std::vector<const Command*>& before) const;
    std::vector<SDL_Rect> Settled(std::vector<SDL_Rect> parts,
                                  const std::vector<const Command*>& now) const;
    SDL_Rect ClipFor(const SDL_Rect& pixels) const;
    SDL_Rect PixelsOfClip(const SDL_Rect& clip) const;
    void ReplayWithin(const SDL_Rect& part) const;
    Command TextureCommand(Kind what, SDL_Texture* texture, const SDL_Rect* source,
                           const SDL_FRect* area) const;
    std::uint64_t NumberOf(SDL_Texture* texture) const;
    void Renumber(SDL_Texture* texture);
    bool SameAsDrawn() const;
    void Replay() const;
    void Prepare(const Command& command) const;
    void Run(const Command& command) const;

    SDL_Renderer& _target;
    // Whether the output keeps its pixels between frames, so that a part may be drawn alone.
    bool _keepsPixels = false;
    // The state the next kept call draws with.
    Command _now;
    std::vector<SDL_Rect> _changed;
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
