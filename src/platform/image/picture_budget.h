#pragma once
// One memory budget shared by every picture from outside (promotion pictures): what their
// decodes work in and what their decoded pictures hold. A share is taken before anything is
// allocated and given back when its token goes; a share that does not fit is refused, so
// however many huge pictures a feed names, they never take more than the budget together.
// Safe on any thread.

#include <atomic>
#include <cstddef>
#include <memory>

namespace loom {

class PictureBudget : public std::enable_shared_from_this<PictureBudget> {
  public:
    // Made shared: every share keeps its budget alive, so pictures may outlive their cache.
    static std::shared_ptr<PictureBudget> make(std::size_t bytes) {
        return std::shared_ptr<PictureBudget>(new PictureBudget(bytes));
    }
    PictureBudget(const PictureBudget&) = delete;
    PictureBudget& operator=(const PictureBudget&) = delete;

    // BYTES of the budget, held until the token is released; null when they do not fit in
    // what is left.
    std::shared_ptr<void> reserve(std::size_t bytes);

    std::size_t limit() const { return limit_; }
    std::size_t inUse() const { return inUse_.load(); }
    // The most that was ever held at once.
    std::size_t peak() const { return peak_.load(); }

  private:
    explicit PictureBudget(std::size_t bytes) : limit_(bytes) {}
    void release(std::size_t bytes) { inUse_ -= bytes; }

    const std::size_t limit_;
    std::atomic<std::size_t> inUse_{0};
    std::atomic<std::size_t> peak_{0};
};

}  // namespace loom
