#pragma once
// A decoded picture in memory: RGBA, 8 bits a channel, PREMULTIPLIED alpha, rows top to
// bottom with no padding. Pictures are shared read-only between the texture cache, sprites
// and the renderer; the renderer keys its uploaded copies by `id`.
//
// The texture cache hands out data-file pictures before they are decoded, so that building a
// scene never waits for pictures its first frame does not draw. Such a picture's size, id
// and path are final at once; its pixels are there once ready() is true. Whatever reads
// pixels calls waitReady() first (DrawList::retain does, so renderers always see them).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace loom {

// The one-time job that fills a picture's pixels, run by whichever thread gets to it first:
// a worker ahead of time, or the thread that needs the pixels now.
class PixelFill {
  public:
    // Puts a fill ahead of every job already queued for the workers: a frame needs it now.
    using Hurry = std::function<void(const std::shared_ptr<PixelFill>&)>;

    explicit PixelFill(std::function<void()> work, Hurry hurry = {})
        : work_(std::move(work)), hurry_(std::move(hurry)) {}
    PixelFill(const PixelFill&) = delete;
    PixelFill& operator=(const PixelFill&) = delete;

    bool done() const { return state_.load(std::memory_order_acquire) == kDone; }
    // Runs the job unless another thread has begun it (what a worker does).
    void runIfIdle();
    // Runs the job here unless another thread has begun it, then waits until it is done.
    void runOrWait();
    // Hands FILL to its hurry unless a thread has begun it (a fill without one stays queued).
    static void hurry(const std::shared_ptr<PixelFill>& fill) {
        if (fill && fill->hurry_ && fill->state_.load(std::memory_order_acquire) == kIdle)
            fill->hurry_(fill);
    }

  private:
    enum : int { kIdle, kRunning, kDone };
    std::atomic<int> state_{kIdle};
    std::function<void()> work_;
    const Hurry hurry_;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4, once ready()
    std::uint64_t id = 0;              // unique per decoded picture in this process
    std::string path;                  // where it came from, for log lines ("" if made in memory)
    // Set only on a picture handed out before its pixels were decoded.
    std::shared_ptr<PixelFill> fill;

    bool ready() const { return !fill || fill->done(); }
    // Makes sure the pixels are there, decoding them on this thread if no worker has begun.
    void waitReady() const {
        if (fill) fill->runOrWait();
    }

    static std::uint64_t nextId();
};

using ImageRef = std::shared_ptr<const Image>;

}  // namespace loom
