// Core Audio Format files holding IMA4 ADPCM or Apple Lossless, delivered as
// PCM. Its large read blocks come from the decode-buffer pool.
#pragma once

#include "sound/backend/DecoderBase.h"

#include <vector>

namespace Kelvo {

class ALACDecoder;

class cCaffDecoder : public cDecoderBase
{
public:
    cCaffDecoder() = default;
    ~cCaffDecoder() override;

    std::shared_ptr<IDecoder> NewInstance() override;
    bool CanDecode(const std::shared_ptr<IAudioFile>& file) override;
    bool Open(const std::shared_ptr<IAudioFile>& file) override;
    void Close() override;
    bool Read(void* destination, uint32_t count, uint32_t& delivered) override;
    bool Seek(uint32_t position) override;
    uint32_t GetLength() override { return m_Total; }
    const SWaveFormat* GetFormat() override { return &m_Format; }
    const char* GetName() override { return "CAFF Decoder"; }

private:
    // What the chunk walk found.
    struct SDescription
    {
        bool hasDescription = false;
        bool hasCookie = false;
        bool hasPacketTable = false;
        bool hasData = false;
        double sampleRate = 0;
        uint32_t formatId = 0;
        uint32_t formatFlags = 0;
        uint32_t bytesPerPacket = 0;
        uint32_t framesPerPacket = 0;
        uint32_t channelsPerFrame = 0;
        uint32_t bitsPerChannel = 0;
        uint64_t numberPackets = 0;
        uint64_t numberValidFrames = 0;
        uint32_t primingFrames = 0;
        uint32_t remainderFrames = 0;
        int64_t tablePosition = 0;
        uint64_t tableBytes = 0;
        // Loaded only by Open.
        std::vector<uint32_t> packetSizes;
        std::vector<uint64_t> packetOffsets;
        int64_t cookiePosition = 0;
        uint64_t cookieSize = 0;
        std::vector<uint8_t> cookie;
        int64_t dataStart = 0;
        uint64_t dataSize = 0;
    };

    bool WalkChunks(IAudioFile& file, bool load);
    bool ReadPacketTable(IAudioFile& file, uint64_t size, bool load);
    // The description's numbers are ones this decoder can work with.
    bool DescriptionUsable() const;
    bool OpenAlac();
    bool OpenIma4();
    bool ReadIma4(uint8_t* destination, uint32_t count, uint32_t& delivered);
    bool ReadAlac(uint8_t* destination, uint32_t count, uint32_t& delivered);

    std::shared_ptr<IAudioFile> m_File;
    SWaveFormat m_Format;
    SDescription m_Description;
    std::shared_ptr<ALACDecoder> m_Alac;
    uint32_t m_Total = 0;
    uint32_t m_FrameOffset = 0;
    uint64_t m_PacketIndex = 0;
    uint64_t m_PacketCount = 0;
    bool m_Opened = false;
};

} // namespace Kelvo
