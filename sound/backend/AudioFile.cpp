#include "sound/backend/AudioFile.h"

namespace Kelvo {

cAudioFile::~cAudioFile()
{
    Close();
}

bool cAudioFile::Open(const char* name)
{
    Close();
    if (!name)
        return false;
    m_File = std::fopen(name, "rb");
    if (!m_File)
        return false;
    std::fseek(m_File, 0, SEEK_END);
    const long size = std::ftell(m_File);
    m_Size = size < 0 ? 0 : size;
    std::rewind(m_File);
    m_Name = name;
    return true;
}

void cAudioFile::Close()
{
    if (m_File)
        std::fclose(m_File);
    m_File = nullptr;
    m_Size = 0;
    m_Name.clear();
}

int64_t cAudioFile::Tell()
{
    return m_File ? std::ftell(m_File) : 0;
}

int64_t cAudioFile::Read(void* destination, int64_t count)
{
    if (!m_File || count <= 0)
        return 0;
    return static_cast<int64_t>(std::fread(destination, 1, static_cast<size_t>(count), m_File));
}

bool cAudioFile::Skip(int64_t count)
{
    if (!m_File)
        return false;
    const int64_t target = Tell() + count;
    if (target > m_Size || target < 0)
        return false;
    SeekSet(target);
    return true;
}

int cAudioFile::Seek(int64_t offset, int origin)
{
    if (!m_File)
        return -1;
    return std::fseek(m_File, static_cast<long>(offset), origin);
}

int cAudioFile::SeekSet(int64_t position)
{
    return Seek(position, SEEK_SET);
}

std::shared_ptr<IAudioFile> cAudioFileSystem::Open(const char* name)
{
    auto file = std::make_shared<cAudioFile>();
    if (!file->Open(name))
        return nullptr;
    return file;
}

} // namespace Kelvo
