// SPDX-FileCopyrightText: 2026 The 살림셈표 authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "presentation/rounded_rect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "presentation/paint_fit.h"

namespace salim {

namespace {

using i64 = std::int64_t;

// Geometry is worked out in 64 bits, so rectangles near the limits of int cannot overflow
// before they are clipped to the surface.
struct Box {
    i64 x0 = 0;
    i64 y0 = 0;
    i64 x1 = 0;
    i64 y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Box box_of(Rect r) {
    return {r.x, r.y, static_cast<i64>(r.x) + r.w, static_cast<i64>(r.y) + r.h};
}

Box intersect(Box a, Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

Box clip_box(const SDL_Surface* surface) {
    const SDL_Rect& c = surface->clip_rect;
    return {c.x, c.y, static_cast<i64>(c.x) + c.w, static_cast<i64>(c.y) + c.h};
}

i64 fitted_radius_of(Box b, i64 radius) {
    const i64 half_side = std::min(b.x1 - b.x0, b.y1 - b.y0) / 2;
    return std::clamp<i64>(radius, 0, std::max<i64>(half_side, 0));
}

double to_double(i64 v) {
    return static_cast<double>(v);
}

// How much of a pixel an arc of radius r covers, from 0 to 1, given the squared distance from the
// pixel's centre to the arc's centre. The distance to the arc stands in for the area under it: a
// pixel whose centre lies exactly on the arc is half covered, and the coverage falls off linearly
// across one pixel, which gives smooth curves at every radius. The squared bounds settle the
// many pixels that lie wholly inside or outside without a square root.
double arc_coverage(double d2, double r) {
    const double full = r - 0.5;
    if (d2 <= full * full) {
        return 1.0;
    }
    const double none = r + 0.5;
    if (d2 >= none * none) {
        return 0.0;
    }
    return none - std::sqrt(d2);
}

// Keeps a surface locked while its pixels are touched directly, as SDL asks for RLE surfaces.
class SurfaceLock {
  public:
    explicit SurfaceLock(SDL_Surface* surface) : surface_(surface) {
        locked_ = !SDL_MUSTLOCK(surface_) || SDL_LockSurface(surface_) == 0;
    }
    ~SurfaceLock() {
        if (locked_ && SDL_MUSTLOCK(surface_)) {
            SDL_UnlockSurface(surface_);
        }
    }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    bool ok() const { return locked_ && surface_->pixels != nullptr; }

  private:
    SDL_Surface* surface_;
    bool locked_ = false;
};

std::uint8_t* pixel_address(SDL_Surface* s, i64 x, i64 y) {
    return static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch +
           static_cast<std::ptrdiff_t>(x) * s->format->BytesPerPixel;
}

Uint32 read_pixel(const std::uint8_t* p, int bytes_per_pixel) {
    switch (bytes_per_pixel) {
        case 1:
            return p[0];
        case 2: {
            Uint16 v = 0;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
        case 3:
            if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
                return static_cast<Uint32>(p[0] << 16 | p[1] << 8 | p[2]);
            }
            return static_cast<Uint32>(p[0] | p[1] << 8 | p[2] << 16);
        default: {
            Uint32 v = 0;
            std::memcpy(&v, p, sizeof v);
            return v;
        }
    }
}

void write_pixel(std::uint8_t* p, int bytes_per_pixel, Uint32 v) {
    switch (bytes_per_pixel) {
        case 1:
            p[0] = static_cast<std::uint8_t>(v);
            break;
        case 2: {
            const auto v16 = static_cast<Uint16>(v);
            std::memcpy(p, &v16, sizeof v16);
            break;
        }
        case 3:
            if (SDL_BYTEORDER == SDL_BIG_ENDIAN) {
                p[0] = static_cast<std::uint8_t>(v >> 16);
                p[1] = static_cast<std::uint8_t>(v >> 8);
                p[2] = static_cast<std::uint8_t>(v);
            } else {
                p[0] = static_cast<std::uint8_t>(v);
                p[1] = static_cast<std::uint8_t>(v >> 8);
                p[2] = static_cast<std::uint8_t>(v >> 16);
            }
            break;
        default:
            std::memcpy(p, &v, sizeof v);
            break;
    }
}

std::uint8_t mix(std::uint8_t src, std::uint8_t dst, unsigned alpha) {
    return static_cast<std::uint8_t>((src * alpha + dst * (255U - alpha) + 127U) / 255U);
}

// Blends one pixel of any format towards a colour, through SDL's own format conversions.
void blend_pixel(SDL_Surface* s, i64 x, i64 y, ColorA c) {
    std::uint8_t* p = pixel_address(s, x, y);
    const int bpp = s->format->BytesPerPixel;
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(read_pixel(p, bpp), s->format, &r, &g, &b, &a);
    const unsigned alpha = c.a;
    const auto out_a = static_cast<Uint8>(alpha + (a * (255U - alpha) + 127U) / 255U);
    write_pixel(
        p, bpp,
        SDL_MapRGBA(s->format, mix(c.r, r, alpha), mix(c.g, g, alpha), mix(c.b, b, alpha), out_a));
}

// The channel layout of a 32-bit format whose channels are whole bytes (every format the window
// surface comes in), so that pixels can be blended without a call into SDL for each one.
struct ByteChannels {
    unsigned r_shift = 0;
    unsigned g_shift = 0;
    unsigned b_shift = 0;
    unsigned a_shift = 0;
    bool has_alpha = false;
};

std::optional<ByteChannels> byte_channels_of(const SDL_PixelFormat& f) {
    const auto is_byte = [](Uint32 mask, Uint8 shift) { return mask == (0xFFU << shift); };
    if (f.BytesPerPixel != 4 || !is_byte(f.Rmask, f.Rshift) || !is_byte(f.Gmask, f.Gshift) ||
        !is_byte(f.Bmask, f.Bshift) || (f.Amask != 0 && !is_byte(f.Amask, f.Ashift))) {
        return std::nullopt;
    }
    return ByteChannels{f.Rshift, f.Gshift, f.Bshift, f.Ashift, f.Amask != 0};
}

// Blends a 32-bit pixel with byte channels towards a colour by an opacity from 0 to 255.
Uint32 blend_bytes(Uint32 v, const ByteChannels& f, ColorA c) {
    const unsigned alpha = c.a;
    const auto channel = [v](unsigned shift) { return static_cast<std::uint8_t>(v >> shift); };
    Uint32 out = Uint32{mix(c.r, channel(f.r_shift), alpha)} << f.r_shift |
                 Uint32{mix(c.g, channel(f.g_shift), alpha)} << f.g_shift |
                 Uint32{mix(c.b, channel(f.b_shift), alpha)} << f.b_shift;
    if (f.has_alpha) {
        out |= (alpha + (channel(f.a_shift) * (255U - alpha) + 127U) / 255U) << f.a_shift;
    }
    return out;
}

// Puts pixels of one colour, each blended by how much of it the shape covers, into a locked
// surface.
class CoverageWriter {
  public:
    CoverageWriter(SDL_Surface* s, Color color)
        : surface_(s),
          color_(color),
          solid_(SDL_MapRGB(s->format, color.r, color.g, color.b)),
          bytes_per_pixel_(s->format->BytesPerPixel),
          channels_(byte_channels_of(*s->format)) {}

    void put_alpha(i64 x, i64 y, std::uint8_t alpha) const {
        if (alpha == 0) {
            return;
        }
        std::uint8_t* p = pixel_address(surface_, x, y);
        if (alpha == 255) {
            write_pixel(p, bytes_per_pixel_, solid_);
            return;
        }
        const ColorA over{color_.r, color_.g, color_.b, alpha};
        if (channels_) {
            Uint32 v = 0;
            std::memcpy(&v, p, sizeof v);
            v = blend_bytes(v, *channels_, over);
            std::memcpy(p, &v, sizeof v);
        } else {
            blend_pixel(surface_, x, y, over);
        }
    }

  private:
    SDL_Surface* surface_;
    Color color_;
    Uint32 solid_;
    int bytes_per_pixel_;
    std::optional<ByteChannels> channels_;
};

void fill_box(SDL_Surface* s, Box b, Uint32 pixel) {
    const Box c = intersect(b, clip_box(s));
    if (c.empty()) {
        return;
    }
    SDL_Rect r{static_cast<int>(c.x0), static_cast<int>(c.y0), static_cast<int>(c.x1 - c.x0),
               static_cast<int>(c.y1 - c.y0)};
    SDL_FillRect(s, &r, pixel);
}

// How much of a pixel of a corner square the shape covers, from 0 to 1, at column i and row j
// counted from the outer edges. An outline leaves open the part of its inset box that reaches
// into the square (from i, j = w on), whose arc of radius r - w shares the outer arc's centre.
double corner_amount(i64 r, i64 w, i64 i, i64 j) {
    const double dx = to_double(i - r) + 0.5;
    const double dy = to_double(j - r) + 0.5;
    const double d2 = dx * dx + dy * dy;
    double amount = arc_coverage(d2, to_double(r));
    if (w > 0 && amount > 0.0 && i >= w && j >= w) {
        const i64 open_radius = std::max<i64>(0, r - w);
        amount -= open_radius == 0 ? 1.0 : arc_coverage(d2, to_double(open_radius));
    }
    return amount;
}

std::uint8_t to_alpha(double amount) {
    if (amount <= 0.0) {
        return 0;
    }
    if (amount >= 1.0) {
        return 255;
    }
    return static_cast<std::uint8_t>(std::lround(amount * 255.0));
}

// Corners of the usual radii are painted from a table of their coverage, worked out once per
// radius and band width, because square roots for every corner pixel of every panel in every
// frame cost a sixth of the frame. Larger corners are rare and are worked out pixel by pixel.
constexpr i64 MASK_RADIUS_LIMIT = 64;

const std::vector<std::uint8_t>& corner_mask(i64 r, i64 w) {
    static std::map<std::pair<i64, i64>, std::vector<std::uint8_t>> masks;
    const auto key = std::make_pair(r, w);
    if (const auto found = masks.find(key); found != masks.end()) {
        return found->second;
    }
    if (masks.size() >= 64) {
        masks.clear();
    }
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(r * r));
    for (i64 j = 0; j < r; ++j) {
        for (i64 i = 0; i < r; ++i) {
            mask[static_cast<std::size_t>(j * r + i)] = to_alpha(corner_amount(r, w, i, j));
        }
    }
    return masks.emplace(key, std::move(mask)).first->second;
}

// Paints the four corner squares of a rounded box pixel by pixel; everything outside them is
// drawn by the callers with plain fills. An outline passes its band width w (0 for a filled
// shape): where the band is narrower than the radius, the inset box's arcs (of the radius minus
// the band's width) share their centres with the outer ones, so one distance serves both; where
// it is wider, the inset box does not reach into the corner squares at all.
void paint_corners(SDL_Surface* s, Box b, i64 r, Color color, i64 w = 0) {
    if (r == 0) {
        return;
    }
    SurfaceLock lock(s);
    if (!lock.ok()) {
        return;
    }
    const Box clip = clip_box(s);
    const CoverageWriter writer(s, color);
    const std::vector<std::uint8_t>* mask = r <= MASK_RADIUS_LIMIT ? &corner_mask(r, w) : nullptr;
    // Each corner square, with the direction in which its columns and rows run inward.
    struct Corner {
        Box square;
        bool right;
        bool bottom;
    };
    const Corner corners[] = {
        {{b.x0, b.y0, b.x0 + r, b.y0 + r}, false, false},
        {{b.x1 - r, b.y0, b.x1, b.y0 + r}, true, false},
        {{b.x0, b.y1 - r, b.x0 + r, b.y1}, false, true},
        {{b.x1 - r, b.y1 - r, b.x1, b.y1}, true, true},
    };
    const std::optional<ByteChannels> channels = byte_channels_of(*s->format);
    if (mask != nullptr && channels) {
        // The common case, a table and a 32-bit surface, walks each row by pointer.
        const Uint32 solid = SDL_MapRGB(s->format, color.r, color.g, color.b);
        for (const Corner& corner : corners) {
            const Box c = intersect(corner.square, clip);
            for (i64 y = c.y0; y < c.y1; ++y) {
                const i64 j = corner.bottom ? b.y1 - 1 - y : y - b.y0;
                const std::uint8_t* coverage = mask->data() + j * r;
                std::uint8_t* p = pixel_address(s, c.x0, y);
                for (i64 x = c.x0; x < c.x1; ++x, p += 4) {
                    const std::uint8_t a = coverage[corner.right ? b.x1 - 1 - x : x - b.x0];
                    if (a == 0) {
                        continue;
                    }
                    Uint32 v = solid;
                    if (a != 255) {
                        std::memcpy(&v, p, sizeof v);
                        v = blend_bytes(v, *channels, ColorA{color.r, color.g, color.b, a});
                    }
                    std::memcpy(p, &v, sizeof v);
                }
            }
        }
        return;
    }
    for (const Corner& corner : corners) {
        const Box c = intersect(corner.square, clip);
        for (i64 y = c.y0; y < c.y1; ++y) {
            const i64 j = corner.bottom ? b.y1 - 1 - y : y - b.y0;
            for (i64 x = c.x0; x < c.x1; ++x) {
                const i64 i = corner.right ? b.x1 - 1 - x : x - b.x0;
                if (mask != nullptr) {
                    writer.put_alpha(x, y, (*mask)[static_cast<std::size_t>(j * r + i)]);
                } else {
                    writer.put_alpha(x, y, to_alpha(corner_amount(r, w, i, j)));
                }
            }
        }
    }
}

bool usable(const SDL_Surface* s) {
    return s != nullptr && s->format != nullptr;
}

}  // namespace

int fitted_radius(Rect rect, int radius) {
    return static_cast<int>(fitted_radius_of(box_of(rect), radius));
}

void fill_rounded_rect(SDL_Surface* surface, Rect rect, Color color, int radius) {
    if (const WindowFit* fit = paint_fit(surface)) {
        rect = to_window(*fit, rect);
        radius = to_window_length(*fit, radius);
    }
    const Box b = box_of(rect);
    if (!usable(surface) || b.empty()) {
        return;
    }
    const i64 r = fitted_radius_of(b, radius);
    const Uint32 solid = SDL_MapRGB(surface->format, color.r, color.g, color.b);
    // The full-width middle, then the two bands between the top and bottom corners.
    fill_box(surface, {b.x0, b.y0 + r, b.x1, b.y1 - r}, solid);
    if (r > 0) {
        fill_box(surface, {b.x0 + r, b.y0, b.x1 - r, b.y0 + r}, solid);
        fill_box(surface, {b.x0 + r, b.y1 - r, b.x1 - r, b.y1}, solid);
    }
    paint_corners(surface, b, r, color);
}

void outline_rounded_rect(SDL_Surface* surface, Rect rect, Color color, int radius, int width) {
    if (const WindowFit* fit = paint_fit(surface)) {
        rect = to_window(*fit, rect);
        radius = to_window_length(*fit, radius);
        width = to_window_length(*fit, width);
    }
    const Box b = box_of(rect);
    if (!usable(surface) || b.empty() || width <= 0) {
        return;
    }
    const i64 r = fitted_radius_of(b, radius);
    const i64 w = width;
    // The band is the shape minus the shape inset by its width, whose radius is r - w. That
    // radius always fits the inset box, since r is at most half the shorter side.
    const Uint32 solid = SDL_MapRGB(surface->format, color.r, color.g, color.b);
    // Outside the corner squares the inset shape is a plain rectangle, so the band there is four
    // straight strips. Where the band is wider than the radius the strips overlap, which is
    // harmless for an opaque colour.
    fill_box(surface, {b.x0 + r, b.y0, b.x1 - r, std::min(b.y0 + w, b.y1)}, solid);
    fill_box(surface, {b.x0 + r, std::max(b.y1 - w, b.y0), b.x1 - r, b.y1}, solid);
    fill_box(surface, {b.x0, b.y0 + r, std::min(b.x0 + w, b.x1), b.y1 - r}, solid);
    fill_box(surface, {std::max(b.x1 - w, b.x0), b.y0 + r, b.x1, b.y1 - r}, solid);
    paint_corners(surface, b, r, color, w);
}

Rect full_rows(Rect rect, int radius) {
    const int r = fitted_radius(rect, radius);
    return {rect.x, rect.y + r, rect.w, rect.h - 2 * r};
}

void fill_around(SDL_Surface* surface, Color color, std::span<const Rect> holes) {
    if (!usable(surface)) {
        return;
    }
    const Uint32 solid = SDL_MapRGB(surface->format, color.r, color.g, color.b);
    const Box clip = clip_box(surface);
    const WindowFit* fit = paint_fit(surface);
    std::vector<Box> cut;
    std::vector<i64> rows{clip.y0, clip.y1};
    for (const Rect& hole : holes) {
        // A shape drawn at the window's scale rounds its radius on its own, so its full rows may
        // begin a pixel later than the hole's scaled edge: the hole is kept that much smaller.
        const Rect in_window = fit != nullptr ? to_window(*fit, hole).inflate(-4, -4) : hole;
        const Box b = intersect(box_of(in_window), clip);
        if (!b.empty()) {
            cut.push_back(b);
            rows.push_back(b.y0);
            rows.push_back(b.y1);
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::sort(cut.begin(), cut.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    // Between two successive hole edges every hole either spans the whole band or misses it, so
    // each band is filled in the gaps between the holes that span it.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const i64 top = rows[i];
        const i64 bottom = rows[i + 1];
        i64 x = clip.x0;
        for (const Box& b : cut) {
            if (b.y0 <= top && b.y1 >= bottom) {
                fill_box(surface, {x, top, b.x0, bottom}, solid);
                x = std::max(x, b.x1);
            }
        }
        fill_box(surface, {x, top, clip.x1, bottom}, solid);
    }
}

void blend_rect(SDL_Surface* surface, Rect rect, ColorA color) {
    if (!usable(surface) || color.a == 0) {
        return;
    }
    if (const WindowFit* fit = paint_fit(surface)) {
        rect = to_window(*fit, rect);
    }
    if (color.a == 255) {
        fill_box(surface, box_of(rect), SDL_MapRGB(surface->format, color.r, color.g, color.b));
        return;
    }
    const Box c = intersect(box_of(rect), clip_box(surface));
    if (c.empty()) {
        return;
    }
    SurfaceLock lock(surface);
    if (!lock.ok()) {
        return;
    }
    const std::optional<ByteChannels> channels = byte_channels_of(*surface->format);
    if (!channels) {
        for (i64 y = c.y0; y < c.y1; ++y) {
            for (i64 x = c.x0; x < c.x1; ++x) {
                blend_pixel(surface, x, y, color);
            }
        }
        return;
    }
    // The overlays cover the whole screen, so the usual formats get a loop over whole 32-bit
    // words. With one colour and one opacity each channel's result depends only on the old
    // value, so three small tables replace all arithmetic per pixel.
    const ByteChannels layout = *channels;
    std::array<Uint32, 256> red{};
    std::array<Uint32, 256> green{};
    std::array<Uint32, 256> blue{};
    std::array<Uint32, 256> opacity{};
    for (unsigned v = 0; v < 256; ++v) {
        const auto old = static_cast<std::uint8_t>(v);
        red[v] = Uint32{mix(color.r, old, color.a)} << layout.r_shift;
        green[v] = Uint32{mix(color.g, old, color.a)} << layout.g_shift;
        blue[v] = Uint32{mix(color.b, old, color.a)} << layout.b_shift;
        opacity[v] = layout.has_alpha
                         ? (color.a + (v * (255U - color.a) + 127U) / 255U) << layout.a_shift
                         : 0U;
    }
    for (i64 y = c.y0; y < c.y1; ++y) {
        std::uint8_t* p = pixel_address(surface, c.x0, y);
        for (i64 x = c.x0; x < c.x1; ++x, p += 4) {
            Uint32 v = 0;
            std::memcpy(&v, p, sizeof v);
            const Uint32 out =
                red[(v >> layout.r_shift) & 0xFFU] | green[(v >> layout.g_shift) & 0xFFU] |
                blue[(v >> layout.b_shift) & 0xFFU] | opacity[(v >> layout.a_shift) & 0xFFU];
            std::memcpy(p, &out, sizeof out);
        }
    }
}

void blit_image(SDL_Surface* screen, SDL_Surface* image, Point top_left) {
    if (!usable(screen) || image == nullptr) {
        return;
    }
    // SDL_BlitSurface writes the clipped rectangle back into its argument, so it gets a copy.
    SDL_Rect dest{top_left.x, top_left.y, image->w, image->h};
    SDL_BlitSurface(image, nullptr, screen, &dest);
}

}  // namespace salim
