#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/JSONManager.h"

namespace Kelvo::Fuzz {

// game.json is read only from its file, so the bytes become one.
int FuzzGameJson(const uint8_t* data, size_t size)
{
    CTempInputFile file(data, size, ".json");
    CJSONManager manager([] { return std::string("en"); }, file.GetPath());
    std::string text;
    manager.GetString("title", text);
    manager.FindString("version");
    const int count = manager.GetArraySize("items");
    for (int i = 0; i < count && i < 64; ++i)
        manager.GetArrayItemField("items", i, "name");
    return 0;
}

} // namespace Kelvo::Fuzz
