#include "core/hierarchy/HierarchyLocks.h"

namespace Kelvo {

// Made on first use (static initialisers may edit trees) and never destroyed,
// since objects may still be released by static destructors at exit.
CriticalSection& GetHierarchyLock()
{
    static CriticalSection* s_Lock = new CriticalSection;
    return *s_Lock;
}

CriticalSection& GetRenderLock()
{
    static CriticalSection* s_Lock = new CriticalSection;
    return *s_Lock;
}

CriticalSection& GetUpdateLock()
{
    static CriticalSection* s_Lock = new CriticalSection;
    return *s_Lock;
}

} // namespace Kelvo
