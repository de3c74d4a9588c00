#include "sound/backend/CaffDecoder.h"

#include "core/base/Log.h"
#include "platform/sys/alac/ALACDecoder.h"
#include "sound/backend/DecodePool.h"
#include "sound/backend/Ima4.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Kelvo {
namespace {

constexpr uint32_t FourCc(const char (&text)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24 | static_cast<uint8_t>(text[1]) << 16 |
           static_cast<uint8_t>(text[2]) << 8 | static_cast<uint8_t>(text[3]);
}

constexpr uint32_t kIma4 = FourCc("ima4");
constexpr uint32_t kAlac = FourCc("alac");

constexpr uint32_t kIma4BlockSize = 32768; // packet and decoded blocks of one IMA4 read
constexpr uint32_t kAlacBlockMargin = 512;
constexpr uint32_t kMostFramesPerPacket = 1u << 16;
constexpr uint64_t kChunkToEnd = ~0ull; // a "data" size of all ones runs to the end of the file

uint64_t Be(const uint8_t* bytes, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[i];
    return value;
}

bool ReadExactly(IAudioFile& file, void* destination, int64_t count)
{
    return file.Read(destination, count) == count;
}

bool CheckHeader(IAudioFile& file)
{
    uint8_t header[8];
    return ReadExactly(file, header, 8) && std::memcmp(header, "caff", 4) == 0 && Be(header + 4, 2) == 1 &&
           Be(header + 6, 2) == 0;
}

// One packet size of the table: 7 bits a byte, most significant group first,
// a set top bit meaning another byte follows, at most 5 bytes.
bool ReadPacketSize(const uint8_t*& cursor, const uint8_t* end, uint32_t& size)
{
    uint64_t value = 0;
    for (int i = 0; i < 5 && cursor < end; ++i) {
        const uint8_t byte = *cursor++;
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80)) {
            if (value > UINT32_MAX)
                return false;
            size = static_cast<uint32_t>(value);
            return true;
        }
    }
    return false;
}

} // namespace

cCaffDecoder::~cCaffDecoder()
{
    Close();
}

std::shared_ptr<IDecoder> cCaffDecoder::NewInstance()
{
    return std::make_shared<cCaffDecoder>();
}

bool cCaffDecoder::ReadPacketTable(IAudioFile& file, uint64_t size, bool load)
{
    SDescription& d = m_Description;
    uint8_t header[24];
    if (size < sizeof header || !ReadExactly(file, header, sizeof header))
        return false;
    d.hasPacketTable = true;
    d.tableBytes = size - sizeof header;
    d.numberPackets = Be(header, 8);
    d.numberValidFrames = Be(header + 8, 8);
    d.primingFrames = static_cast<uint32_t>(Be(header + 16, 4));
    d.remainderFrames = static_cast<uint32_t>(Be(header + 20, 4));
    d.tablePosition = file.Tell();
    if (!load)
        return file.Skip(static_cast<int64_t>(d.tableBytes));

    std::vector<uint8_t> table(d.tableBytes);
    if (!ReadExactly(file, table.data(), static_cast<int64_t>(table.size())))
        return false;
    d.packetSizes.clear();
    d.packetOffsets.clear();
    const uint8_t* cursor = table.data();
    const uint8_t* end = cursor + table.size();
    uint64_t offset = 0;
    uint32_t packetSize = 0;
    while (d.packetSizes.size() < d.numberPackets && ReadPacketSize(cursor, end, packetSize)) {
        d.packetSizes.push_back(packetSize);
        d.packetOffsets.push_back(offset);
        offset += packetSize;
    }
    // A table claiming more packets than its bytes hold keeps the ones it has.
    if (d.packetSizes.size() < d.numberPackets) {
        Log("CAF file %s: packet table holds %zu of %llu packets", file.GetName(), d.packetSizes.size(),
            static_cast<unsigned long long>(d.numberPackets));
        d.numberPackets = d.packetSizes.size();
    }
    return true;
}

bool cCaffDecoder::WalkChunks(IAudioFile& file, bool load)
{
    SDescription& d = m_Description;
    const int64_t fileSize = file.GetSize();
    while (file.Tell() < fileSize - 1) {
        uint8_t header[12];
        if (!ReadExactly(file, header, sizeof header))
            return false;
        const uint32_t type = static_cast<uint32_t>(Be(header, 4));
        const uint64_t size = Be(header + 4, 8);
        const int64_t start = file.Tell();
        const uint64_t left = static_cast<uint64_t>(fileSize - start);

        if (type == FourCc("data")) {
            if (left < 4 || (size < 4 && size != kChunkToEnd))
                return false;
            d.hasData = true;
            d.dataStart = start + 4;
            // A data chunk cut short by the end of the file keeps what is there.
            d.dataSize = size == kChunkToEnd ? left - 4 : std::min(size, left) - 4;
            if (file.SeekSet(d.dataStart + static_cast<int64_t>(d.dataSize)) == -1)
                return false;
            continue;
        }
        if (size > left)
            return false;
        if (type == FourCc("desc")) {
            uint8_t desc[32];
            if (size < sizeof desc || !ReadExactly(file, desc, sizeof desc) ||
                !file.Skip(static_cast<int64_t>(size - sizeof desc)))
                return false;
            d.hasDescription = true;
            const uint64_t rateBits = Be(desc, 8);
            std::memcpy(&d.sampleRate, &rateBits, 8);
            d.formatId = static_cast<uint32_t>(Be(desc + 8, 4));
            d.formatFlags = static_cast<uint32_t>(Be(desc + 12, 4));
            d.bytesPerPacket = static_cast<uint32_t>(Be(desc + 16, 4));
            d.framesPerPacket = static_cast<uint32_t>(Be(desc + 20, 4));
            d.channelsPerFrame = static_cast<uint32_t>(Be(desc + 24, 4));
            d.bitsPerChannel = static_cast<uint32_t>(Be(desc + 28, 4));
        } else if (type == FourCc("kuki")) {
            d.hasCookie = true;
            d.cookiePosition = start;
            d.cookieSize = size;
            if (load) {
                d.cookie.resize(size);
                if (!ReadExactly(file, d.cookie.data(), static_cast<int64_t>(size)))
                    return false;
            } else if (!file.Skip(static_cast<int64_t>(size))) {
                return false;
            }
        } else if (type == FourCc("pakt")) {
            if (!ReadPacketTable(file, size, load))
                return false;
        } else if (!file.Skip(static_cast<int64_t>(size))) {
            return false;
        }
    }
    return true;
}

bool cCaffDecoder::DescriptionUsable() const
{
    const SDescription& d = m_Description;
    if (!std::isfinite(d.sampleRate) || d.sampleRate < 1 || d.sampleRate >= 2147483648.0)
        return false;
    if (d.formatId == kIma4)
        return (d.channelsPerFrame == 1 || d.channelsPerFrame == 2) &&
               d.framesPerPacket == kIma4FramesPerPacket && d.bytesPerPacket == kIma4BlockBytes * d.channelsPerFrame;
    if (d.formatId == kAlac)
        return d.channelsPerFrame >= 1 && d.channelsPerFrame <= 8 && d.framesPerPacket >= 1 &&
               d.framesPerPacket <= kMostFramesPerPacket;
    return false;
}

bool cCaffDecoder::CanDecode(const std::shared_ptr<IAudioFile>& file)
{
    if (!file || m_Opened)
        return false;
    const int64_t position = file->Tell();
    bool accepted = CheckHeader(*file) && WalkChunks(*file, false) && m_Description.hasDescription &&
                    DescriptionUsable();
    if (accepted && m_Description.formatId == kAlac) {
        const SDescription& d = m_Description;
        accepted = d.hasCookie && d.hasPacketTable && d.hasData;
        if (accepted) {
            std::vector<uint8_t> cookie(d.cookieSize);
            ALACSpecificConfig config;
            accepted = file->SeekSet(d.cookiePosition) != -1 &&
                       ReadExactly(*file, cookie.data(), static_cast<int64_t>(cookie.size())) &&
                       ALACDecoder::ParseConfig(cookie.data(), static_cast<uint32_t>(cookie.size()), config) == 0;
        }
    }
    m_Description = SDescription();
    file->SeekSet(position);
    return accepted;
}

bool cCaffDecoder::OpenAlac()
{
    const SDescription& d = m_Description;
    if (!d.hasCookie || !d.hasPacketTable || !d.hasData || d.cookie.size() > UINT32_MAX)
        return false;
    m_Alac = std::make_shared<ALACDecoder>();
    if (m_Alac->Init(d.cookie.data(), static_cast<uint32_t>(d.cookie.size())) != 0)
        return false;
    const uint32_t bytesPerSample = m_Alac->BitDepth() / 8;
    const ALACSpecificConfig& config = m_Alac->Config();
    // Decode checks each packet against these; a mismatch would fail them all.
    if (config.numChannels != d.channelsPerFrame || d.framesPerPacket > config.frameLength ||
        config.frameLength > kMostFramesPerPacket || bytesPerSample == 0)
        return false;
    if (d.numberValidFrames > UINT32_MAX)
        return false;
    const uint64_t total = d.numberValidFrames * bytesPerSample * d.channelsPerFrame;
    if (total > UINT32_MAX)
        return false;
    m_Total = static_cast<uint32_t>(total);
    m_Format.bitsPerSample = static_cast<uint16_t>(m_Alac->BitDepth());
    m_Format.blockAlign = static_cast<uint16_t>(bytesPerSample * d.channelsPerFrame);
    return true;
}

bool cCaffDecoder::OpenIma4()
{
    const SDescription& d = m_Description;
    m_PacketCount = d.dataSize / d.bytesPerPacket;
    const uint64_t total = uint64_t{d.framesPerPacket} * d.channelsPerFrame * 2 * m_PacketCount;
    if (total > UINT32_MAX)
        return false;
    m_Total = static_cast<uint32_t>(total);
    m_Format.bitsPerSample = 16;
    m_Format.blockAlign = static_cast<uint16_t>(d.channelsPerFrame * 2);
    return true;
}

bool cCaffDecoder::Open(const std::shared_ptr<IAudioFile>& file)
{
    if (!file || m_Opened)
        return false;
    const int64_t position = file->Tell();
    m_Format = SWaveFormat();
    bool opened = CheckHeader(*file) && WalkChunks(*file, true) && m_Description.hasDescription &&
                  DescriptionUsable();
    if (opened)
        opened = m_Description.formatId == kAlac ? OpenAlac() : OpenIma4();
    if (!opened) {
        Log("CAF file %s: not a CAF file this decoder can read", file->GetName());
        Close();
        file->SeekSet(position);
        return false;
    }
    m_Format.formatTag = 1;
    m_Format.channels = static_cast<uint16_t>(m_Description.channelsPerFrame);
    m_Format.samplesPerSec = static_cast<uint32_t>(m_Description.sampleRate);
    m_Format.avgBytesPerSec = m_Format.blockAlign * m_Format.samplesPerSec;
    m_Format.extraSize = 20;
    m_FrameOffset = 0;
    m_PacketIndex = 0;
    file->SeekSet(m_Description.dataStart);
    m_File = file;
    m_Opened = true;
    return true;
}

void cCaffDecoder::Close()
{
    m_Opened = false;
    m_File.reset();
    m_Alac.reset();
    m_Total = 0;
    m_PacketIndex = 0;
    m_PacketCount = 0;
    m_FrameOffset = 0;
    m_Description = SDescription();
}

bool cCaffDecoder::Seek(uint32_t position)
{
    if (!m_File || !m_Opened || position >= m_Total)
        return false;
    const SDescription& d = m_Description;
    const uint32_t frame = position / m_Format.blockAlign;
    const uint64_t packet = frame / d.framesPerPacket;
    const bool alac = d.formatId == kAlac;
    if (packet >= (alac ? d.packetOffsets.size() : m_PacketCount))
        return false;
    m_PacketIndex = packet;
    m_FrameOffset = frame % d.framesPerPacket;
    const uint64_t offset = alac ? d.packetOffsets[packet] : packet * d.bytesPerPacket;
    // As in the wave decoder: a cut file may not hold the position.
    const int64_t target = d.dataStart + static_cast<int64_t>(offset);
    return m_File->SeekSet(target) != -1 && m_File->Tell() == target;
}

bool cCaffDecoder::Read(void* destination, uint32_t count, uint32_t& delivered)
{
    delivered = 0;
    if (!m_Opened)
        return false;
    auto* out = static_cast<uint8_t*>(destination);
    const bool result = m_Description.formatId == kAlac ? ReadAlac(out, count, delivered)
                                                        : ReadIma4(out, count, delivered);
    m_FrameOffset = (delivered / m_Format.blockAlign + m_FrameOffset) % m_Description.framesPerPacket;
    return result;
}

bool cCaffDecoder::ReadIma4(uint8_t* destination, uint32_t count, uint32_t& delivered)
{
    const SDescription& d = m_Description;
    cPoolBlock packets(kIma4BlockSize);
    cPoolBlock decoded(kIma4BlockSize);
    const uint32_t blockAlign = m_Format.blockAlign;
    const uint32_t packetBytes = blockAlign * d.framesPerPacket; // decoded bytes per packet
    const uint32_t perBatch = kIma4BlockSize / packetBytes;
    uint32_t skip = m_FrameOffset * blockAlign;
    uint64_t needed = (uint64_t{skip} + count + packetBytes - 1) / packetBytes;
    uint32_t wanted = count;
    while (wanted > 0) {
        if (m_PacketIndex >= m_PacketCount)
            return false;
        const uint64_t batch = std::min<uint64_t>({perBatch, needed, m_PacketCount - m_PacketIndex});
        const int64_t read = m_File->Read(packets.Data(), static_cast<int64_t>(batch * d.bytesPerPacket));
        const uint32_t got = read > 0 ? static_cast<uint32_t>(read / d.bytesPerPacket) : 0;
        if (got == 0)
            return false;
        m_PacketIndex += got;
        needed -= got;
        if (d.channelsPerFrame == 1) {
            DecodeIma4Channel(packets.Data(), got, 1, 0, decoded.Data());
        } else {
            DecodeIma4Channel(packets.Data(), got, 2, 1, decoded.Data());
            DecodeIma4Channel(packets.Data(), got, 2, 0, decoded.Data());
        }
        const uint32_t available = got * packetBytes - skip;
        const uint32_t copy = std::min(available, wanted);
        std::memcpy(destination + delivered, decoded.Data() + skip, copy);
        delivered += copy;
        wanted -= copy;
        skip = 0;
        // The file ended inside the batch.
        if (got < batch && wanted > 0)
            return false;
    }
    return true;
}

bool cCaffDecoder::ReadAlac(uint8_t* destination, uint32_t count, uint32_t& delivered)
{
    const SDescription& d = m_Description;
    const uint32_t blockAlign = m_Format.blockAlign;
    const size_t blockSize = size_t{blockAlign} * d.framesPerPacket + kAlacBlockMargin;
    const size_t workSize = size_t{m_Alac->FrameLength()} * 12 + 1024;
    cPoolBlock input(blockSize);
    cPoolBlock output(blockSize);
    cPoolBlock work(workSize);
    uint32_t skip = m_FrameOffset * blockAlign;
    uint32_t wanted = count;
    const uint64_t packetCount = d.packetSizes.size();
    while (wanted > 0) {
        if (m_PacketIndex >= packetCount)
            return false;
        const uint32_t size = d.packetSizes[m_PacketIndex];
        // Packets larger than their block or reaching past the data are broken.
        if (size == 0 || size > blockSize || d.packetOffsets[m_PacketIndex] + size > d.dataSize)
            return false;
        if (!ReadExactly(*m_File, input.Data(), size))
            return false;
        ++m_PacketIndex;
        BitBuffer bits{input.Data(), input.Data() + size, 0, size};
        uint32_t frames = 0;
        if (m_Alac->Decode(&bits, output.Data(), d.framesPerPacket, d.channelsPerFrame, &frames, work.Data(),
                           work.Data() + workSize) != 0)
            return false;
        const uint64_t decoded = uint64_t{blockAlign} * frames;
        const uint32_t available = decoded > skip ? static_cast<uint32_t>(decoded - skip) : 0;
        if (available == 0)
            return false;
        const uint32_t copy = std::min(available, wanted);
        std::memcpy(destination + delivered, output.Data() + skip, copy);
        delivered += copy;
        wanted -= copy;
        skip = 0;
        if (m_PacketIndex == packetCount)
            break;
    }
    return true;
}

} // namespace Kelvo
