// The three process-wide re-entrant locks every map shares. They are
// independent: no code path holds two of them in an order that matters, and
// the object registry's lock is only ever taken inside the hierarchy lock.
#pragma once

#include "core/base/Threads.h"

namespace Kelvo {

// Child lists, renames, structural edits, loads and the collecting lookups.
CriticalSection& GetHierarchyLock();
// The render passes of every map.
CriticalSection& GetRenderLock();
// A map's per-frame update.
CriticalSection& GetUpdateLock();

} // namespace Kelvo
