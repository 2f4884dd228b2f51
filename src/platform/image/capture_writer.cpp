/*
 * Turns pixels in memory into a PNG file, either on the calling thread or on a worker. Every route
 * ends in one helper that checks the buffer against the claimed size, encodes, writes and logs a
 * failure. The asynchronous forms take over the pixels and post the outcome to the game thread's
 * queue.
 */
#include "platform/image/capture_writer.h"

#include <memory>

#include "platform/base/log.h"
#include "platform/files/file_io.h"
#include "platform/image/png_encoder.h"

namespace loom {
namespace {

bool encodeAndWrite(const PixelRows& rows, std::size_t byteCount, const std::string& path) {
    std::string why;
    bool ok = false;
    // A negative side counts as 0, so it is refused below with the empty picture. 640 x 480 needs
    // 640 * 4 * 480 = 1228800 bytes; a longer buffer passes, a shorter one never reaches the
    // encoder.
    const std::size_t needed = static_cast<std::size_t>(rows.width > 0 ? rows.width : 0) * 4 *
                               static_cast<std::size_t>(rows.height > 0 ? rows.height : 0);
    if (byteCount < needed || needed == 0) {
        why = "pixel buffer holds " + std::to_string(byteCount) + " bytes for " +
              std::to_string(rows.width) + " x " + std::to_string(rows.height);
    } else if (auto png = encodePng(rows, &why)) {
        ok = writeFileAtomically(path, png->data(), png->size(), &why);
    }
    if (!ok) logf("capture to %s failed: %s", path.c_str(), why.c_str());
    return ok;
}

// The result borrows the frame's pixels through a pointer, so the frame must outlive it.
PixelRows rowsOf(const CapturedFrame& f) {
    return {f.width, f.height, f.rgba.data(), 0, f.premultiplied, f.bottomUp};
}

}  // namespace

bool writeCaptureNow(const CapturedFrame& frame, const std::string& path) {
    return encodeAndWrite(rowsOf(frame), frame.rgba.size(), path);
}

bool writeImagePng(const Image& image, const std::string& path) {
    PixelRows rows{image.width, image.height, image.pixels.data(), 0, true, false};
    return encodeAndWrite(rows, image.pixels.size(), path);
}

void writeCaptureAsync(CapturedFrame frame, std::string path, CaptureDone done, WorkerPool& pool,
                       GameThreadQueue& queue) {
    auto shared = std::make_shared<CapturedFrame>(std::move(frame));
    // The task keeps only a pointer, so the queue must still exist when the worker finishes.
    GameThreadQueue* q = &queue;
    // Copying this task copies a pointer to the frame, not its pixels.
    pool.post([shared, path = std::move(path), done = std::move(done), q] {
        bool ok = writeCaptureNow(*shared, path);
        if (done) q->post([done, ok, path] { done(ok, path); });
    });
}

void writeCaptureAsync(ImageRef image, std::string path, CaptureDone done, WorkerPool& pool,
                       GameThreadQueue& queue) {
    GameThreadQueue* q = &queue;
    pool.post([image = std::move(image), path = std::move(path), done = std::move(done), q] {
        bool ok = false;
        // A null image is tested inside the task so that this failure, too, reaches the call-back
        // through the queue.
        if (image)
            ok = writeImagePng(*image, path);
        else
            logf("capture to %s failed: no picture", path.c_str());
        if (done) q->post([done, ok, path] { done(ok, path); });
    });
}

}  // namespace loom
