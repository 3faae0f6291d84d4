// The C library's handling of large blocks (glibc; elsewhere nothing changes).
#include "platform/sdl/large_blocks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sdl {

void return_large_blocks_to_the_system() {
#if defined(__GLIBC__)
    constexpr int kOwnPagesFrom = 128 * 1024; // the library's own starting threshold
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
#endif
}

void release_free_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace sdl
