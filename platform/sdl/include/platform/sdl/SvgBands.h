#pragma once

#include <SDL.h>

#include <mutex>
#include <optional>
#include <string>

#include "platform/sdl/SdlDeleter.h"

namespace platform::sdl {

/// An SVG picture drawn as SDL_image draws it at a size (fitted into it, keeping its aspect),
/// in horizontal bands that different threads can draw at once: a big picture need not wait
/// for one thread to fill it. Each band is the picture seen through a viewBox moved down to
/// it; a picture whose root element does not say its size and viewBox in plain numbers of the
/// same aspect, or that its height does not fit, is one band.
class SvgBands {
public:
    /// `svg`: the file's text; `pixels`: the size it is fitted into; at most `bands` bands.
    SvgBands(std::string svg, SDL_Point pixels, int bands);

    int Count() const { return _count; }
    /// Draws band `index` (0 … Count() - 1), on any thread, while others draw other bands;
    /// false when it cannot.
    bool Draw(int index);
    /// The picture once every band is drawn, in SDL_PIXELFORMAT_ARGB8888 (the renderers' own),
    /// or nullptr when a band could not be.
    SdlHandle<SDL_Surface> Take();
    /// Why a band could not be drawn.
    std::string Error() const;

private:
    // The root element's size and viewBox, and where the text says the height and the viewBox.
    struct Frame {
        std::size_t HeightAt = 0;
        std::size_t HeightLength = 0;
        std::size_t ViewAt = 0;
        std::size_t ViewLength = 0;
        float Width = 0.0f;
        float Height = 0.0f;
        float ViewX = 0.0f;
        float ViewY = 0.0f;
        float ViewWidth = 0.0f;
        float ViewHeight = 0.0f;
    };

    static std::optional<Frame> FrameOf(const std::string& svg);
    std::string BandText(int firstRow, int rows) const;
    bool Fail(std::string why);
    int FirstRow(int index) const;

    std::string _svg;
    SDL_Point _pixels;
    Frame _frame;
    float _scale = 1.0f;
    int _rows = 0;
    int _count = 1;
    SdlHandle<SDL_Surface> _picture;
    mutable std::mutex _errorGuard;
    std::string _error;
};

}  // namespace platform::sdl
