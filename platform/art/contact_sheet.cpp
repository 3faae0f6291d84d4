// The contact sheet.
#include "platform/art/contact_sheet.h"

#include "platform/art/paint.h"

#include <cairo.h>

#include <algorithm>

namespace art {
namespace {

// Lays named pictures out row by row, at most eight to a row, and writes the sheet as one PNG. A
// picture is shrunk when needed, centred in its box and labelled below; an invalid image leaves
// its box empty but keeps its label. Cairo remembers a failed surface, so the status of the final
// write also reports a sheet that could not be created.
constexpr int kCell = 200; // a picture's box on the sheet
constexpr int kLabel = 22; // the name under it

} // namespace

bool write_contact_sheet(const std::vector<std::pair<std::string, RgbaImage>>& pictures,
                         const std::filesystem::path& file, std::string& error, int cell) {
    const int kCell = std::clamp(cell, 64, 1024);
    const int count = static_cast<int>(pictures.size());
    const int kColumns = std::clamp(count, 1, 8);
    // Rounds up: nine pictures in eight columns give (9 + 7) / 8 = 2 rows. With no pictures the
    // maximum keeps one blank row, so the surface has a size.
    const int rows = std::max(1, (count + kColumns - 1) / kColumns);
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * kCell, rows * (kCell + kLabel));
    cairo_t* cr = cairo_create(sheet);
    set_color(cr, hex(0xCFE8B4));
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    for (int i = 0; i < count; ++i) {
        const auto& [name, image] = pictures[i];
        const double x = (i % kColumns) * kCell, y = (i / kColumns) * (kCell + kLabel);
        cairo_new_path(cr);
        rounded_rect(cr, x + 4, y + 4, kCell - 8, kCell + kLabel - 8, 10);
        set_color(cr, (i / kColumns + i % kColumns) % 2 == 0 ? hex(0xE4F2D6) : hex(0xD9ECC6));
        cairo_fill(cr);
        if (image.valid()) {
            cairo_surface_t* picture = to_cairo_surface(image);
            // Leaves 8 pixels on either side and never enlarges. In a 200-pixel box a 256-pixel
            // picture gets 184 / 256 = 0.71875, while a 100-pixel one stays at 1.
            const double scale =
                std::min(1.0, (kCell - 16.0) / std::max(image.width, image.height));
            cairo_save(cr);
            cairo_translate(cr, x + (kCell - image.width * scale) / 2,
                            y + (kCell - image.height * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, picture, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(picture);
        }
        cairo_text_extents_t extents;
        cairo_text_extents(cr, name.c_str(), &extents);
        cairo_move_to(cr, x + (kCell - extents.x_advance) / 2, y + kCell + kLabel / 2.0);
        set_color(cr, hex(0x3A4A2A));
        cairo_show_text(cr, name.c_str());
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, file.string().c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = file.generic_string() + ": cannot be written: " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

} // namespace art
