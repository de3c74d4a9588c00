// Writes a disk file. (Provisional until the platform branch brings the engine's streams.)
#pragma once

#include "core/filesystem/IStreamWriter.h"

#include <cstdio>

namespace Kelvo {

class CStreamWriter : public IStreamWriter
{
public:
    static constexpr int kWrite = 1;
    static constexpr int kAppend = 2;

    explicit CStreamWriter(std::string name);
    ~CStreamWriter() override;

    bool Open(int mode);

    int Write(const void* buffer, int count) override;
    uint32_t GetPosition() override;
    int WriteAt(uint32_t offset, const void* buffer, int count) override;

private:
    std::string m_Name;
    FILE* m_File = nullptr;
};

} // namespace Kelvo
