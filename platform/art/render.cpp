// Rendering a picture with cairo.
#include "platform/art/render.h"

#include <cairo.h>

namespace art {

// Lets the picture draw itself on a fresh cairo surface, then copies the result out as straight
// RGBA.
RgbaImage render(const Picture& picture) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    RgbaImage image;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = cairo_create(surface);
        picture.draw(cr);
        // Cairo contexts keep their first error, so one check after drawing covers all the calls
        // made on it.
        if (cairo_status(cr) == CAIRO_STATUS_SUCCESS) {
            image = from_cairo_surface(surface);
        }
        cairo_destroy(cr);
    }
    cairo_surface_destroy(surface);
    return image;
}

} // namespace art
