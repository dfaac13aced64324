/*
 * Rounds a buffer inwards to 2 MiB boundaries and gives the kernel advice on that range, ignoring
 * whether it is taken.
 */
#include "platform/LargeBuffers.h"

#include <cstdint>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace LargeBuffers {

void PreferHugePages(void *data, qsizetype bytes)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + static_cast<std::uintptr_t>(bytes)) & ~(kHugePage - 1);
    // A buffer from 0.5 to 1.5 MiB gives first 2 MiB, last 0; the unsigned length would wrap.
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

} // namespace LargeBuffers
