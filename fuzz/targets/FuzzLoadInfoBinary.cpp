#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/LoadInfo.h"

namespace Kelvo::Fuzz {

int FuzzLoadInfoBinary(const uint8_t* data, size_t size)
{
    CLoadInfo info([](std::string& name) {
        name = "windows";
        return true;
    });
    info.ReadBinary(BytesStream(data, size, "fuzz.loadinfo"));
    info.IsLoaded();
    return 0;
}

} // namespace Kelvo::Fuzz
