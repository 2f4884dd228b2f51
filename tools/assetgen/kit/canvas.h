#pragma once
// A picture being drawn: a cairo ARGB surface (premultiplied, like loom::Image) with its
// context. One pixel is one design unit, so a picture is drawn at the size it shows on the
// 960 x 640 design area. Cairo's y axis points down inside a picture.

#include <cairo.h>

#include <string_view>

#include "core/output.h"

namespace assetgen {

class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Encodes the picture as PNG into out at relPath. Throws if cairo reports an error.
    void save(Output& out, std::string_view relPath) const;

  private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// Saves and restores the cairo state around a scope.
class Saved {
  public:
    explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~Saved() { cairo_restore(cr_); }
    Saved(const Saved&) = delete;
    Saved& operator=(const Saved&) = delete;

  private:
    cairo_t* cr_;
};

}  // namespace assetgen
