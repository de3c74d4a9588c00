#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/engine/LoadInfo.h"
#include "core/engine/XMLNodeEx.h"

namespace Kelvo::Fuzz {

int FuzzLoadInfoXml(const uint8_t* data, size_t size)
{
    auto root = std::make_shared<CXMLNodeEx>();
    root->Load(BytesStream(data, size, "fuzz.xml"), 0);
    CLoadInfo info([](std::string& name) {
        name = "windows";
        return true;
    });
    info.ParseXml(root);
    info.IsLoaded();
    return 0;
}

} // namespace Kelvo::Fuzz
