#pragma once

#include <SDL.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "CanvasLayer.h"
#include "SolidTextures.h"
#include "SpriteTextures.h"
#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {
class Button;
class Canvas;
class Image;
class InputField;
class Scrollbar;
class Slider;
class Text;
class World;
struct CanvasItem;
struct Sprite;
}  // namespace engine

namespace platform::sdl {

class DrawList;
class ShapeTextures;
class TextTextures;

/// Draws the world's canvases over the scene in the logical area, widget by widget in the
/// canvases' order, each kept inside its scroll views' viewports: images, labels, sliders,
/// buttons in their current look, input fields with their caret, scrollbars.
class CanvasDrawer {
public:
    CanvasDrawer(DrawList& target, engine::Vector2 logicalSize, const ShapeTextures& shapes,
                 TextTextures& texts, const std::filesystem::path& artDirectory);

    /// The last of `items` that hides everything drawn before it (an opaque fill of the whole
    /// logical area), if any.
    std::optional<std::size_t> Covering(const std::vector<engine::CanvasItem>& items) const;
    /// What the widgets are drawn over: those before `First` are hidden (by the one Covering
    /// found); `Plain` when what is under is opaque and the same every frame (that widget, or a
    /// scene of only `Background`), so that the widgets over it can be composed.
    struct Under {
        std::size_t First = 0;
        bool Plain = false;
        SDL_Color Background{0, 0, 0, 255};
    };

    /// Draws `items` (the world's visible widgets) over `under`. `detail`: output pixels per
    /// logical pixel that textures are made for.
    void Draw(const std::vector<engine::CanvasItem>& items, const Under& under,
              engine::World& world, float detail);
    /// Makes the labels and see-through fills' tiles of `hidden` (the widgets of closed panels)
    /// ahead, a few at a call, and keeps them, so that a panel's first frame costs no text
    /// rasterising and no tile; those kept before that are no longer among them are let go.
    /// True when all of them are made.
    bool PrepareHidden(const std::vector<engine::CanvasItem>& hidden, engine::World& world);

private:
    // Where an item goes in logical pixels (y down).
    struct Placement {
        SDL_FRect Area;
        SDL_Rect Clip;
        engine::Vector2 Scale;  // logical pixels per canvas unit
    };

    // An opaque fill (the `Item`th widget) and the output pixels it surely replaces.
    struct Covered {
        std::size_t Item = 0;
        SDL_Rect Pixels{0, 0, 0, 0};
    };

    std::size_t Composed(const std::vector<engine::CanvasItem>& items, const Under& under,
                         engine::World& world);
    void CopyPicture();
    std::optional<Covered> Hole(const std::vector<engine::CanvasItem>& items, std::size_t first,
                                std::size_t last) const;
    void DrawItems(const std::vector<engine::CanvasItem>& items, std::size_t first,
                   std::size_t last, engine::World& world);
    std::vector<SDL_Rect> Uncovered(const SDL_Rect& pixels) const;
    bool Compose(SDL_Texture* picture, const std::vector<engine::CanvasItem>& items,
                 const Under& under, std::size_t from, std::size_t count, engine::World& world);
    std::optional<CanvasLayer::Look> LookOf(const engine::CanvasItem& item) const;
    Placement Place(const engine::CanvasItem& item) const;
    SDL_FRect ToLogical(const engine::Rect& rect, const engine::Canvas& canvas) const;
    void DrawItem(const engine::CanvasItem& item, engine::World& world);
    void Draw(const engine::Image& image, const Placement& at, engine::World& world);
    void Draw(const engine::Text& text, const Placement& at, engine::World& world);
    void Draw(const engine::Button& button, const Placement& at, engine::World& world);
    void Draw(const engine::InputField& field, const Placement& at, engine::World& world);
    void Draw(const engine::Scrollbar& bar, const engine::Canvas& canvas);
    void Draw(const engine::Slider& slider, const Placement& at);
    void Fill(const SDL_FRect& area, engine::Color color);
    bool Blend(const SDL_FRect& area, SDL_Color color);
    void Tile(SDL_Texture* solid, const SDL_Rect& pixels, engine::Vector2 scale);
    void PrepareSprites(const std::vector<engine::CanvasItem>& items, std::size_t first,
                        engine::World& world);
    SDL_Point PixelsOf(const SDL_FRect& area) const;
    void DrawPicture(const engine::Sprite* sprite, engine::Color color, const SDL_FRect& area,
                     engine::World& world);
    // What a text or input field writes: its words, line height (logical pixels) and colour.
    struct Words {
        std::string Value;
        float LineHeight = 0.0f;
        engine::Color Color;
    };
    static std::optional<SDL_Color> SeeThroughFill(const engine::CanvasItem& item);
    std::optional<Words> WordsOf(const engine::CanvasItem& item, engine::World& world);
    int LinePixels(float lineHeight) const;
    // A label's texture in `color` and its size in logical pixels; nullptr for nothing to write.
    SDL_Texture* Label(const std::string& value, float lineHeight, engine::Color color,
                       engine::World& world, engine::Vector2& size);

    DrawList& _target;
    engine::Vector2 _logicalSize;
    const ShapeTextures& _shapes;
    TextTextures& _texts;
    SpriteTextures _sprites;
    SolidTextures _solids;
    CanvasLayer _layer;
    float _detail = 1.0f;
    // While widgets are drawn (on the output or into the picture): the fill still to come, whose
    // pixels what is drawn before it leaves out.
    std::optional<Covered> _hole;
};

}  // namespace platform::sdl
