#pragma once

#include <cstdint>
#include <string_view>

#include "engine/services/image.hpp"
#include "engine/services/ttf_font.hpp"

namespace assets {

// Blends the text's glyph coverage onto the image in the colour given (0xRRGGBBAA), pen
// starting at x on the baseline y. Pixels outside the image are skipped.
void drawText(engine::Image& image, const engine::TtfFont& font, std::string_view text, int x, int baselineY,
              std::uint32_t rgba);

// A box in a colour of its own (the same label always gets the same colour) with a darker
// border and the label in its top-left corner, in type of at most `nameSize` pixels.
engine::Image paintLabelledBox(int width, int height, std::string_view label, const engine::TtfFont& font,
                               float nameSize);

}  // namespace assets
