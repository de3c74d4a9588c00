#include "sound/backend/WaveDecoder.h"

#include "core/base/Log.h"
#include "core/filesystem/ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace Kelvo {
namespace {

constexpr uint32_t kFormatBudget = 2048; // at most 256 chunk headers
constexpr uint32_t kDataBudget = 1024;   // at most 128

uint16_t Le16(const uint8_t* bytes)
{
    return LoadLittleEndian<uint16_t>(bytes);
}

uint32_t Le32(const uint8_t* bytes)
{
    return LoadLittleEndian<uint32_t>(bytes);
}

// The next chunk header. After an odd-sized chunk RIFF puts a pad byte,
// zero; some writers leave it out, and then the byte is the header's first
// (a letter of the chunk's name).
bool ReadChunkHeader(IAudioFile& file, bool afterOdd, uint8_t (&header)[8])
{
    if (!afterOdd)
        return file.Read(header, 8) == 8;
    if (file.Read(header, 1) != 1)
        return false;
    if (header[0] == 0)
        return file.Read(header, 8) == 8;
    return file.Read(header + 1, 7) == 7;
}

// Walks chunk headers until one is named id; the size of that chunk, the
// file just past its header. `afterOdd`: the chunk before ends at an odd
// size.
bool FindChunk(IAudioFile& file, const char* id, uint32_t budget, bool afterOdd, uint32_t& size)
{
    while (budget != 0) {
        uint8_t header[8];
        if (!ReadChunkHeader(file, afterOdd, header))
            return false;
        const uint32_t chunkSize = Le32(header + 4);
        if (std::memcmp(header, id, 4) == 0) {
            size = chunkSize;
            return true;
        }
        if (budget < 8 || !file.Skip(chunkSize))
            return false;
        afterOdd = chunkSize % 2 != 0;
        budget -= 8;
    }
    return false;
}

} // namespace

cWaveDecoder::~cWaveDecoder()
{
    Close();
}

std::shared_ptr<IDecoder> cWaveDecoder::NewInstance()
{
    return std::make_shared<cWaveDecoder>();
}

bool cWaveDecoder::ReadHeaders(IAudioFile& file, SWaveFormat& format, uint32_t& dataSize)
{
    uint8_t riff[12];
    if (file.Read(riff, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    uint32_t formatSize = 0;
    if (!FindChunk(file, "fmt ", kFormatBudget, false, formatSize))
        return false;
    uint8_t fields[16];
    if (formatSize < sizeof fields || file.Read(fields, sizeof fields) != sizeof fields)
        return false;
    format = SWaveFormat();
    format.formatTag = Le16(fields);
    format.channels = Le16(fields + 2);
    format.samplesPerSec = Le32(fields + 4);
    format.avgBytesPerSec = Le32(fields + 8);
    format.blockAlign = Le16(fields + 12);
    format.bitsPerSample = Le16(fields + 14);
    if (format.formatTag != 1) {
        Log("Wave file %s: format tag %u is not PCM", file.GetName(), format.formatTag);
        return false;
    }
    // Whoever plays the sound divides by these.
    if (format.channels == 0 || format.blockAlign == 0) {
        Log("Wave file %s: no channels or no frame size", file.GetName());
        return false;
    }
    if (formatSize > sizeof fields && !file.Skip(formatSize - sizeof fields))
        return false;
    return FindChunk(file, "data", kDataBudget, formatSize % 2 != 0, dataSize);
}

bool cWaveDecoder::CanDecode(const std::shared_ptr<IAudioFile>& file)
{
    if (!file)
        return false;
    const int64_t position = file->Tell();
    SWaveFormat scratch;
    uint32_t dataSize = 0;
    const bool accepted = ReadHeaders(*file, scratch, dataSize);
    file->SeekSet(position);
    return accepted;
}

bool cWaveDecoder::Open(const std::shared_ptr<IAudioFile>& file)
{
    if (!file)
        return false;
    Close();
    uint32_t dataSize = 0;
    if (!ReadHeaders(*file, m_Format, dataSize)) {
        m_Format = SWaveFormat();
        return false;
    }
    m_File = file;
    m_DataSize = dataSize;
    m_DataStart = file->Tell();
    m_Position = 0;
    return true;
}

void cWaveDecoder::Close()
{
    m_File.reset();
    m_DataSize = 0;
    m_DataStart = 0;
    m_Position = 0;
}

bool cWaveDecoder::Read(void* destination, uint32_t count, uint32_t& delivered)
{
    delivered = 0;
    if (!m_File || m_Position >= m_DataSize)
        return false;
    count = std::min(count, m_DataSize - m_Position);
    const int64_t read = m_File->Read(destination, count);
    if (read < 0)
        return false;
    delivered = static_cast<uint32_t>(read);
    return true;
}

bool cWaveDecoder::Seek(uint32_t position)
{
    if (!m_File || position >= m_DataSize)
        return false;
    m_Position = position;
    // The two kinds of file answer SeekSet differently; where the file stands
    // tells whether a cut file holds the position.
    const int64_t target = m_DataStart + position;
    return m_File->SeekSet(target) != -1 && m_File->Tell() == target;
}

} // namespace Kelvo
