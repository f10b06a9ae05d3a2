#pragma once

// What a node's draw() gets: a software canvas in design units.
//
// Coordinates. Everything a widget passes is in world design units (y up, origin at the
// bottom-left of the design area), i.e. its own points already mapped by nodeToWorld.
// Quad::of(nodeToWorld, localRect) does that mapping for a rectangle of the node's own space.
// Pictures are addressed in pixels from their top-left corner (PixelRect); a picture's size in
// design units is pixels / contentScale().
//
// Colour. `tint` multiplies the picture's colour (white leaves it alone); `opacity` (0..255)
// multiplies its alpha. Widgets pass getColor() and getDisplayedOpacity().
//
//   drawTexture(texture, source, quad, tint, opacity, flipX, flipY)
//       The source rectangle of the texture stretched over the quad: the rectangle's top-left
//       pixel lands on quad.tl, its bottom-right on quad.br. Flips mirror the picture inside
//       the quad. A source that does not fit the texture is clamped to it. Pictures map
//       affinely (bl, br and tl fix the map), which is exact for every Quad::of; sampling is
//       bilinear within the source rectangle, so neighbours on a sheet never bleed in.
//   drawTextureMasked(texture, source, quad, mask, tint, opacity)
//       The same picture, but only where it lies inside the polygon `mask` (world units).
//       For partial fills such as radial progress.
//   drawAlphaMask(alpha, width, height, quad, colour, opacity)
//       A one-byte-per-pixel coverage bitmap (rows top to bottom) stretched over the quad and
//       painted in one colour. Glyphs of TrueType text.
//   fillQuad(quad, colour, opacity)
//   fillPolygon(points, colour, opacity)
//       A solid colour over a quad or any simple polygon (even-odd rule), world units.
//   drawTextLine(font, line, nodeToWorld, lineTopLeft, unitsPerFontPixel, colour, opacity)
//       One line of UTF-8 text (no '\n') in a TrueType or bitmap font, pen advancing and
//       kerning exactly as Font::lineWidth measures. lineTopLeft is the top-left corner of the
//       line box in the node's own space; the box is font.lineHeight() * unitsPerFontPixel high
//       and font.lineWidth(line) * unitsPerFontPixel wide. Font metrics are pixels, so a font
//       made at size * contentScale() pixels is drawn with unitsPerFontPixel = 1 / contentScale().
//       TrueType glyphs are painted in `colour`; bitmap-font glyphs are the page picture tinted
//       by `colour`.
//   pushClip(quad) / popClip()
//       Clipping is a stack: each push intersects the current clip with the quad's axis-aligned
//       bounding box (world units). Every push is paired with a pop; popping an empty stack is
//       refused with an error. Containers push in visit() around Node::visit. A stencil of any
//       shape (or alpha threshold) clips to its bounding box: no per-pixel stencil.
//   contentScale()   picture pixels per design unit (the director's content scale factor).
//   outputScale()    image pixels per design unit of the canvas.
//
// Drawing order is the order of calls; each call blends over what is there (source-over).
// A pixel belongs to a shape when its centre does (edges are not anti-aliased), so shapes that
// share an edge neither overlap nor leave a gap.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/services/pixel_rect.hpp"

namespace engine {

class Font;
class Texture;
struct Image;

namespace raster {
struct SampleScratch;
}

// Four corners in world design units, named as the picture sits before any rotation.
struct Quad {
    Vec2 bl, br, tr, tl;

    // The node-space rectangle mapped into the world.
    static Quad of(const Transform& nodeToWorld, const Rect& localRect);
    // The node's whole content rectangle, (0,0) to its content size.
    static Quad of(const Transform& nodeToWorld, const Size& contentSize);
    // The axis-aligned rectangle itself.
    static Quad of(const Rect& worldRect);
    bool operator==(const Quad&) const = default;
};

class RenderContext {
public:
    // Paints into `target`, whose bottom-left pixel corner is design point (0,0), at
    // `outputScale` image pixels per design unit. The image keeps its size and content.
    RenderContext(Image& target, float outputScale, float contentScale);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    float contentScale() const { return contentScale_; }
    float outputScale() const { return outputScale_; }

    void drawTexture(const Texture& texture, const PixelRect& source, const Quad& quad, Color3B tint,
                     std::uint8_t opacity, bool flipX = false, bool flipY = false);
    void drawTextureMasked(const Texture& texture, const PixelRect& source, const Quad& quad,
                           std::span<const Vec2> mask, Color3B tint, std::uint8_t opacity);
    void drawAlphaMask(const std::uint8_t* alpha, int width, int height, const Quad& quad, Color3B colour,
                       std::uint8_t opacity);
    void fillQuad(const Quad& quad, Color3B colour, std::uint8_t opacity);
    void fillPolygon(std::span<const Vec2> points, Color3B colour, std::uint8_t opacity);
    void drawTextLine(const Font& font, std::string_view line, const Transform& nodeToWorld, const Vec2& lineTopLeft,
                      float unitsPerFontPixel, Color3B colour, std::uint8_t opacity);

    void pushClip(const Quad& quad);
    void popClip();
    std::size_t clipDepth() const { return clips_.size(); }

    // Image pixels, half-open, rows counted from the top.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        bool operator==(const PixelBox&) const = default;
    };

private:
    PixelBox currentClip() const;
    Vec2 toImage(const Vec2& world) const;

    Image& target_;
    float outputScale_;
    float contentScale_;
    std::vector<PixelBox> clips_;
    std::unique_ptr<raster::SampleScratch> scratch_;
};

}  // namespace engine
