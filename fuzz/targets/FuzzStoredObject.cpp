#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/hierarchy/MapFileSupport.h"
#include "core/reflection/ChunkReader.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/GuidUtils.h"
#include "core/reflection/RTTISystem.h"
#include "core/reflection/RttiClass.h"

#include <cstring>

namespace Kelvo::Fuzz {

// One object's stored form: the class name and a zero, a byte naming the
// form (compiled, stream or XML), then the stored bytes, read into a fresh
// object of that class.
int FuzzStoredObject(const uint8_t* data, size_t size)
{
    StartEngine();
    const void* end = std::memchr(data, 0, size);
    if (!end || static_cast<const uint8_t*>(end) + 1 >= data + size)
        return 0;
    const std::string name(reinterpret_cast<const char*>(data), static_cast<const uint8_t*>(end) - data);
    const uint8_t form = static_cast<const uint8_t*>(end)[1] % 3;
    const uint8_t* bytes = static_cast<const uint8_t*>(end) + 2;
    const size_t count = static_cast<size_t>(data + size - bytes);

    std::shared_ptr<CClassTypeInfo> type = FindClassByName(name);
    if (!type || type->IsAbstract())
        return 0;
    const MESK_GUID id = NewGuid();
    std::shared_ptr<CRttiClass> object = type->CreateInstance(&id, &name);
    if (!object)
        return 0;
    std::shared_ptr<IStreamReader> in = BytesStream(bytes, count, "fuzz.object");
    switch (form) {
    case 0: {
        CChunkReader reader;
        if (reader.Begin(in))
            object->LoadBinary(reader, {});
        break;
    }
    case 1: {
        uint32_t consumed = 0;
        object->LoadStream(*in, {}, consumed);
        break;
    }
    default:
        if (std::shared_ptr<IXMLNode> element = ReadXmlDocument(in))
            object->LoadXml(element.get(), {});
        break;
    }
    return 0;
}

} // namespace Kelvo::Fuzz
