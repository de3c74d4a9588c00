// Ogg Vorbis through vorbisfile, delivered as 16-bit signed little-endian PCM.
#pragma once

#include "sound/backend/DecoderBase.h"

#include <vorbis/vorbisfile.h>

namespace Kelvo {

class cVorbisDecoder : public cDecoderBase
{
public:
    cVorbisDecoder();
    ~cVorbisDecoder() override;

    std::shared_ptr<IDecoder> NewInstance() override;
    bool CanDecode(const std::shared_ptr<IAudioFile>& file) override;
    bool Open(const std::shared_ptr<IAudioFile>& file) override;
    void Close() override;
    bool Read(void* destination, uint32_t count, uint32_t& delivered) override;
    bool Seek(uint32_t position) override;
    uint32_t GetLength() override { return m_Total; }
    const SWaveFormat* GetFormat() override { return &m_Format; }
    const char* GetName() override { return "OGG Vorbis Decoder"; }

private:
    // The frames a seek first aims back when it landed too far.
    static constexpr int64_t kFirstBackOff = 1024;

    // Reads and drops that many frames.
    bool SkipFrames(int64_t frames);

    std::shared_ptr<IAudioFile> m_File;
    // Their data source is m_File (a pointer to the shared pointer).
    ov_callbacks m_Callbacks;
    OggVorbis_File m_Vorbis;
    vorbis_info m_Info;
    SWaveFormat m_Format;
    uint32_t m_Total = 0;
    int m_BigEndian = 0;
    bool m_Opened = false;
};

} // namespace Kelvo
