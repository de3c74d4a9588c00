// The files the audio back end reads its sounds from, and the file systems
// that open them.
#pragma once

#include <cstdint>
#include <memory>

namespace Kelvo {

class IAudioFile
{
public:
    virtual ~IAudioFile() = default;

    virtual bool IsOpen() = 0;
    virtual int64_t GetSize() = 0;
    virtual int64_t Tell() = 0;
    virtual const char* GetName() = 0;
    // The count of bytes read; -1 for failure.
    virtual int64_t Read(void* destination, int64_t count) = 0;
    virtual bool Skip(int64_t count) = 0;
    // Origin 0 from the start, 1 from the current position, 2 from the end;
    // -1 means failure.
    virtual int Seek(int64_t offset, int origin) = 0;
    virtual int SeekSet(int64_t position) = 0;
};

class IAudioFileSystem
{
public:
    virtual ~IAudioFileSystem() = default;

    // Empty when the file cannot be opened.
    virtual std::shared_ptr<IAudioFile> Open(const char* name) = 0;
};

} // namespace Kelvo
