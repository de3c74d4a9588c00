#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/Hierarchy.h"

namespace Kelvo::Fuzz {

// A source map: parsed as XML, then loaded as a whole map; what loaded is
// saved again, as the editor would.
int FuzzMapSource(const uint8_t* data, size_t size)
{
    std::shared_ptr<CHierarchy> map = LoadFuzzSourceMap(data, size);
    std::vector<uint8_t> saved;
    map->SaveXmlDocument(std::make_shared<CMemoryStreamWriter>(&saved));
    map->Clear();
    return 0;
}

} // namespace Kelvo::Fuzz
