#include "platform/image/heap_meter.h"

#include <malloc.h>

#include <atomic>

namespace {

std::atomic<bool> running{false};
std::atomic<long long> held{0};
std::atomic<long long> most{0};

void count(long long bytes) {
    if (!running.load(std::memory_order_relaxed)) return;
    const long long now = held.fetch_add(bytes) + bytes;
    for (long long seen = most.load(); now > seen;)
        if (most.compare_exchange_weak(seen, now)) break;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
#define TUFT_HEAP_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUFT_HEAP_HOOKS 1
#endif
#endif

#ifdef TUFT_HEAP_HOOKS

// The sanitizer runtime's allocator interface (not every compiler ships its header).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, size_t),
                                              void (*onFree)(const volatile void*));
size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace {

void onMalloc(const volatile void*, size_t bytes) {
    count(static_cast<long long>(bytes));
}
// Called before the block goes, so its size can still be asked.
void onFree(const volatile void* p) {
    if (p) count(-static_cast<long long>(__sanitizer_get_allocated_size(p)));
}
const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;

}  // namespace

#else

// The C library's own entry points, which the wrappers below hand every call on to. Blocks
// are counted by their usable size both ways, so what comes and goes always matches.
extern "C" {
void* __libc_malloc(size_t bytes) noexcept;
void* __libc_calloc(size_t count, size_t bytes) noexcept;
void* __libc_realloc(void* p, size_t bytes) noexcept;
void __libc_free(void* p) noexcept;

void* malloc(size_t bytes) noexcept {
    void* p = __libc_malloc(bytes);
    if (p) count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void* calloc(size_t n, size_t bytes) noexcept {
    void* p = __libc_calloc(n, bytes);
    if (p) count(static_cast<long long>(malloc_usable_size(p)));
    return p;
}
void* realloc(void* p, size_t bytes) noexcept {
    const long long before = p ? static_cast<long long>(malloc_usable_size(p)) : 0;
    void* q = __libc_realloc(p, bytes);
    if (q)
        count(static_cast<long long>(malloc_usable_size(q)) - before);
    else if (bytes == 0)
        count(-before);  // realloc(p, 0) frees p
    return q;
}
void free(void* p) noexcept {
    if (p) count(-static_cast<long long>(malloc_usable_size(p)));
    __libc_free(p);
}
}

#endif

namespace tuft_test {

HeapMeter::HeapMeter() {
    held = 0;
    most = 0;
    running = true;
}

HeapMeter::~HeapMeter() {
    running = false;
}

std::size_t HeapMeter::peak() const {
    return static_cast<std::size_t>(most.load());
}

}  // namespace tuft_test
