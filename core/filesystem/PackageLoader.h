// One mounted package: reads its records into the file map and keeps the
// package file open for the entry streams.
#pragma once

#include "core/filesystem/FileMap.h"
#include "core/filesystem/PackageFormat.h"

#include <memory>
#include <string>

namespace Kelvo {

class IStreamReader;

class CPackageLoader : public std::enable_shared_from_this<CPackageLoader>
{
public:
    // The path is given without the ".mes" extension.
    CPackageLoader(std::string path, EPackageMode mode);

    // Opens path + ".mes" and maps every entry; a package whose table, entries
    // or trailer do not fit the file mounts nothing. A plain package's marker
    // words are always checked; the scrambled check value only when asked.
    bool Load(FileMap& map, bool checkTrailer);

    const std::string& GetPath() const { return m_Path; }
    EPackageMode GetMode() const { return m_Mode; }
    // The package file's reader, shared by all entry streams under the package read lock.
    const std::shared_ptr<IStreamReader>& GetReader() const { return m_Reader; }

private:
    bool ReadIndexed(IStreamReader& reader, uint32_t count, uint64_t dataEnd, FileMap& entries);
    bool ReadStreamed(IStreamReader& reader, uint64_t dataEnd, FileMap& entries);
    bool AddRecord(const uint8_t* bytes, uint64_t dataEnd, FileMap& entries, uint32_t* size = nullptr);

    std::string m_Path;
    EPackageMode m_Mode;
    std::shared_ptr<IStreamReader> m_Reader;
};

// True when the trailer of the whole package file matches the mode: the two
// marker words when plain, the check value over everything before it when
// scrambled. The reader is left at position 0.
bool CheckPackageTrailer(IStreamReader& reader, EPackageMode mode);

} // namespace Kelvo
