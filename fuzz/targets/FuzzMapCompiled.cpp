#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"

namespace Kelvo::Fuzz {

// A compiled map, loaded whole from memory as a compiled map file is.
int FuzzMapCompiled(const uint8_t* data, size_t size)
{
    std::shared_ptr<CHierarchy> map = NewFuzzMap();
    map->ReloadFromMemory(BytesStream(data, size, "fuzz.meskbin"), true);
    std::vector<uint8_t> saved;
    map->SaveBinary(std::make_shared<CMemoryStreamWriter>(&saved));
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
