// assetgen_sheet OUT.png COLUMNS CELL PICTURE...: a contact sheet of pictures on a checker
// board, each scaled to fit its cell, for looking at many pictures at once.

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: assetgen_sheet OUT.png COLUMNS CELL PICTURE...\n");
        return 2;
    }
    const int cols = std::max(1, std::atoi(argv[2])), cell = std::max(16, std::atoi(argv[3]));
    const int n = argc - 4, rows = (n + cols - 1) / cols;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, rows * cell);
    cairo_t* cr = cairo_create(sheet);
    for (int y = 0; y < rows * cell; y += 16)
        for (int x = 0; x < cols * cell; x += 16) {
            const double v = ((x + y) / 16) % 2 ? 0.82 : 0.92;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
    for (int i = 0; i < n; ++i) {
        cairo_surface_t* pic = cairo_image_surface_create_from_png(argv[4 + i]);
        if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot read %s\n", argv[4 + i]);
            cairo_surface_destroy(pic);
            continue;
        }
        const int w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
        const double s = std::min(1.0, (cell - 4.0) / std::max(w, h));
        cairo_save(cr);
        cairo_translate(cr, (i % cols) * cell + (cell - w * s) / 2,
                        (i / cols) * cell + (cell - h * s) / 2);
        cairo_scale(cr, s, s);
        cairo_set_source_surface(cr, pic, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(pic);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, argv[1]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok ? 0 : 1;
}
