#pragma once
// The most heap memory a piece of code held at once, every malloc of the process counted:
// libpng's own too, which its simplified reader takes no hook for. Under the sanitizers their
// allocator reports to hooks; in other builds this test program wraps the C library's
// allocator. One meter at a time, and the code it measures runs on the meter's thread or on
// threads that end before the meter is read.

#include <cstddef>

namespace tuft_test {

class HeapMeter {
  public:
    HeapMeter();  // counts from here, what is held now as nothing
    ~HeapMeter();
    HeapMeter(const HeapMeter&) = delete;
    HeapMeter& operator=(const HeapMeter&) = delete;

    // The most bytes held at once since the meter started, beyond what was held then.
    std::size_t peak() const;
};

}  // namespace tuft_test
