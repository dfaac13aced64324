#pragma once

#include <QtGlobal>

// Large buffers of fresh memory (a whole converted text).
namespace LargeBuffers {

// Asks for the fresh memory of [data, data + bytes) in huge pages where the
// system offers them, so that filling it costs one page fault per 2 MiB
// instead of one per 4 KiB; a no-op elsewhere, and for the parts of the
// buffer that do not fill a whole huge page.
void PreferHugePages(void *data, qsizetype bytes);

} // namespace LargeBuffers
