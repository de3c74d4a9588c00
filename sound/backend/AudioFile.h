// Plain audio files through the C runtime.
#pragma once

#include "sound/backend/IAudioFile.h"

#include <cstdio>
#include <string>

namespace Kelvo {

class cAudioFile : public IAudioFile
{
public:
    cAudioFile() = default;
    ~cAudioFile() override;
    cAudioFile(const cAudioFile&) = delete;
    cAudioFile& operator=(const cAudioFile&) = delete;

    bool Open(const char* name);
    void Close();

    bool IsOpen() override { return m_File != nullptr; }
    int64_t GetSize() override { return m_Size; }
    int64_t Tell() override;
    const char* GetName() override { return m_Name.c_str(); }
    int64_t Read(void* destination, int64_t count) override;
    bool Skip(int64_t count) override;
    int Seek(int64_t offset, int origin) override;
    int SeekSet(int64_t position) override;

private:
    FILE* m_File = nullptr;
    int64_t m_Size = 0;
    std::string m_Name;
};

class cAudioFileSystem : public IAudioFileSystem
{
public:
    std::shared_ptr<IAudioFile> Open(const char* name) override;
};

} // namespace Kelvo
