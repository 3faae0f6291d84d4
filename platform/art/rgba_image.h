// The images the art code hands out: straight (not premultiplied) RGBA, four bytes a pixel, rows
// from the top. Cairo draws premultiplied ARGB32; the conversion happens once, here.
#pragma once

#include <cstdint>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace art {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // red, green, blue, alpha

    // Both sides above 0 and exactly width × height × 4 bytes.
    bool valid() const;
    // The alpha of pixel (x, y).
    std::uint8_t alpha(int x, int y) const;
};

// The straight RGBA copy of a cairo image surface in the ARGB32 format.
RgbaImage from_cairo_surface(cairo_surface_t* surface);

// A new cairo ARGB32 surface holding the image (premultiplied again); the caller destroys it.
cairo_surface_t* to_cairo_surface(const RgbaImage& image);

// 32-bit 0xAARRGGBB values in the machine's byte order with straight alpha, the layout
// SDL_PIXELFORMAT_ARGB8888 textures take.
std::vector<std::uint32_t> to_argb32(const RgbaImage& image);

} // namespace art
