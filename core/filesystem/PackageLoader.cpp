#include "core/filesystem/PackageLoader.h"

#include "core/filesystem/ByteOrder.h"
#include "core/filesystem/FileStream.h"
#include "core/filesystem/PackageChecksum.h"
#include "core/base/Log.h"

#include <algorithm>
#include <vector>

namespace Kelvo {
namespace {

constexpr uint32_t kCheckChunkSize = 16384;

} // namespace

CPackageLoader::CPackageLoader(std::string path, EPackageMode mode)
    : m_Path(std::move(path))
    , m_Mode(mode)
{
}

bool CPackageLoader::Load(FileMap& map, bool checkTrailer)
{
    const std::string fileName = m_Path + kPackageExtension;
    auto reader = std::make_shared<CStreamReader>(fileName);
    if (!reader->Open())
        return false;
    const uint64_t fileSize = reader->GetSize();
    if (fileSize < kPackageHeaderSize + kPackageTrailerSize) {
        Log("Package %s: %llu bytes is too short for a package", fileName.c_str(),
            static_cast<unsigned long long>(fileSize));
        return false;
    }
    // The plain trailer is two words, cheap enough to check on every mount; the
    // scrambled check reads the whole file and runs only when asked for.
    if ((checkTrailer || m_Mode == EPackageMode::Plain) && !CheckPackageTrailer(*reader, m_Mode)) {
        Log("Package %s: the trailer does not match", fileName.c_str());
        return false;
    }

    uint8_t header[kPackageHeaderSize];
    if (reader->Read(header, kPackageHeaderSize) != static_cast<int>(kPackageHeaderSize)) {
        Log("Package %s: the header cannot be read", fileName.c_str());
        return false;
    }
    ScramblePackageBytes(m_Mode, header, sizeof(header));

    // Entries are collected first so that a damaged package maps nothing.
    FileMap entries;
    const uint64_t dataEnd = fileSize - kPackageTrailerSize;
    const uint32_t count = DecodePackageEntryCount(header);
    const bool read = count != 0 ? ReadIndexed(*reader, count, dataEnd, entries) : ReadStreamed(*reader, dataEnd, entries);
    if (!read) {
        Log("Package %s: the entry table is damaged; not mounted", fileName.c_str());
        return false;
    }
    m_Reader = reader;
    for (auto& [name, entry] : entries)
        SetFileMapEntry(map, name, std::move(entry));
    return true;
}

bool CPackageLoader::ReadIndexed(IStreamReader& reader, uint32_t count, uint64_t dataEnd, FileMap& entries)
{
    const uint64_t tableSize = uint64_t{count} * kPackageRecordSize;
    if (kPackageHeaderSize + tableSize > dataEnd)
        return false;
    std::vector<uint8_t> table(static_cast<size_t>(tableSize));
    if (static_cast<uint64_t>(reader.Read(table.data(), static_cast<int>(tableSize))) != tableSize)
        return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!AddRecord(table.data() + uint64_t{i} * kPackageRecordSize, dataEnd, entries))
            return false;
    return true;
}

bool CPackageLoader::ReadStreamed(IStreamReader& reader, uint64_t dataEnd, FileMap& entries)
{
    uint64_t position = kPackageHeaderSize;
    while (position < dataEnd) {
        // Whatever follows the last entry must be exactly the trailer.
        if (dataEnd - position < kPackageRecordSize)
            return false;
        uint8_t record[kPackageRecordSize];
        reader.Seek(static_cast<uint32_t>(position));
        if (reader.Read(record, kPackageRecordSize) != static_cast<int>(kPackageRecordSize))
            return false;
        uint32_t size = 0;
        if (!AddRecord(record, dataEnd, entries, &size))
            return false;
        position += kPackageRecordSize + uint64_t{size};
        if (position > dataEnd)
            return false;
    }
    return true;
}

bool CPackageLoader::AddRecord(const uint8_t* bytes, uint64_t dataEnd, FileMap& entries, uint32_t* size)
{
    uint8_t plain[kPackageRecordSize];
    std::copy(bytes, bytes + kPackageRecordSize, plain);
    ScramblePackageBytes(m_Mode, plain, sizeof(plain));
    SPackageRecord record = DecodePackageRecord(plain);
    if (uint64_t{record.offset} + record.size > dataEnd)
        return false;
    if (size)
        *size = record.size;
    if (record.name.empty())
        return true; // nothing can ask for it
    SFileMapEntry entry;
    entry.location = record.name;
    entry.size = record.size;
    entry.package = shared_from_this();
    entry.offset = record.offset;
    SetFileMapEntry(entries, record.name, std::move(entry));
    return true;
}

bool CheckPackageTrailer(IStreamReader& reader, EPackageMode mode)
{
    const uint32_t fileSize = reader.GetSize();
    if (fileSize < kPackageTrailerSize)
        return false;
    const uint32_t checkedSize = fileSize - static_cast<uint32_t>(kPackageTrailerSize);
    uint8_t trailer[kPackageTrailerSize];
    reader.Seek(checkedSize);
    const bool trailerRead = reader.Read(trailer, kPackageTrailerSize) == static_cast<int>(kPackageTrailerSize);
    reader.Seek(0);
    if (!trailerRead)
        return false;
    const uint32_t first = LoadLittleEndian<uint32_t>(trailer);
    const uint32_t second = LoadLittleEndian<uint32_t>(trailer + 4);
    if (mode == EPackageMode::Plain)
        return first == kPackageMarker1 && second == kPackageMarker2;

    PackageChecksum check;
    check.Reset(second);
    std::vector<uint8_t> chunk(kCheckChunkSize);
    uint32_t done = 0;
    while (done < checkedSize) {
        const uint32_t want = std::min(kCheckChunkSize, checkedSize - done);
        const int got = reader.Read(chunk.data(), static_cast<int>(want));
        if (got <= 0)
            break;
        check.Update(chunk.data(), static_cast<size_t>(got));
        done += static_cast<uint32_t>(got);
    }
    reader.Seek(0);
    return done == checkedSize && check.GetValue() == first;
}

} // namespace Kelvo
