#include "sound/backend/Audio2File.h"

#include "core/filesystem/IFileSystem.h"
#include "core/filesystem/Stream.h"

#include <climits>

namespace Kelvo {

CAudio2File::CAudio2File(std::shared_ptr<IStreamReader> stream) : m_Stream(std::move(stream)) {}

int64_t CAudio2File::GetSize()
{
    return m_Stream ? m_Stream->GetSize() : 0;
}

int64_t CAudio2File::Tell()
{
    return m_Stream ? m_Stream->GetPosition() : 0;
}

const char* CAudio2File::GetName()
{
    return m_Stream ? m_Stream->GetName().c_str() : "";
}

int64_t CAudio2File::Read(void* destination, int64_t count)
{
    if (!m_Stream || count <= 0)
        return 0;
    return m_Stream->Read(destination, static_cast<int>(count > INT_MAX ? INT_MAX : count));
}

bool CAudio2File::Skip(int64_t count)
{
    if (!m_Stream)
        return false;
    const int64_t target = Tell() + count;
    if (target > GetSize() || target < 0)
        return false;
    m_Stream->Seek(static_cast<uint32_t>(target));
    return true;
}

int CAudio2File::Seek(int64_t offset, int origin)
{
    if (!m_Stream)
        return 0;
    switch (origin) {
    case 0:
        return SeekSet(offset);
    case 1:
        return SeekSet(Tell() + offset);
    case 2:
        return SeekSet(GetSize() - offset);
    default:
        return 0;
    }
}

int CAudio2File::SeekSet(int64_t position)
{
    if (!m_Stream || position < 0 || position > GetSize())
        return 0;
    m_Stream->Seek(static_cast<uint32_t>(position));
    return 1;
}

CAudio2FileSystem::CAudio2FileSystem(std::shared_ptr<IFileSystem> fileSystem) : m_FileSystem(std::move(fileSystem)) {}

std::shared_ptr<IAudioFile> CAudio2FileSystem::Open(const char* name)
{
    if (!m_FileSystem || !name)
        return nullptr;
    std::shared_ptr<IStreamReader> stream = m_FileSystem->OpenFileEx(name, false);
    if (!stream)
        return nullptr;
    return std::make_shared<CAudio2File>(std::move(stream));
}

} // namespace Kelvo
