// assetgen_sheet OUT.png COLUMNS CELL [--crop X Y W H] PICTURE[=LABEL]...: a contact sheet of
// pictures on a checker board, each scaled to fit its cell, for looking at many pictures at
// once. --crop takes the same part of every picture (X, Y from its top left); a LABEL is
// written under its picture.

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One picture to show; an empty label means that nothing is written under it.
struct Entry {
    std::string path, label;
};

// Centres the text on the cell by its advance width, with y as the baseline. The pale strip, from
// 14 above the baseline to 5 below, goes down first so that the text stays readable over the
// picture.
void label(cairo_t* cr, const std::string& text, double x, double y, double width) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    const double tx = x + (width - e.x_advance) / 2;
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_rectangle(cr, tx - 4, y - 14, e.x_advance + 8, 19);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.29, 0.17, 0.23);
    cairo_move_to(cr, tx, y);
    cairo_show_text(cr, text.c_str());
}

}  // namespace

// Returns 2 for too few arguments and 1 if the sheet can't be written. A picture that can't be
// read is only reported and doesn't change the result.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: assetgen_sheet OUT.png COLUMNS CELL [--crop X Y W H] "
                     "PICTURE[=LABEL]...\n");
        return 2;
    }
    // atoi gives 0 for text that is no number; the lower limits keep the division by cols valid
    // and leave a cell larger than its margin.
    const int cols = std::max(1, std::atoi(argv[2])), cell = std::max(16, std::atoi(argv[3]));
    int first = 4;
    bool crop = false;
    double cx = 0, cy = 0, cw = 0, ch = 0;
    // Crop mode needs its four numbers and at least one picture after them, hence more than 9
    // arguments. The pictures then start at 9 instead of 4.
    if (argc > 9 && std::strcmp(argv[4], "--crop") == 0) {
        crop = true;
        cx = std::atof(argv[5]);
        cy = std::atof(argv[6]);
        // Both sizes are divided by later, so they are kept at 1 or more.
        cw = std::max(1.0, std::atof(argv[7]));
        ch = std::max(1.0, std::atof(argv[8]));
        first = 9;
    }
    std::vector<Entry> entries;
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        // The last '=' splits, so "a=b.png=Cat" gives the path "a=b.png" and the label "Cat". A
        // path that itself holds '=' needs a closing '=' when it has no label.
        const auto eq = a.rfind('=');
        if (eq == std::string::npos)
            entries.push_back({a, ""});
        else
            entries.push_back({a.substr(0, eq), a.substr(eq + 1)});
    }
    // Rounds up: 7 pictures in 3 columns take (7 + 2) / 3 = 3 rows.
    const int n = static_cast<int>(entries.size()), rows = (n + cols - 1) / cols;
    // Cells keep the crop's shape (square without one).
    const int cellH = crop ? std::max(16, static_cast<int>(cell * ch / cw)) : cell;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cell, rows * cellH);
    cairo_t* cr = cairo_create(sheet);
    // Squares of 16 alternate between two greys and show through the transparent parts of the
    // pictures.
    for (int y = 0; y < rows * cellH; y += 16)
        for (int x = 0; x < cols * cell; x += 16) {
            const double v = ((x + y) / 16) % 2 ? 0.82 : 0.92;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, x, y, 16, 16);
            cairo_fill(cr);
        }
    for (int i = 0; i < n; ++i) {
        // Cairo returns a surface even on failure, so it is destroyed on that path too. The cell
        // stays empty and later pictures keep their places.
        cairo_surface_t* pic = cairo_image_surface_create_from_png(entries[i].path.c_str());
        if (cairo_surface_status(pic) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot read %s\n", entries[i].path.c_str());
            cairo_surface_destroy(pic);
            continue;
        }
        const double w = crop ? cw : cairo_image_surface_get_width(pic),
                     h = crop ? ch : cairo_image_surface_get_height(pic);
        // Shrinks but never enlarges, leaving 2 pixels on each side: 600 x 500 in a cell of 200
        // gets 196 / 600, about 0.33.
        const double s = std::min(1.0, std::min((cell - 4.0) / w, (cellH - 4.0) / h));
        const double x0 = (i % cols) * cell, y0 = (i / cols) * cellH;
        cairo_save(cr);
        cairo_rectangle(cr, x0, y0, cell, cellH);
        cairo_clip(cr);
        cairo_translate(cr, x0 + (cell - w * s) / 2, y0 + (cellH - h * s) / 2);
        cairo_scale(cr, s, s);
        // Shifts the picture so that the crop's corner falls on the origin; the w x h rectangle
        // then cuts off the rest. Without a crop the shift is 0.
        cairo_set_source_surface(cr, pic, -cx, -cy);
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_surface_destroy(pic);
        // Comes after the restore, so the text is neither scaled nor shifted with the picture.
        if (!entries[i].label.empty()) label(cr, entries[i].label, x0, y0 + cellH - 8, cell);
    }
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(sheet, argv[1]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok ? 0 : 1;
}
