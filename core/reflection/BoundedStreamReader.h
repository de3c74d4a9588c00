// A view of another stream reader that ends at a given position: records
// read from untrusted data through it cannot reach past their own end.
#pragma once

#include <cstdint>
#include <string>

#include "core/filesystem/Stream.h"

namespace Kelvo {

class CBoundedStreamReader : public IStreamReader
{
public:
    CBoundedStreamReader() = default;
    // The end is clamped to the source's size.
    CBoundedStreamReader(IStreamReader& source, uint32_t end) { Attach(&source, end); }

    void Attach(IStreamReader* source, uint32_t end);
    void SetEnd(uint32_t end);
    uint32_t GetEnd() const { return m_End; }
    uint32_t GetBytesLeft();

    int Read(void* buffer, int size) override;
    void Skip(int offset) override;
    void Seek(uint32_t offset) override;
    uint32_t GetPosition() override;
    bool IsEof() override { return GetBytesLeft() == 0; }
    uint32_t GetSize() override { return m_End; }
    const std::string& GetName() override;

private:
    IStreamReader* m_Source = nullptr;
    uint32_t m_End = 0;
};

} // namespace Kelvo
