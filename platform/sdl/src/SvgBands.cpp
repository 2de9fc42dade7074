/*
 * Rasterises an SVG into one ARGB surface, in horizontal bands when its root element allows that
 * and otherwise in one go. The constructor reads the root's size and viewBox, settles the scale
 * and the number of bands and allocates the surface. Draw then parses a copy of the text cut down
 * to one band and writes the result into that band's rows. Bands write separate rows and share
 * only the error text, which a mutex guards. Take moves the surface out, so it belongs after the
 * last Draw has returned.
 */
#include "platform/sdl/SvgBands.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform::sdl {

namespace {

// Thinner bands would cost more in parsing the picture again than they save in filling it.
constexpr int kMinBandRows = 32;

// The value of the root element's attribute `name`, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        // The name must follow whitespace and be followed by an equals sign and a double quote, so
        // a search for `width` passes over `stroke-width`.
        const bool whole = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) &&
                           tag.substr(at + name.size()).starts_with("=\"");
        if (whole) {
            const std::size_t start = at + name.size() + 2;
            const std::size_t end = tag.find('"', start);
            if (end == std::string_view::npos) {
                return std::nullopt;
            }
            return tag.substr(start, end - start);
        }
    }
    return std::nullopt;
}

// Plain numbers (pixels, which is what an unmarked length is), separated by spaces or commas;
// nothing for anything else.
std::optional<std::vector<float>> Numbers(std::string_view text, std::size_t count) {
    // strtof needs a terminating zero, while `text` is a slice from the middle of the SVG.
    std::string copy(text);
    std::vector<float> numbers;
    const char* at = copy.c_str();
    while (numbers.size() < count) {
        char* end = nullptr;
        const float number = std::strtof(at, &end);
        if (end == at || !std::isfinite(number)) {
            return std::nullopt;
        }
        numbers.push_back(number);
        at = end;
        if (std::string_view(at).starts_with("px")) {
            at += 2;
        }
        while (*at == ' ' || *at == ',') {
            ++at;
        }
    }
    // Anything left over rejects the whole value: "100%" reads as 100, stops at the percent sign
    // and gives nothing, so a relative length is not taken for pixels.
    return *at == '\0' ? std::optional(numbers) : std::nullopt;
}

std::string Number(float value) {
    char text[32];
    // Nine significant digits are enough for a float to read back as the same value.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

SvgBands::SvgBands(std::string svg, SDL_Point pixels, int bands)
    : _svg(std::move(svg)), _pixels(pixels) {
    const auto frame = bands > 1 ? FrameOf(_svg) : std::nullopt;
    if (!frame) {
        return;
    }
    // The scale and size SDL_image fits the whole picture to. Each band is fitted to its own
    // height and comes out at the same scale but for rounding, which must not change its width.
    const float across = frame->Width / frame->ViewWidth;
    const float down = frame->Height / frame->ViewHeight;
    _scale = std::min(static_cast<float>(pixels.x) / frame->Width,
                      static_cast<float>(pixels.y) / frame->Height);
    const float width = frame->Width * _scale;
    const float past = width - std::floor(width);
    // Bands need one scale for both directions, and a width that rounds up the same way each time.
    // At 640.0005 the picture would be 641 columns wide, but a band whose scale is rounded
    // slightly lower could come out 640 wide, which Draw refuses. Such pictures are not split.
    if (std::abs(across - down) > 1e-6f * across || (past > 0.0f && past < 1e-3f)) {
        return;
    }
    _frame = *frame;
    _rows = static_cast<int>(std::ceil(frame->Height * _scale));
    const int count = std::clamp(bands, 1, _rows / kMinBandRows);
    if (count > 1) {
        _picture.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(std::ceil(width)), _rows,
                                                      32, SDL_PIXELFORMAT_ARGB8888));
        // Without memory for the shared surface the picture is drawn whole, by the branch of Draw
        // that makes its own.
        _count = _picture ? count : 1;
    }
}

std::optional<SvgBands::Frame> SvgBands::FrameOf(const std::string& svg) {
    const std::size_t start = svg.find("<svg");
    const std::size_t end = svg.find('>', start);
    if (start == std::string::npos || end == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view tag = std::string_view(svg).substr(start, end - start);
    const auto width = Attribute(tag, "width");
    const auto height = Attribute(tag, "height");
    const auto view = Attribute(tag, "viewBox");
    // An explicit preserveAspectRatio could place a cut-down viewBox differently from the whole
    // one, so such a picture is not split.
    if (!width || !height || !view || Attribute(tag, "preserveAspectRatio")) {
        return std::nullopt;
    }
    const auto w = Numbers(*width, 1);
    const auto h = Numbers(*height, 1);
    const auto box = Numbers(*view, 4);
    if (!w || !h || !box || (*w)[0] <= 0 || (*h)[0] <= 0 || (*box)[2] <= 0 || (*box)[3] <= 0) {
        return std::nullopt;
    }
    Frame frame;
    // The views point into `svg`, so these are offsets into its text; unlike the views they also
    // hold for the copy BandText edits.
    frame.HeightAt = static_cast<std::size_t>(height->data() - svg.data());
    frame.HeightLength = height->size();
    frame.ViewAt = static_cast<std::size_t>(view->data() - svg.data());
    frame.ViewLength = view->size();
    frame.Width = (*w)[0];
    frame.Height = (*h)[0];
    frame.ViewX = (*box)[0];
    frame.ViewY = (*box)[1];
    frame.ViewWidth = (*box)[2];
    frame.ViewHeight = (*box)[3];
    return frame;
}

int SvgBands::FirstRow(int index) const {
    // Consecutive bands meet without gaps or overlaps: 100 rows in 3 bands start at 0, 33 and 66,
    // and index 3 gives 100, the end of the last band. The product is taken in long long so that
    // it cannot overflow an int.
    return static_cast<int>(static_cast<long long>(_rows) * index / _count);
}

// The picture from `firstRow` down, `rows` rows and one more (so that rounding never leaves the
// last one out): the root element's height and viewBox cut down to them.
std::string SvgBands::BandText(int firstRow, int rows) const {
    // For a height of 100, a viewBox height of 50 and a scale of 2, a row spans 50 / 200 = 0.25
    // units. A band of 32 rows from row 64 then starts 16 units down, with a height of 33 / 2 =
    // 16.5 and a viewBox height of 8.25.
    const float unitsPerRow = _frame.ViewHeight / (_frame.Height * _scale);
    const float height = static_cast<float>(rows + 1) / _scale;
    const std::string view = Number(_frame.ViewX) + " " +
                             Number(_frame.ViewY + static_cast<float>(firstRow) * unitsPerRow) +
                             " " + Number(_frame.ViewWidth) + " " +
                             Number(height * _frame.ViewHeight / _frame.Height);
    std::string text = _svg;
    // The later of the two values is replaced first, since a replacement of another length shifts
    // all the text after it and would spoil the other offset.
    const bool viewFirst = _frame.ViewAt < _frame.HeightAt;
    if (viewFirst) {
        text.replace(_frame.HeightAt, _frame.HeightLength, Number(height));
    }
    text.replace(_frame.ViewAt, _frame.ViewLength, view);
    if (!viewFirst) {
        text.replace(_frame.HeightAt, _frame.HeightLength, Number(height));
    }
    return text;
}

bool SvgBands::Draw(int index) {
    // One band means the whole picture, whatever `index` is; the surface comes from the loader's
    // result here.
    if (_count == 1) {
        SDL_RWops* source = SDL_RWFromConstMem(_svg.data(), static_cast<int>(_svg.size()));
        SdlHandle<SDL_Surface> whole(source ? IMG_LoadSizedSVG_RW(source, _pixels.x, _pixels.y)
                                            : nullptr);
        if (source) {
            SDL_RWclose(source);
        }
        if (whole) {
            _picture.reset(SDL_ConvertSurfaceFormat(whole.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        }
        return _picture || Fail(SDL_GetError());
    }
    const int first = FirstRow(index);
    const int rows = FirstRow(index + 1) - first;
    const std::string text = BandText(first, rows);
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    // The height asked for includes the extra row BandText adds, so the band is fitted at the same
    // scale as the whole picture.
    SdlHandle<SDL_Surface> band(source ? IMG_LoadSizedSVG_RW(source, _pixels.x, rows + 1)
                                       : nullptr);
    if (source) {
        SDL_RWclose(source);
    }
    if (!band) {
        return Fail(SDL_GetError());
    }
    // Rounding may make a band one column wider than the picture, never narrower.
    if (band->w < _picture->w || band->w > _picture->w + 1 || band->h < rows) {
        return Fail("a band of " + std::to_string(_picture->w) + " x " + std::to_string(rows) +
                    " came out " + std::to_string(band->w) + " x " + std::to_string(band->h));
    }
    // Copies just the picture's width and `rows` rows, which drops the spare row and a possible
    // spare column before they reach the next band's rows.
    const bool converted =
        SDL_ConvertPixels(_picture->w, rows, band->format->format, band->pixels, band->pitch,
                          _picture->format->format,
                          static_cast<Uint8*>(_picture->pixels) + first * _picture->pitch,
                          _picture->pitch) == 0;
    return converted || Fail(SDL_GetError());
}

SdlHandle<SDL_Surface> SvgBands::Take() {
    // After a failed band its rows hold no picture, so nothing is handed out rather than a part.
    if (!Error().empty()) {
        _picture.reset();
    }
    return std::move(_picture);
}

std::string SvgBands::Error() const {
    const std::lock_guard lock(_errorGuard);
    return _error;
}

bool SvgBands::Fail(std::string why) {
    const std::lock_guard lock(_errorGuard);
    // The first failure is the one reported; later ones leave it as it is.
    if (_error.empty()) {
        _error = why.empty() ? "cannot draw the picture" : std::move(why);
    }
    return false;
}

}  // namespace platform::sdl
