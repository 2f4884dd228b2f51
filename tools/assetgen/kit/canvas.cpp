/*
 * Ties a cairo surface and its context to one object's lifetime and encodes the finished picture
 * as PNG. Drawing errors stay recorded in the context, so they surface in save(), as an exception
 * that names the file.
 */
#include "kit/canvas.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

// The context is created from surface_, so surface_ must stay declared before cr_ in the class.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

namespace {
// Cairo may hand over the PNG in several chunks, so each one is appended.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

void Canvas::save(Output& out, std::string_view relPath) const {
    cairo_surface_flush(surface_);
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string(relPath) + ": " +
                                 cairo_status_to_string(cairo_status(cr_)));
    std::vector<uint8_t> bytes;
    cairo_status_t st = cairo_surface_write_to_png_stream(surface_, appendBytes, &bytes);
    if (st != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string(relPath) + ": " + cairo_status_to_string(st));
    // Reached only once the whole picture is encoded, so a failed encoding passes nothing to out.
    out.write(relPath, bytes);
}

}  // namespace assetgen
