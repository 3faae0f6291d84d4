// Straight RGBA images and their conversions.
#include "platform/art/rgba_image.h"

#include <cairo.h>

namespace art {

// Converts between cairo's premultiplied ARGB32 words and straight RGBA bytes. from_cairo_surface
// divides the colours by alpha, to_cairo_surface multiplies them again, and to_argb32 only repacks
// the bytes. Pixels are taken apart and built with shifts on whole 32-bit words, so the code holds
// for either byte order.
bool RgbaImage::valid() const {
    return width > 0 && height > 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

// x and y must lie inside the image, as nothing here checks them. In an image 10 wide, pixel (2,
// 1) reads byte (1 * 10 + 2) * 4 + 3 = 51.
std::uint8_t RgbaImage::alpha(int x, int y) const {
    return pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) *
                      4 +
                  3];
}

RgbaImage from_cairo_surface(cairo_surface_t* surface) {
    RgbaImage image;
    // Finishes pending drawing, so that the memory read below is up to date.
    cairo_surface_flush(surface);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        return image;
    }
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image.pixels.resize(static_cast<std::size_t>(image.width) *
                        static_cast<std::size_t>(image.height) * 4);
    std::uint8_t* out = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        // The stride counts bytes and may exceed width * 4, so the row is found on the byte
        // pointer before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t argb = row[x];
            const std::uint32_t a = argb >> 24;
            std::uint32_t r = (argb >> 16) & 0xFFu;
            std::uint32_t g = (argb >> 8) & 0xFFu;
            std::uint32_t b = argb & 0xFFu;
            // Zero alpha would divide by zero, and full alpha needs no change. With a = 128, a
            // stored 64 becomes (64 * 255 + 64) / 128 = 128.
            if (a != 0 && a != 255) {
                // Undo the premultiplication, rounding to nearest.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            *out++ = static_cast<std::uint8_t>(r);
            *out++ = static_cast<std::uint8_t>(g);
            *out++ = static_cast<std::uint8_t>(b);
            *out++ = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

cairo_surface_t* to_cairo_surface(const RgbaImage& image) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    // The surface is returned on failure too, so the caller has one to destroy either way.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS || !image.valid()) {
        return surface;
    }
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const std::uint8_t* in = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x, in += 4) {
            const std::uint32_t a = in[3];
            // Adding 127 rounds to nearest: 128 at alpha 128 gives (16384 + 127) / 255 = 64.
            const auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre(in[0]) << 16) | (pre(in[1]) << 8) | pre(in[2]);
        }
    }
    // Cairo must be told that its pixels were changed directly.
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::vector<std::uint32_t> to_argb32(const RgbaImage& image) {
    std::vector<std::uint32_t> out(image.pixels.size() / 4);
    const std::uint8_t* in = image.pixels.data();
    for (std::uint32_t& pixel : out) {
        pixel = (static_cast<std::uint32_t>(in[3]) << 24) |
                (static_cast<std::uint32_t>(in[0]) << 16) |
                (static_cast<std::uint32_t>(in[1]) << 8) | in[2];
        in += 4;
    }
    return out;
}

} // namespace art
