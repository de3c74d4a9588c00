#include "core/filesystem/StreamCounts.h"

#include "core/filesystem/ByteReader.h"
#include "core/filesystem/Stream.h"
#include "core/base/Log.h"

namespace Kelvo {

namespace {

template <class Reader>
bool ReadCountThatFits(Reader& reader, uint32_t left, uint32_t minElementSize, uint32_t& count, int& bytesRead)
{
    count = 0;
    int32_t stored = 0;
    bytesRead = reader.ReadInt(stored);
    if (bytesRead != 4)
        return false;
    left = left > 4 ? left - 4 : 0;
    if (stored < 0 || (minElementSize && static_cast<uint32_t>(stored) > left / minElementSize)) {
        Log("%s: a list of %d entries does not fit the %u bytes left", reader.GetName().c_str(), stored, left);
        return false;
    }
    count = static_cast<uint32_t>(stored);
    return true;
}

} // namespace

bool ReadBoundedCount(IStreamReader& reader, uint32_t minElementSize, uint32_t& count, int& bytesRead)
{
    const uint32_t position = reader.GetPosition();
    const uint32_t size = reader.GetSize();
    return ReadCountThatFits(reader, position < size ? size - position : 0, minElementSize, count, bytesRead);
}

bool ReadBoundedCount(CByteReader& reader, uint32_t minElementSize, uint32_t& count, int& bytesRead)
{
    return ReadCountThatFits(reader, reader.GetBytesLeft(), minElementSize, count, bytesRead);
}

int ReadStringVector(IStreamReader& reader, std::vector<std::string>& out)
{
    out.clear();
    uint32_t count = 0;
    int total = 0;
    // Every string takes at least its 4-byte length.
    if (!ReadBoundedCount(reader, 4, count, total))
        return total;
    out.resize(count);
    for (std::string& text : out)
        total += reader.ReadString(text);
    return total;
}

} // namespace Kelvo
