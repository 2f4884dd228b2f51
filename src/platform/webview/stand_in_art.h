#pragma once
// Drawing for the desktop's stand-ins (the embedded web page, the host's ad placeholders and
// notices), which have no picture files and no font library: a picture made in memory with
// soft-edged shapes and lettering in a built-in rounded dot font (5 x 7 dots, capitals and
// small letters, digits and the signs web addresses use; a character it lacks is a box).
//
//   StandInPicture pic(400, 120);
//   pic.roundRect({10, 10, 380, 100}, 20, kWhite);
//   pic.text("Saved!", {40, 40}, 6, kInk);
//   ImageRef image = pic.finish();
//
// Coordinates are picture pixels with the origin at the top left (as Image stores them).
// Colours are straight (not premultiplied) RGBA in 0..1; the result is premultiplied.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/draw_list.h"
#include "platform/base/geometry.h"
#include "platform/base/image.h"

namespace loom {

class StandInPicture {
  public:
    StandInPicture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void roundRect(const Rect& r, float radius, Color4 colour);
    void circle(Point centre, float radius, Color4 colour);
    // A stroke of WIDTH from A to B with round ends.
    void line(Point a, Point b, float width, Color4 colour);
    // Text with its top left at AT, each dot DOT pixels; letters stand one dot apart and
    // descenders reach two dots under the line. Returns the width drawn.
    float text(std::string_view text, Point at, float dot, Color4 colour);

    // How wide and high TEXT is at DOT pixels a dot (the height counts the descenders).
    static float textWidth(std::string_view text, float dot);
    static float textHeight(float dot);

    // The picture; the canvas is empty afterwards.
    ImageRef finish();

  private:
    // Coverage 0..1 of one shape, accumulated by the union (max) of its parts.
    struct Mask {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the box it covers
        std::vector<float> cover;
    };
    Mask maskFor(float minX, float minY, float maxX, float maxY) const;
    void capsule(Mask& m, Point a, Point b, float radius) const;
    void paintMask(const Mask& m, Color4 colour);

    int width_, height_;
    std::vector<std::uint8_t> pixels_;  // premultiplied RGBA8
};

}  // namespace loom
