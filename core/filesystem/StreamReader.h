// Reads a disk file. (Provisional until the platform branch brings the engine's streams.)
#pragma once

#include "core/filesystem/IStreamReader.h"

#include <cstdio>

namespace Kelvo {

class CStreamReader : public IStreamReader
{
public:
    explicit CStreamReader(std::string name);
    ~CStreamReader() override;

    bool Open();

    int Read(void* buffer, int count) override;
    void Skip(int offset) override;
    void Seek(uint32_t offset) override;
    uint32_t GetPosition() override;
    bool IsEof() override;
    uint32_t GetSize() override;
    const std::string& GetName() override;

private:
    std::string m_Name;
    FILE* m_File = nullptr;
    uint32_t m_Size = 0;
};

} // namespace Kelvo
