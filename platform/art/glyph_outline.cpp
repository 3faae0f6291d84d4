// Reading glyph outlines with FreeType.
#include "platform/art/glyph_outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace art {
namespace {

// Where the decomposition stands: the path, the pen's offset and the last point (a quadratic
// segment becomes a cubic one from it).
struct Pen {
    cairo_t* cr;
    double offset_x = 0.0;
    double x = 0.0;
    double y = 0.0;
};

Pen& pen_of(void* user) {
    return *static_cast<Pen*>(user);
}

int move_to(const FT_Vector* to, void* user) {
    Pen& pen = pen_of(user);
    // Ends the previous contour before a new one starts. For the first contour there is no current
    // point and cairo ignores the call.
    cairo_close_path(pen.cr);
    pen.x = pen.offset_x + to->x;
    pen.y = to->y;
    cairo_move_to(pen.cr, pen.x, pen.y);
    return 0;
}

int line_to(const FT_Vector* to, void* user) {
    Pen& pen = pen_of(user);
    pen.x = pen.offset_x + to->x;
    pen.y = to->y;
    cairo_line_to(pen.cr, pen.x, pen.y);
    return 0;
}

int conic_to(const FT_Vector* control, const FT_Vector* to, void* user) {
    Pen& pen = pen_of(user);
    const double cx = pen.offset_x + control->x, cy = control->y;
    const double x = pen.offset_x + to->x, y = to->y;
    // A cubic matches a quadratic curve when its controls lie two thirds of the way from either
    // end to the quadratic control. With x running from 0 to 60 and the control at 30, they fall
    // at 20 and 40. The pen must still hold the old point here, so it moves afterwards.
    cairo_curve_to(pen.cr, pen.x + (cx - pen.x) * 2 / 3, pen.y + (cy - pen.y) * 2 / 3,
                   x + (cx - x) * 2 / 3, y + (cy - y) * 2 / 3, x, y);
    pen.x = x;
    pen.y = y;
    return 0;
}

int cubic_to(const FT_Vector* a, const FT_Vector* b, const FT_Vector* to, void* user) {
    Pen& pen = pen_of(user);
    pen.x = pen.offset_x + to->x;
    pen.y = to->y;
    cairo_curve_to(pen.cr, pen.offset_x + a->x, a->y, pen.offset_x + b->x, b->y, pen.x, pen.y);
    return 0;
}

} // namespace

bool append_glyph_outlines(cairo_t* cr, const std::filesystem::path& font_file,
                           std::string_view text) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, font_file.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        return false;
    }
    const FT_Outline_Funcs funcs{move_to, line_to, conic_to, cubic_to, 0, 0};
    Pen pen{cr};
    FT_UInt previous = 0;
    for (const char c : text) {
        // One byte is one character. The cast keeps a byte above 127 from becoming a negative
        // code.
        const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
        // Glyph index 0 means no glyph, which also covers the first letter, so no kerning is asked
        // for there.
        if (previous != 0 && FT_HAS_KERNING(face)) {
            FT_Vector kerning{};
            FT_Get_Kerning(face, previous, glyph, FT_KERNING_UNSCALED, &kerning);
            pen.offset_x += static_cast<double>(kerning.x);
        }
        // Unscaled loading keeps the outline and advance in font units, matching the unscaled
        // kerning. A glyph that fails to load adds neither outline nor advance.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            FT_Outline_Decompose(&face->glyph->outline, &funcs, &pen);
            // FreeType announces only the start of a contour, so the last one is closed here.
            cairo_close_path(cr);
            pen.offset_x += static_cast<double>(face->glyph->advance.x);
        }
        previous = glyph;
    }
    // The face goes first, because closing the library destroys any face still open in it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return true;
}

} // namespace art
