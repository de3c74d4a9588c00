#include "core/filesystem/StreamReaderPackage.h"

#include "core/filesystem/PackageLoader.h"
#include "core/base/Threads.h"

namespace Kelvo {

CriticalSection& GetPackageReadLock()
{
    static CriticalSection lock;
    return lock;
}

CStreamReaderPackage::CStreamReaderPackage(std::shared_ptr<CPackageLoader> package, std::string name,
                                           uint32_t offset, uint32_t size)
    : m_Package(std::move(package))
    , m_Name(std::move(name))
    , m_Offset(offset)
    , m_Size(size)
    , m_Position(offset)
{
}

int CStreamReaderPackage::Read(void* buffer, int count)
{
    if (count <= 0 || !m_Package || !m_Package->GetReader())
        return 0;
    ScopedLock lock(GetPackageReadLock());
    const uint64_t end = uint64_t{m_Offset} + m_Size;
    // Skip and Seek do not clamp, so the position may lie anywhere.
    if (m_Position < m_Offset || m_Position >= end)
        return 0;
    const int wanted = static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(count), end - m_Position));
    IStreamReader& file = *m_Package->GetReader();
    if (file.GetPosition() != m_Position)
        file.Seek(static_cast<uint32_t>(m_Position));
    const int got = file.Read(buffer, wanted);
    if (got <= 0)
        return 0;
    ScramblePackageBytes(m_Package->GetMode(), buffer, static_cast<size_t>(got));
    m_Position = file.GetPosition();
    return got;
}

int CStreamReaderPackage::ReadString(std::string& out)
{
    ScopedLock lock(GetPackageReadLock());
    return IStreamReader::ReadString(out);
}

void CStreamReaderPackage::Skip(int offset)
{
    ScopedLock lock(GetPackageReadLock());
    m_Position = static_cast<uint64_t>(static_cast<int64_t>(m_Position) + offset);
}

void CStreamReaderPackage::Seek(uint32_t offset)
{
    ScopedLock lock(GetPackageReadLock());
    m_Position = uint64_t{m_Offset} + offset;
}

uint32_t CStreamReaderPackage::GetPosition()
{
    ScopedLock lock(GetPackageReadLock());
    return static_cast<uint32_t>(m_Position - m_Offset);
}

bool CStreamReaderPackage::IsEof()
{
    ScopedLock lock(GetPackageReadLock());
    return m_Position == uint64_t{m_Offset} + m_Size;
}

uint32_t CStreamReaderPackage::GetSize()
{
    return m_Size;
}

const std::string& CStreamReaderPackage::GetName()
{
    return m_Name;
}

} // namespace Kelvo
