// Reads bytes held in memory. (Provisional until the platform branch brings the engine's streams.)
#pragma once

#include "core/filesystem/IStreamReader.h"

#include <memory>
#include <vector>

namespace Kelvo {

class CMemoryStreamReader : public IStreamReader
{
public:
    // Reads up to count bytes of the source into its own bytes.
    CMemoryStreamReader(std::shared_ptr<IStreamReader> source, uint32_t count, std::string name);

    int Read(void* buffer, int count) override;
    void Skip(int offset) override;
    void Seek(uint32_t offset) override;
    uint32_t GetPosition() override { return m_Position; }
    bool IsEof() override { return m_Position == m_Bytes.size(); }
    uint32_t GetSize() override { return static_cast<uint32_t>(m_Bytes.size()); }
    const std::string& GetName() override { return m_Name; }

private:
    std::vector<uint8_t> m_Bytes;
    uint32_t m_Position = 0;
    std::string m_Name;
};

} // namespace Kelvo
