#include "core/filesystem/PackageFormat.h"

#include "core/filesystem/ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {
namespace {

// Fixed value of the format, pinned by testdata/packages/pinned.mes.
constexpr uint8_t kMaskByte = 0xA7;

constexpr char kMagic[4] = {'m', 'e', 's', '\0'};
constexpr char kVersion[4] = {'1', '.', '0', '\0'};
constexpr char kTitle[] = "Paczka danych MESK";

} // namespace

void ScramblePackageBytes(EPackageMode mode, void* bytes, size_t length)
{
    if (mode != EPackageMode::Scrambled)
        return;
    uint8_t* p = static_cast<uint8_t*>(bytes);
    for (size_t i = 0; i < length; ++i)
        p[i] ^= kMaskByte;
}

void EncodePackageHeader(uint32_t entryCount, uint8_t (&out)[kPackageHeaderSize])
{
    std::memset(out, 0, sizeof(out));
    std::memcpy(out, kMagic, sizeof(kMagic));
    std::memcpy(out + 4, kVersion, sizeof(kVersion));
    StoreLittleEndian<uint32_t>(entryCount, out + 8);
    std::memcpy(out + 12, kTitle, sizeof(kTitle));
}

uint32_t DecodePackageEntryCount(const uint8_t (&header)[kPackageHeaderSize])
{
    return LoadLittleEndian<uint32_t>(header + 8);
}

void EncodePackageRecord(const SPackageRecord& record, uint8_t* out)
{
    std::memset(out, 0, kPackageRecordSize);
    std::memcpy(out, record.name.data(), std::min(record.name.size(), kPackageNameSize));
    StoreLittleEndian<uint32_t>(record.offset, out + kPackageNameSize);
    StoreLittleEndian<uint32_t>(record.size, out + kPackageNameSize + 4);
}

SPackageRecord DecodePackageRecord(const uint8_t* bytes)
{
    SPackageRecord record;
    const uint8_t* end = std::find(bytes, bytes + kPackageNameSize, uint8_t{0});
    record.name.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(end - bytes));
    record.offset = LoadLittleEndian<uint32_t>(bytes + kPackageNameSize);
    record.size = LoadLittleEndian<uint32_t>(bytes + kPackageNameSize + 4);
    return record;
}

} // namespace Kelvo
