#include "tests/platform/sys/dsound/DsoundTestSupport.h"

#include <cstring>

namespace Kelvo::dsound::test {

WAVEFORMATEX PcmFormat(uint32_t rate, uint16_t channels, uint16_t bits)
{
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = rate;
    format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    format.wBitsPerSample = bits;
    return format;
}

HWND FakeWindow()
{
    static int window;
    return reinterpret_cast<HWND>(&window);
}

std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples)
{
    std::vector<uint8_t> bytes;
    for (int16_t sample : samples)
    {
        const auto bits = static_cast<uint16_t>(sample);
        bytes.push_back(static_cast<uint8_t>(bits & 0xFF));
        bytes.push_back(static_cast<uint8_t>(bits >> 8));
    }
    return bytes;
}

std::vector<int16_t> Ramp(size_t count, int step)
{
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(static_cast<int>(i) * step);
    return samples;
}

void DsoundTest::SetUp()
{
    SelectDsoundOutput(DsoundOutput::Manual, m_OutputRate);
    ASSERT_EQ(DirectSoundCreate8(nullptr, &m_DirectSound, nullptr), DS_OK);
    ASSERT_EQ(m_DirectSound->SetCooperativeLevel(FakeWindow(), DSSCL_PRIORITY), DS_OK);
}

void DsoundTest::TearDown()
{
    for (IDirectSoundBuffer8* buffer : m_Buffers)
    {
        EXPECT_EQ(buffer->Release(), 0u);
    }
    if (m_DirectSound)
    {
        EXPECT_EQ(m_DirectSound->Release(), 0u);
    }
    SelectDsoundOutput(DsoundOutput::Device);
}

IDirectSoundBuffer8* DsoundTest::MakeBuffer(const WAVEFORMATEX& format, DWORD bytes, DWORD flags)
{
    WAVEFORMATEX copy = format;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = flags;
    desc.dwBufferBytes = bytes;
    desc.lpwfxFormat = &copy;
    IDirectSoundBuffer8* buffer = nullptr;
    if (m_DirectSound->CreateSoundBuffer(&desc, &buffer, nullptr) != DS_OK)
        return nullptr;
    m_Buffers.push_back(buffer);
    return buffer;
}

IDirectSoundBuffer8* DsoundTest::MonoBuffer(uint32_t rate, const std::vector<int16_t>& samples)
{
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(rate, 1, 16), static_cast<DWORD>(samples.size() * 2));
    EXPECT_NE(buffer, nullptr);
    if (buffer)
        Write(buffer, 0, Samples16(samples));
    return buffer;
}

void* DsoundTest::LockRange(IDirectSoundBuffer8* buffer, DWORD offset, DWORD bytes, DWORD* size)
{
    void* region = nullptr;
    DWORD locked = 0;
    EXPECT_EQ(buffer->Lock(offset, bytes, &region, &locked, nullptr, nullptr, 0), DS_OK);
    EXPECT_EQ(locked, bytes);
    if (size)
        *size = locked;
    return region;
}

void DsoundTest::Write(IDirectSoundBuffer8* buffer, DWORD offset, const std::vector<uint8_t>& bytes)
{
    void* region = nullptr;
    DWORD size = 0;
    ASSERT_EQ(buffer->Lock(offset, static_cast<DWORD>(bytes.size()), &region, &size, nullptr, nullptr, 0), DS_OK);
    ASSERT_EQ(size, bytes.size());
    std::memcpy(region, bytes.data(), bytes.size());
    ASSERT_EQ(buffer->Unlock(region, size, nullptr, 0), DS_OK);
}

std::vector<int16_t> DsoundTest::Step(uint32_t frames)
{
    std::vector<int16_t> mixed;
    EXPECT_EQ(StepDsoundClock(m_DirectSound, frames, &mixed), DS_OK);
    return mixed;
}

DWORD DsoundTest::PlayCursor(IDirectSoundBuffer8* buffer)
{
    DWORD play = 0xFFFFFFFF;
    EXPECT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
    return play;
}

DWORD DsoundTest::Status(IDirectSoundBuffer8* buffer)
{
    DWORD status = 0xFFFFFFFF;
    EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
    return status;
}

} // namespace Kelvo::dsound::test
