// Writes packages: entry by entry into an open package (the streamed layout)
// or a prepared list of files at once (the indexed layout).
#pragma once

#include "core/filesystem/IPackageFactory.h"
#include "core/filesystem/PackageChecksum.h"
#include "core/filesystem/PackageFormat.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kelvo {

class IStreamReader;
class IStreamWriter;

// One entry to be written: its record as it will be stored, and where its
// bytes come from (the source reader, else the source path on disk).
struct CPackageFileInfo
{
    std::string m_SourcePath;
    SPackageRecord m_Record;
    std::shared_ptr<IStreamReader> m_Source;
};

class CPackageCreator : public IPackageFactory
{
public:
    // Without a file name nothing is opened (the indexed writer opens its own).
    // The check's starting index is drawn at random unless one is given.
    explicit CPackageCreator(EPackageMode mode, const std::string& fileName = {},
                             std::optional<uint32_t> startIndex = {});

    bool AddFile(std::shared_ptr<IStreamReader> source) override;
    bool Finish() override;

    // The indexed layout: the entries listed with AddEntry, written to the
    // file with their data back to back after the record table.
    void AddEntry(std::shared_ptr<CPackageFileInfo> entry);
    bool WriteIndexed(const std::string& fileName, std::optional<uint32_t> startIndex = {});

private:
    bool OpenPackage(const std::string& fileName, std::optional<uint32_t> startIndex);
    bool WriteHeader(uint32_t entryCount);
    bool WriteRecord(const SPackageRecord& record);
    bool WriteData(const CPackageFileInfo& entry);
    // Scrambles the bytes in place, feeds them to the check and writes them.
    bool WriteStored(uint8_t* bytes, size_t count);

    EPackageMode m_Mode;
    std::vector<std::shared_ptr<CPackageFileInfo>> m_Entries;
    PackageChecksum m_Checksum;
    std::shared_ptr<IStreamWriter> m_Writer;
};

} // namespace Kelvo
