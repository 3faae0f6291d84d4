// Letters as outlines: the glyphs of a text read with FreeType straight from a font file, added
// to cairo's current path, so a picture can outline, shade and clip its lettering like any other
// shape. The face is opened and closed within the call: nothing is kept between pictures and
// nothing goes through fontconfig, whose process-wide caches stay behind at exit.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <string_view>

namespace art {

// The bold face of the DejaVu family (Debian's fonts-dejavu-core), as the window's text uses.
inline constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Adds the outlines of `text` (ASCII) to the current path in the font's own units with y up: the
// pen starts at the origin on the baseline and moves right by each glyph's advance (and the
// font's kerning). False, with nothing added, when the font cannot be read.
bool append_glyph_outlines(cairo_t* cr, const std::filesystem::path& font_file,
                           std::string_view text);

} // namespace art
