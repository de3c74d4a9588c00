#include "core/reflection/StreamBlock.h"

#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/Stream.h"

namespace Kelvo {

uint32_t BeginStreamBlock(uint32_t kind, IStreamWriter& writer)
{
    const uint32_t position = writer.GetPosition();
    writer.WriteUInt(0);
    writer.WriteUInt(kind);
    return position;
}

bool EndStreamBlock(uint32_t position, uint32_t size, IStreamWriter& writer)
{
    uint8_t bytes[4];
    StoreLittleEndian(size, bytes);
    return writer.WriteAt(position, bytes, 4) > 0;
}

uint32_t ReadStreamBlockHeader(uint32_t kind, IStreamReader& reader)
{
    const uint32_t position = reader.GetPosition();
    uint8_t header[8];
    if (reader.Read(header, 8) == 8 && LoadLittleEndian<uint32_t>(header + 4) == kind)
        return LoadLittleEndian<uint32_t>(header);
    reader.Seek(position);
    return 0;
}

bool WriteFlagBlock(uint32_t kind, IStreamWriter& writer)
{
    const uint32_t header = BeginStreamBlock(kind, writer);
    writer.WriteUInt(1);
    return EndStreamBlock(header, sizeof(uint32_t), writer);
}

bool ReadFlagBlock(uint32_t kind, IStreamReader& reader, bool& flag)
{
    uint32_t value = 0;
    if (ReadStreamBlockHeader(kind, reader) < sizeof(uint32_t) || reader.ReadUInt(value) != 4)
        return false;
    flag = value != 0;
    return true;
}

} // namespace Kelvo
