/*
 * Measures and draws text with one shared bold font face. The face is created on first use, under
 * a once flag so that threads can't race, and lives until releaseFonts(). Both text functions set
 * the font inside a saved state, so the caller's font settings survive.
 */
#include "kit/text.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <string>

#include "kit/canvas.h"

namespace assetgen {
namespace {
// Fontconfig's first look-up is not safe to race; do it once.
cairo_font_face_t* face = nullptr;

// The flag never resets, so after releaseFonts() this returns null.
cairo_font_face_t* boldFace() {
    static std::once_flag once;
    std::call_once(once, [] {
        face = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                          CAIRO_FONT_WEIGHT_BOLD);
    });
    return face;
}
}  // namespace

// Goes from user to used: our face first, then cairo's caches, then fontconfig, which those caches
// rely on.
void releaseFonts() {
    if (face) cairo_font_face_destroy(face);
    face = nullptr;
    cairo_debug_reset_static_data();
    FcFini();
}

double textAdvance(cairo_t* cr, std::string_view textView, double size) {
    // Cairo wants a zero-terminated string, which a string_view doesn't promise.
    const std::string text(textView);
    Saved saved(cr);
    cairo_set_font_face(cr, boldFace());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext.x_advance;
}

void drawText(cairo_t* cr, std::string_view textView, double cx, double cy,
              const TextStyle& style) {
    const std::string text(textView);
    Saved saved(cr);
    cairo_set_font_face(cr, boldFace());
    double size = style.size;
    cairo_text_extents_t ext;
    for (;;) {
        cairo_set_font_size(cr, size);
        cairo_text_extents(cr, text.c_str(), &ext);
        // Each step takes off 5%: 32, 30.4, 28.88. It stops below 8 even if the text is still too
        // wide.
        if (style.maxWidth <= 0 || ext.width <= style.maxWidth || size < 8) break;
        size *= 0.95;
    }
    // Centres the inked box, not the pen position: with cx = 200, width 100 and bearing 4, the pen
    // starts at 146 and the ink covers 150 to 250.
    const double x = cx - ext.width / 2 - ext.x_bearing;
    const double y = cy - ext.height / 2 - ext.y_bearing;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    if (style.outlineWidth > 0) {
        const Rgba o = style.outline;
        cairo_set_source_rgba(cr, o.r, o.g, o.b, o.a);
        cairo_set_line_width(cr, style.outlineWidth);
        // Stroked before the fill, which then covers the inner half: an outline of 6 shows 3 units
        // around the letters.
        cairo_stroke_preserve(cr);
    }
    const Rgba f = style.fill;
    cairo_set_source_rgba(cr, f.r, f.g, f.b, f.a);
    cairo_fill(cr);
}

}  // namespace assetgen
