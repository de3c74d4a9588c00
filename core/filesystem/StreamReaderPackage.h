// Reads one entry of a mounted package through the package file's shared
// reader, never past the entry's end.
#pragma once

#include "core/filesystem/Stream.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvo {

class CPackageLoader;
class CriticalSection;

// Every read or move of an entry stream takes this one lock: all entries of a
// package share the package file's reader and its position. Re-entrant.
CriticalSection& GetPackageReadLock();

class CStreamReaderPackage : public IStreamReader
{
public:
    // Keeps the package open for as long as the stream lives, even when the
    // package is unmounted or the file map rebuilt meanwhile.
    CStreamReaderPackage(std::shared_ptr<CPackageLoader> package, std::string name, uint32_t offset, uint32_t size);

    int ReadString(std::string& out) override;
    int Read(void* buffer, int count) override;
    void Skip(int offset) override;
    void Seek(uint32_t offset) override;
    uint32_t GetPosition() override;
    bool IsEof() override;
    uint32_t GetSize() override;
    const std::string& GetName() override;

private:
    std::shared_ptr<CPackageLoader> m_Package;
    std::string m_Name;
    uint32_t m_Offset;
    uint32_t m_Size;
    // Absolute position in the package file.
    uint64_t m_Position;
};

} // namespace Kelvo
