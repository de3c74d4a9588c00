#include "fuzz/FuzzStreams.h"
#include "fuzz/FuzzTargets.h"

#include "core/filesystem/MemoryStream.h"
#include "widgets/LipsyncData.h"

#include <vector>

namespace Kelvo::Fuzz {

namespace {

// A map that reads is written again and must read back the same.
template <class Map, class Read, class Write>
void CheckRoundTrip(const Map& read, Read readBinary, Write writeBinary)
{
    if (read.empty())
        return;
    std::vector<uint8_t> bytes;
    if (!writeBinary(std::make_shared<CMemoryStreamWriter>(&bytes), read))
        return; // more distinct names than the compiled form holds
    Map back;
    CMemoryStreamReader again(bytes.data(), static_cast<uint32_t>(bytes.size()), "again");
    if (!readBinary(again, back) || back != read)
        __builtin_trap();
}

} // namespace

// The bytes as each lip-sync file: compiled and text character files,
// compiled and XML line documents.
int FuzzLipsyncFiles(const uint8_t* data, size_t size)
{
    LipsyncImageMap images;
    if (ReadLipsyncCharacterBinary(*BytesStream(data, size, "fuzz.lipbcha"), images))
        CheckRoundTrip(images, ReadLipsyncCharacterBinary, WriteLipsyncCharacterBinary);
    images.clear();
    if (ReadLipsyncCharacterText(*BytesStream(data, size, "fuzz.lipchar"), images))
        CheckRoundTrip(images, ReadLipsyncCharacterBinary, WriteLipsyncCharacterBinary);

    LipsyncTimeline timeline;
    if (ReadLipsyncDocumentBinary(*BytesStream(data, size, "fuzz.lipbtex"), timeline))
        CheckRoundTrip(timeline, ReadLipsyncDocumentBinary, WriteLipsyncDocumentBinary);
    timeline.clear();
    if (ReadLipsyncDocumentText(BytesStream(data, size, "fuzz.liptext"), timeline))
        CheckRoundTrip(timeline, ReadLipsyncDocumentBinary, WriteLipsyncDocumentBinary);
    return 0;
}

} // namespace Kelvo::Fuzz
