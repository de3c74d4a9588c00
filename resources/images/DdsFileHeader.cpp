#include "resources/images/DdsFileHeader.h"

#include "core/filesystem/ByteOrder.h"

namespace Kelvo {

bool DecodeDdsHeader(const std::uint8_t (&bytes)[kDdsFileHeaderSize], SDdsHeader& header)
{
    const auto word = [&bytes](std::uint32_t offset) { return LoadLittleEndian<std::uint32_t>(bytes + offset); };
    if (word(0) != FourCC("DDS "))
        return false;
    header.headerSize = word(4);
    header.flags = word(8);
    header.height = word(12);
    header.width = word(16);
    header.pitchOrLinearSize = word(20);
    header.mipMapCount = word(28);
    header.pixelFlags = word(80);
    header.fourCC = word(84);
    header.bitsPerPixel = word(88);
    header.redMask = word(92);
    header.greenMask = word(96);
    header.blueMask = word(100);
    header.alphaMask = word(104);
    header.caps = word(108);
    return true;
}

} // namespace Kelvo
