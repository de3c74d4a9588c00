#include "core/filesystem/PackageCreator.h"

#include "core/filesystem/FileStream.h"
#include "core/base/Log.h"

#include <random>

namespace Kelvo {
namespace {

std::string FileNamePart(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

uint32_t RandomStartIndex()
{
    std::random_device device;
    return device() % (PackageChecksum::kMaxStartIndex + 1);
}

// The whole of the source: a partly read source is read from its start, and a
// source that gives fewer bytes than its size fails rather than leave a record
// that disagrees with its data.
bool ReadWhole(IStreamReader& source, std::vector<uint8_t>& bytes)
{
    bytes.resize(source.GetSize());
    if (bytes.empty())
        return false;
    source.Seek(0);
    return source.Read(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
}

} // namespace

CPackageCreator::CPackageCreator(EPackageMode mode, const std::string& fileName, std::optional<uint32_t> startIndex)
    : m_Mode(mode)
{
    if (!fileName.empty() && OpenPackage(fileName, startIndex) && !WriteHeader(0))
        m_Writer.reset();
}

bool CPackageCreator::OpenPackage(const std::string& fileName, std::optional<uint32_t> startIndex)
{
    auto writer = std::make_shared<CStreamWriter>(fileName);
    if (!writer->Open(kFileModeWrite)) {
        Log("Package %s cannot be opened for writing", fileName.c_str());
        return false;
    }
    m_Writer = writer;
    m_Checksum.Reset(m_Mode == EPackageMode::Scrambled ? startIndex.value_or(RandomStartIndex()) : 0);
    return true;
}

bool CPackageCreator::WriteStored(uint8_t* bytes, size_t count)
{
    ScramblePackageBytes(m_Mode, bytes, count);
    if (m_Mode == EPackageMode::Scrambled)
        m_Checksum.Update(bytes, count);
    return m_Writer->Write(bytes, static_cast<int>(count)) == static_cast<int>(count);
}

bool CPackageCreator::WriteHeader(uint32_t entryCount)
{
    uint8_t header[kPackageHeaderSize];
    EncodePackageHeader(entryCount, header);
    return WriteStored(header, sizeof(header));
}

bool CPackageCreator::WriteRecord(const SPackageRecord& record)
{
    uint8_t bytes[kPackageRecordSize];
    EncodePackageRecord(record, bytes);
    return WriteStored(bytes, sizeof(bytes));
}

bool CPackageCreator::WriteData(const CPackageFileInfo& entry)
{
    std::shared_ptr<IStreamReader> source = entry.m_Source;
    if (!source) {
        auto file = std::make_shared<CStreamReader>(entry.m_SourcePath);
        if (!file->Open()) {
            Log("Package source %s cannot be opened", entry.m_SourcePath.c_str());
            return false;
        }
        source = file;
    }
    std::vector<uint8_t> bytes;
    if (!ReadWhole(*source, bytes) || bytes.size() != entry.m_Record.size) {
        Log("Package source %s cannot be read whole", entry.m_Record.name.c_str());
        return false;
    }
    return WriteStored(bytes.data(), bytes.size());
}

bool CPackageCreator::AddFile(std::shared_ptr<IStreamReader> source)
{
    if (!m_Writer || !source)
        return false;
    CPackageFileInfo entry;
    entry.m_Source = source;
    entry.m_Record.name = FileNamePart(source->GetName());
    entry.m_Record.size = source->GetSize();
    const uint64_t offset = uint64_t{m_Writer->GetPosition()} + kPackageRecordSize;
    if (offset + entry.m_Record.size > UINT32_MAX) {
        Log("Package entry %s does not fit a package", entry.m_Record.name.c_str());
        return false;
    }
    entry.m_Record.offset = static_cast<uint32_t>(offset);
    return WriteRecord(entry.m_Record) && WriteData(entry);
}

bool CPackageCreator::Finish()
{
    if (!m_Writer)
        return false;
    uint32_t first = kPackageMarker1;
    uint32_t second = kPackageMarker2;
    if (m_Mode == EPackageMode::Scrambled) {
        first = m_Checksum.GetValue();
        second = m_Checksum.GetStartIndex();
    }
    const bool written = m_Writer->WriteUInt(first) == 4 && m_Writer->WriteUInt(second) == 4;
    // The buffered end of the package may meet a full disk only here.
    const bool closed = m_Writer->Close();
    m_Writer.reset();
    return written && closed;
}

void CPackageCreator::AddEntry(std::shared_ptr<CPackageFileInfo> entry)
{
    if (entry)
        m_Entries.push_back(std::move(entry));
}

bool CPackageCreator::WriteIndexed(const std::string& fileName, std::optional<uint32_t> startIndex)
{
    const uint64_t tableEnd = kPackageHeaderSize + uint64_t{m_Entries.size()} * kPackageRecordSize;
    uint64_t offset = tableEnd;
    for (const auto& entry : m_Entries) {
        entry->m_Record.offset = static_cast<uint32_t>(offset);
        offset += entry->m_Record.size;
    }
    if (offset + kPackageTrailerSize > UINT32_MAX) {
        Log("Package %s would exceed the format's 4 GiB", fileName.c_str());
        return false;
    }
    if (!OpenPackage(fileName, startIndex))
        return false;
    bool written = WriteHeader(static_cast<uint32_t>(m_Entries.size()));
    for (size_t i = 0; written && i < m_Entries.size(); ++i)
        written = WriteRecord(m_Entries[i]->m_Record);
    for (size_t i = 0; written && i < m_Entries.size(); ++i)
        written = WriteData(*m_Entries[i]);
    if (!written) {
        // What was written stays on disk; the package just gets no trailer.
        m_Writer->Close();
        m_Writer.reset();
        return false;
    }
    return Finish();
}

} // namespace Kelvo
