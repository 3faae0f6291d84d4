// Drawing one picture into a straight RGBA image.
#pragma once

#include "platform/art/picture_table.h"
#include "platform/art/rgba_image.h"

namespace art {

// The picture on a transparent surface of its size; an invalid image when cairo fails.
RgbaImage render(const Picture& picture);

} // namespace art
