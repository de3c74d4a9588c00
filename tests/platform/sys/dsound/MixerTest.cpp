#include "tests/platform/sys/dsound/DsoundTestSupport.h"

#include <cmath>
#include <cstring>

namespace Kelvo::dsound::test {
namespace {

using DsoundMixer = DsoundTest;

struct PaceCase
{
    DWORD frequency;
    uint32_t outputFrames;
    DWORD cursorBytes;
};

TEST_F(DsoundMixer, CursorAdvancesAtTheBufferFrequency)
{
    // A 22,050 Hz mono 16-bit sound on a 44,100 Hz output.
    const PaceCase cases[] = {
        {44100, 100, 200}, // pitch 2: one frame per output frame
        {22050, 100, 100}, // its own rate: half as fast
        {11025, 100, 50},
        {33075, 100, 150},
        {DSBFREQUENCY_ORIGINAL, 64, 64},
    };
    for (const PaceCase& c : cases)
    {
        SCOPED_TRACE(c.frequency);
        IDirectSoundBuffer8* buffer = MonoBuffer(22050, std::vector<int16_t>(22050, 100));
        ASSERT_NE(buffer, nullptr);
        ASSERT_EQ(buffer->SetFrequency(c.frequency), DS_OK);
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        Step(c.outputFrames);
        EXPECT_EQ(PlayCursor(buffer), c.cursorBytes);
        Step(c.outputFrames);
        EXPECT_EQ(PlayCursor(buffer), 2 * c.cursorBytes);
        EXPECT_EQ(buffer->Stop(), DS_OK);
    }
}

TEST_F(DsoundMixer, ManualClockRunsAtItsChosenRate)
{
    IDirectSound8* other = nullptr;
    SelectDsoundOutput(DsoundOutput::Manual, 22050);
    ASSERT_EQ(DirectSoundCreate8(nullptr, &other, nullptr), DS_OK);
    EXPECT_EQ(GetDsoundOutputRate(other), 22050u);
    ASSERT_EQ(other->SetCooperativeLevel(FakeWindow(), DSSCL_PRIORITY), DS_OK);
    WAVEFORMATEX format = PcmFormat(22050, 1, 16);
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), kAllControls, 4000, 0, &format, {}};
    IDirectSoundBuffer8* buffer = nullptr;
    ASSERT_EQ(other->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(StepDsoundClock(other, 300, nullptr), DS_OK);
    DWORD play = 0;
    ASSERT_EQ(buffer->GetCurrentPosition(&play, nullptr), DS_OK);
    EXPECT_EQ(play, 600u);
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(other->Release(), 0u);
}

TEST_F(DsoundMixer, LoopingBufferWrapsToItsStart)
{
    IDirectSoundBuffer8* buffer = MonoBuffer(44100, Ramp(1000, 1));
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    const std::vector<int16_t> mixed = Step(1500);
    EXPECT_EQ(PlayCursor(buffer), 1000u); // 500 frames into the second pass
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    for (size_t frame = 0; frame < 1500; ++frame)
    {
        ASSERT_EQ(mixed[2 * frame], static_cast<int16_t>(frame % 1000)) << frame;
        ASSERT_EQ(mixed[2 * frame + 1], static_cast<int16_t>(frame % 1000)) << frame;
    }
}

TEST_F(DsoundMixer, OneShotStopsAtItsEndAndRewinds)
{
    IDirectSoundBuffer8* buffer = MonoBuffer(44100, std::vector<int16_t>(1000, 1234));
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING);
    std::vector<int16_t> mixed = Step(999);
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING);
    EXPECT_EQ(PlayCursor(buffer), 1998u);
    mixed = Step(501);
    EXPECT_EQ(Status(buffer), 0u);
    EXPECT_EQ(PlayCursor(buffer), 0u);
    EXPECT_EQ(mixed[0], 1234); // the last frame still sounds
    for (size_t i = 2; i < mixed.size(); ++i)
        ASSERT_EQ(mixed[i], 0) << i;
}

TEST_F(DsoundMixer, PlayStartsFromTheCursorAndStopKeepsIt)
{
    IDirectSoundBuffer8* buffer = MonoBuffer(44100, Ramp(1000, 10));
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->SetCurrentPosition(401), DS_OK); // rounds down to frame 200
    EXPECT_EQ(PlayCursor(buffer), 400u);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    std::vector<int16_t> mixed = Step(10);
    EXPECT_EQ(mixed[0], 2000);
    EXPECT_EQ(mixed[18], 2090);
    ASSERT_EQ(buffer->Stop(), DS_OK);
    EXPECT_EQ(PlayCursor(buffer), 420u);
    mixed = Step(10);
    EXPECT_EQ(mixed[0], 0);
    EXPECT_EQ(PlayCursor(buffer), 420u);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    mixed = Step(1);
    EXPECT_EQ(mixed[0], 2100);
}

TEST_F(DsoundMixer, PlayOnAPlayingBufferOnlyChangesLooping)
{
    IDirectSoundBuffer8* buffer = MonoBuffer(44100, std::vector<int16_t>(1000, 5));
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    Step(600);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(PlayCursor(buffer), 1200u);
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    Step(600);
    EXPECT_EQ(PlayCursor(buffer), 400u); // wrapped instead of stopping
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(PlayCursor(buffer), 400u);
    Step(800);
    EXPECT_EQ(Status(buffer), 0u);
}

struct LevelCase
{
    LONG volume;
    LONG pan;
    double left; // share of the sample heard on each side
    double right;
};

TEST_F(DsoundMixer, VolumeAndPanScaleTheSamples)
{
    const double minus693 = std::pow(10.0, -693 / 2000.0);
    const LevelCase cases[] = {
        {0, 0, 1.0, 1.0},
        {-10000, 0, 0.0, 0.0},
        {-693, 0, minus693, minus693},
        {-2000, 0, 0.1, 0.1},
        {0, -10000, 1.0, 0.0},
        {0, 10000, 0.0, 1.0},
        {0, -693, 1.0, minus693},
        {0, 693, minus693, 1.0},
        {-693, 693, minus693 * minus693, minus693},
    };
    for (const LevelCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.volume << " " << c.pan);
        IDirectSoundBuffer8* buffer = MonoBuffer(44100, std::vector<int16_t>(100, 16000));
        ASSERT_NE(buffer, nullptr);
        ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
        ASSERT_EQ(buffer->SetPan(c.pan), DS_OK);
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        const std::vector<int16_t> mixed = Step(4);
        EXPECT_NEAR(mixed[0], 16000 * c.left, 1.0);
        EXPECT_NEAR(mixed[1], 16000 * c.right, 1.0);
        EXPECT_EQ(mixed[6], mixed[0]);
        EXPECT_EQ(buffer->Stop(), DS_OK);
    }
}

struct MixFormatCase
{
    uint16_t bits;
    uint16_t channels;
    std::vector<uint8_t> frame;
    int16_t left;
    int16_t right;
};

TEST_F(DsoundMixer, EverySampleFormatMixesToItsLevel)
{
    const MixFormatCase cases[] = {
        {8, 1, {0xC0}, 16384, 16384},
        {8, 1, {0x80}, 0, 0},
        {8, 2, {0x00, 0xFF}, -32768, 32512},
        {16, 1, {0x00, 0xC0}, -16384, -16384},
        {16, 2, {0xE8, 0x03, 0x30, 0xF8}, 1000, -2000},
        {24, 1, {0x00, 0x00, 0x40}, 16384, 16384},
        {24, 2, {0x80, 0x00, 0x20, 0x00, 0x00, 0xE0}, 8192, -8192},
        {32, 1, {0x00, 0x00, 0x00, 0x40}, 16384, 16384},
        {32, 2, {0x00, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F}, -32768, 32767},
    };
    for (const MixFormatCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bits << " bits, " << c.channels << " channels");
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 8; ++i)
            bytes.insert(bytes.end(), c.frame.begin(), c.frame.end());
        IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(44100, c.channels, c.bits), static_cast<DWORD>(bytes.size()));
        ASSERT_NE(buffer, nullptr);
        Write(buffer, 0, bytes);
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        const std::vector<int16_t> mixed = Step(2);
        EXPECT_EQ(mixed[0], c.left);
        EXPECT_EQ(mixed[1], c.right);
        EXPECT_EQ(mixed[2], c.left);
        EXPECT_EQ(mixed[3], c.right);
        EXPECT_EQ(buffer->Stop(), DS_OK);
    }
}

TEST_F(DsoundMixer, FreshEightBitBufferIsSilent)
{
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(44100, 1, 8), 100);
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    for (int16_t sample : Step(50))
        ASSERT_EQ(sample, 0);
}

TEST_F(DsoundMixer, SlowerBufferIsInterpolatedLinearly)
{
    IDirectSoundBuffer8* buffer = MonoBuffer(44100, Ramp(30, 1000));
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->SetFrequency(22050), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    const std::vector<int16_t> mixed = Step(60);
    for (size_t frame = 0; frame < 59; ++frame)
        ASSERT_EQ(mixed[2 * frame], static_cast<int16_t>(500 * frame)) << frame;
    // Between the last frame and the first of the next pass.
    EXPECT_EQ(mixed[2 * 59], 29000 / 2);
}

TEST_F(DsoundMixer, BuffersAddUpAndTheSumIsClipped)
{
    IDirectSoundBuffer8* first = MonoBuffer(44100, std::vector<int16_t>(10, 20000));
    IDirectSoundBuffer8* second = MonoBuffer(44100, std::vector<int16_t>(20, -5000));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(first->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(second->Play(0, 0, 0), DS_OK);
    std::vector<int16_t> mixed = Step(12);
    EXPECT_EQ(mixed[0], 15000);
    EXPECT_EQ(mixed[2 * 11], -5000);
    ASSERT_EQ(second->SetVolume(-10000), DS_OK);
    ASSERT_EQ(first->Play(0, 0, 0), DS_OK);
    IDirectSoundBuffer8* third = MonoBuffer(44100, std::vector<int16_t>(10, 20000));
    ASSERT_NE(third, nullptr);
    ASSERT_EQ(third->Play(0, 0, 0), DS_OK);
    mixed = Step(1);
    EXPECT_EQ(mixed[0], 32767);
    EXPECT_EQ(mixed[1], 32767);
}

TEST_F(DsoundMixer, LockedBytesAreHeardOnlyAfterUnlock)
{
    IDirectSoundBuffer8* buffer = MonoBuffer(44100, std::vector<int16_t>(100, 7));
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    DWORD size = 0;
    void* region = LockRange(buffer, 0, 200, &size);
    ASSERT_NE(region, nullptr);
    const std::vector<uint8_t> loud = Samples16(std::vector<int16_t>(100, 900));
    std::memcpy(region, loud.data(), loud.size());
    std::vector<int16_t> mixed = Step(100);
    for (size_t i = 0; i < mixed.size(); ++i)
        ASSERT_EQ(mixed[i], 7) << i;
    ASSERT_EQ(buffer->Unlock(region, size, nullptr, 0), DS_OK);
    mixed = Step(100);
    for (size_t i = 0; i < mixed.size(); ++i)
        ASSERT_EQ(mixed[i], 900) << i;
}

// A streamed sound: a looping buffer of two halves, the half the cursor left
// refilled with the next block, as the audio back end's tick does it.
TEST_F(DsoundMixer, RefilledHalvesPlayInOrderWithNoStaleBlock)
{
    constexpr DWORD kBytes = 262144;
    constexpr DWORD kHalf = kBytes / 2;
    constexpr uint32_t kHalfFrames = kHalf / 4; // 16-bit stereo
    // Left: the frame's place in the sound; right: its block.
    auto block = [](uint32_t index) {
        std::vector<int16_t> samples;
        for (uint32_t frame = 0; frame < kHalfFrames; ++frame)
        {
            samples.push_back(static_cast<int16_t>(frame & 0x7FFF));
            samples.push_back(static_cast<int16_t>(index));
        }
        return Samples16(samples);
    };
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(44100, 2, 16), kBytes, 0x100E0);
    ASSERT_NE(buffer, nullptr);
    Write(buffer, 0, block(0));
    Write(buffer, kHalf, block(1));
    uint32_t nextBlock = 2;
    DWORD lastHalf = 1;
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);

    uint64_t heard = 0;
    for (int step = 0; step < 96; ++step)
    {
        // Steps of odd length, so the cursor lands anywhere in a half.
        const uint32_t frames = 3000 + 37 * static_cast<uint32_t>(step % 5);
        const std::vector<int16_t> mixed = Step(frames);
        for (uint32_t i = 0; i < frames; ++i, ++heard)
        {
            ASSERT_EQ(mixed[2 * i], static_cast<int16_t>(heard % kHalfFrames)) << heard;
            ASSERT_EQ(mixed[2 * i + 1], static_cast<int16_t>(heard / kHalfFrames)) << heard;
        }
        const DWORD half = PlayCursor(buffer) * 2 / kBytes % 2;
        if (half == lastHalf)
        {
            const DWORD target = 1 - half;
            Write(buffer, target * kHalf, block(nextBlock++));
            lastHalf = target;
        }
    }
    EXPECT_GT(nextBlock, 6u);
}

} // namespace
} // namespace Kelvo::dsound::test
