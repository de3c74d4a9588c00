// Uncompressed PCM from RIFF wave files.
#pragma once

#include "sound/backend/DecoderBase.h"

namespace Kelvo {

class cWaveDecoder : public cDecoderBase
{
public:
    cWaveDecoder() = default;
    ~cWaveDecoder() override;

    std::shared_ptr<IDecoder> NewInstance() override;
    bool CanDecode(const std::shared_ptr<IAudioFile>& file) override;
    bool Open(const std::shared_ptr<IAudioFile>& file) override;
    void Close() override;
    // Bounded by the position of the last Seek (0 after Open): every caller
    // opens or seeks right before its one read.
    bool Read(void* destination, uint32_t count, uint32_t& delivered) override;
    bool Seek(uint32_t position) override;
    uint32_t GetLength() override { return m_DataSize; }
    const SWaveFormat* GetFormat() override { return &m_Format; }
    const char* GetName() override { return "Wave Decoder"; }

private:
    // Header, format and data chunk; the file ends at the first data byte.
    static bool ReadHeaders(IAudioFile& file, SWaveFormat& format, uint32_t& dataSize);

    std::shared_ptr<IAudioFile> m_File;
    SWaveFormat m_Format;
    uint32_t m_DataSize = 0;
    int64_t m_DataStart = 0;
    uint32_t m_Position = 0;
};

} // namespace Kelvo
