// Audio files read through the engine's file system, so that sounds and
// music come from loose files or packages like every other resource.
#pragma once

#include "sound/backend/IAudioFile.h"

#include <memory>

namespace Kelvo {

class IFileSystem;
class IStreamReader;

class CAudio2File : public IAudioFile
{
public:
    // Open for its whole life when the stream exists, never otherwise.
    explicit CAudio2File(std::shared_ptr<IStreamReader> stream);

    bool IsOpen() override { return m_Stream != nullptr; }
    int64_t GetSize() override;
    int64_t Tell() override;
    const char* GetName() override;
    int64_t Read(void* destination, int64_t count) override;
    bool Skip(int64_t count) override;
    int Seek(int64_t offset, int origin) override;
    // 0 without moving for a position outside the file, 1 after moving.
    int SeekSet(int64_t position) override;

private:
    std::shared_ptr<IStreamReader> m_Stream;
};

class CAudio2FileSystem : public IAudioFileSystem
{
public:
    explicit CAudio2FileSystem(std::shared_ptr<IFileSystem> fileSystem);

    std::shared_ptr<IAudioFile> Open(const char* name) override;

private:
    std::shared_ptr<IFileSystem> m_FileSystem;
};

} // namespace Kelvo
