#include "core/engine/StreamCounts.h"

#include "core/filesystem/Stream.h"
#include "platform/win32/Log.h"

namespace Kelvo {

bool ReadBoundedCount(IStreamReader& reader, uint32_t minElementSize, uint32_t& count, int& bytesRead)
{
    count = 0;
    int32_t stored = 0;
    bytesRead = reader.ReadInt(stored);
    if (bytesRead != 4)
        return false;
    uint32_t position = reader.GetPosition();
    uint32_t size = reader.GetSize();
    uint32_t left = position < size ? size - position : 0;
    if (stored < 0 || (minElementSize && static_cast<uint32_t>(stored) > left / minElementSize)) {
        Log("%s: a list of %d entries does not fit the %u bytes left", reader.GetName().c_str(), stored, left);
        return false;
    }
    count = static_cast<uint32_t>(stored);
    return true;
}

} // namespace Kelvo
