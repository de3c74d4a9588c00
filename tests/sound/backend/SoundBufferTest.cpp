#include "sound/backend/SoundControler.h"
#include "tests/support/AudioFixtures.h"
#include "tests/sound/backend/AudioRig.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Kelvo::Test::AudioRig;
using Kelvo::Test::CountingPcm;
using Kelvo::Test::CountingWave;
using Kelvo::Test::FrameIndexAt;

constexpr uint32_t kHalf = cDSSoundBuffer::kHalfBytes;
constexpr uint32_t kStream = cSoundBuffer::kStreamBytes;

using SoundBuffers = AudioRig;

TEST_F(SoundBuffers, StreamOnlyLongSoundsAndThoseOfMidLengthOnRequest)
{
    const struct
    {
        uint32_t bytes;
        bool request;
        bool streamed;
    } cases[] = {
        {262144, false, false},  {262144, true, false},  {262146, false, false},
        {262146, true, true},    {5242880, false, false}, {5242882, false, true},
        {5242882, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes << (c.request ? " on request" : ""));
        AddFile("s.wav", CountingWave(c.bytes));
        auto controler = Open("s.wav", c.request);
        ASSERT_NE(controler, nullptr);
        auto buffer = BufferOf(controler);
        EXPECT_EQ(c.streamed, buffer->IsStreamed());
        EXPECT_EQ(c.streamed ? kStream : c.bytes, buffer->GetDeviceBytes());
        EXPECT_EQ(c.bytes, buffer->GetTotal());
        // The first device buffer's worth, from the start.
        EXPECT_EQ(c.streamed ? kStream : c.bytes, buffer->GetStreamOffset());
    }
}

TEST_F(SoundBuffers, AnOddSoundGetsAnEvenDeviceBufferAndTooShortSoundsDoNotLoad)
{
    Kelvo::Test::SWaveLayout mono8;
    mono8.channels = 1;
    mono8.bits = 8;
    AddFile("odd.wav", Kelvo::Test::WaveFile(mono8, std::vector<uint8_t>(1001, 0x80)));
    auto odd = Open("odd.wav");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(1002u, BufferOf(odd)->GetDeviceBytes());
    EXPECT_EQ(1001u, BufferOf(odd)->GetTotal());

    for (uint32_t bytes : {0u, 1u}) {
        Kelvo::Test::CLogCapture log;
        AddFile("short.wav", Kelvo::Test::WaveFile(mono8, std::vector<uint8_t>(bytes, 0x80)));
        EXPECT_EQ(Open("short.wav"), nullptr) << bytes;
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"Can't load audio file 'short.wav'"});
    }
}

TEST_F(SoundBuffers, DirectSoundUnitsOfVolumePanAndPitch)
{
    const struct
    {
        float level;
        int32_t value;
    } volumes[] = {{1.0f, 0}, {0.5f, -693}, {0.1f, -2302}, {0.01f, -4605}, {0.0f, -10000}};
    for (const auto& c : volumes)
        EXPECT_EQ(c.value, DsVolumeValue(c.level)) << c.level;
    const struct
    {
        float pan;
        int32_t value;
    } pans[] = {{0.0f, 0}, {0.5f, 693}, {-0.5f, -693}, {1.0f, 10000}, {-1.0f, -10000}};
    for (const auto& c : pans)
        EXPECT_EQ(c.value, DsPanValue(c.pan)) << c.pan;
    EXPECT_EQ(66150u, DsFrequencyValue(44100, 1.5f));
    EXPECT_EQ(44100u, DsFrequencyValue(22050, 2.0f));
}

TEST_F(SoundBuffers, TheDeviceGetsTheClampedSettingsAndTheOutputGain)
{
    AddFile("s.wav", CountingWave(40000));
    auto controler = Open("s.wav");
    auto* device = BufferOf(controler)->GetDevice();
    dsound::LONG volume = 1, pan = 1;
    dsound::DWORD frequency = 0;

    controler->SetVolume(0.5f);
    controler->SetPan(0.5f);
    controler->SetPitch(1.5f);
    device->GetVolume(&volume);
    device->GetPan(&pan);
    device->GetFrequency(&frequency);
    EXPECT_EQ(-693, volume);
    EXPECT_EQ(693, pan);
    EXPECT_EQ(66150u, frequency);

    controler->SetVolume(1.7f);
    controler->SetPitch(0.25f);
    controler->SetPan(-3.0f);
    EXPECT_EQ(1.0f, controler->GetVolume());
    EXPECT_EQ(0.5f, controler->GetPitch());
    EXPECT_EQ(-1.0f, controler->GetPan());
    device->GetPan(&pan);
    device->GetFrequency(&frequency);
    EXPECT_EQ(-10000, pan);
    EXPECT_EQ(22050u, frequency);

    // Half the output fade: the device hears half the buffer's volume.
    m_System->FadeOut(2.0f);
    for (int i = 0; i < 250; ++i)
        Tick();
    device->GetVolume(&volume);
    EXPECT_EQ(-693, volume);
    m_System->SetVolume(1.5f);
    EXPECT_EQ(1.0f, m_System->GetVolume());
}

TEST_F(SoundBuffers, ControllersSpeakSecondsAtThePitch)
{
    AddFile("s.wav", CountingWave(176400 * 3));
    auto controler = Open("s.wav");
    EXPECT_FLOAT_EQ(3.0f, controler->GetLength());
    EXPECT_EQ(0.0f, controler->GetPosition());

    AddFile("second.wav", CountingWave(176400));
    auto second = Open("second.wav");
    EXPECT_FLOAT_EQ(1.0f, second->GetLength());
    second->SetPitch(2.0f);
    EXPECT_FLOAT_EQ(0.5f, second->GetLength());

    controler->SetPitch(2.0f);
    ASSERT_TRUE(controler->PlayFrom(1.0f));
    EXPECT_EQ(352800u, controler->GetPositionBytes());
    EXPECT_FLOAT_EQ(1.0f, controler->GetPosition());
    // 1000 output frames at pitch 2 are 2000 frames of the sound.
    Step(1000);
    EXPECT_EQ(352800u + 8000u, controler->GetPositionBytes());
    controler->Stop();
    EXPECT_EQ(0u, controler->GetPositionBytes());
    EXPECT_EQ(0.0f, controler->GetPosition());
}

TEST_F(SoundBuffers, APositionPastTheEndLeavesTheBufferWhereItStands)
{
    AddFile("s.wav", CountingWave(40000));
    auto controler = Open("s.wav");
    auto buffer = BufferOf(controler);
    ASSERT_TRUE(controler->PlayFrom(0.1f));
    const uint32_t where = controler->GetPositionBytes();
    EXPECT_EQ(17640u, where);
    EXPECT_FALSE(buffer->SetPosition(40001));
    EXPECT_EQ(where, controler->GetPositionBytes());
    // PlayFrom ignores the refusal and starts where the buffer stands.
    EXPECT_TRUE(controler->PlayFrom(10.0f));
    EXPECT_EQ(where, controler->GetPositionBytes());
}

TEST_F(SoundBuffers, AStreamedPositionIsRoundedToWholeFramesAndRefillsFromThere)
{
    const uint32_t total = kStream + 3 * kHalf;
    AddFile("s.wav", CountingWave(total));
    auto controler = Open("s.wav", true);
    auto buffer = BufferOf(controler);
    ASSERT_TRUE(buffer->SetPosition(40003));
    EXPECT_EQ(40000u + kStream, buffer->GetStreamOffset());
    EXPECT_EQ(40000u, buffer->GetStreamPosition());
    EXPECT_EQ(10000u, FrameIndexAt(DeviceBytes(*buffer, 0, 4), 0));
}

TEST_F(SoundBuffers, ReportedPositionsKeepGrowingAcrossRefillsAndMatchTheDataHeard)
{
    const uint32_t total = 4 * kStream;
    AddFile("song.wav", CountingWave(total));
    auto controler = Open("song.wav", true);
    auto buffer = BufferOf(controler);
    ASSERT_TRUE(controler->Play());
    uint32_t last = 0;
    uint32_t refills = 0;
    uint32_t stream = buffer->GetStreamOffset();
    // 3000 frames a slice: 12,000 bytes, far less than a half.
    for (int slice = 0; slice < 80; ++slice) {
        Step(3000);
        Tick();
        if (buffer->GetStreamOffset() != stream) {
            EXPECT_EQ(stream + kHalf, buffer->GetStreamOffset());
            stream = buffer->GetStreamOffset();
            ++refills;
        }
        const uint32_t position = controler->GetPositionBytes();
        ASSERT_GT(position, last) << slice;
        last = position;
        EXPECT_EQ(position / 4, FrameHeard(*buffer)) << slice;
    }
    EXPECT_EQ(240000u * 4, last);
    EXPECT_GE(refills, 5u);
}

TEST_F(SoundBuffers, ALoopedStreamedSoundWrapsInsideARefillToItsStart)
{
    const uint32_t tail = 100000;
    AddFile("loop.wav", CountingWave(kStream + tail));
    auto controler = Open("loop.wav", true);
    auto buffer = BufferOf(controler);
    controler->SetLooped(true);
    ASSERT_TRUE(controler->Play());
    // Into the second half: the first is refilled with the tail, then the start.
    Step(kHalf / 4 + 10);
    Tick();
    const std::vector<uint8_t> first = DeviceBytes(*buffer, 0, kHalf);
    EXPECT_EQ(kStream / 4, FrameIndexAt(first, 0));
    EXPECT_EQ((kStream + tail) / 4 - 1, FrameIndexAt(first, tail - 4));
    EXPECT_EQ(0u, FrameIndexAt(first, tail));
    EXPECT_EQ((kHalf - tail) / 4 - 1, FrameIndexAt(first, kHalf - 4));
    EXPECT_EQ(kHalf - tail, buffer->GetStreamOffset());
    // The next refill goes on from there.
    Step(kHalf / 4);
    Tick();
    EXPECT_EQ((kHalf - tail) / 4, FrameIndexAt(DeviceBytes(*buffer, kHalf, 4), 0));
    EXPECT_TRUE(controler->IsPlaying());
}

TEST_F(SoundBuffers, ALoopedStreamedSoundStartedNearItsEndWrapsInItsFirstFill)
{
    const uint32_t total = kStream + kHalf;
    AddFile("loop.wav", CountingWave(total));
    auto controler = Open("loop.wav", true);
    auto buffer = BufferOf(controler);
    controler->SetLooped(true);
    // 40,000 bytes before the end (seconds would round it to a frame earlier).
    ASSERT_TRUE(buffer->SetPosition(total - 40000));
    ASSERT_TRUE(buffer->Play());
    m_System->AddPlaying(buffer);
    const std::vector<uint8_t> fill = DeviceBytes(*buffer, 0, kStream);
    EXPECT_EQ((total - 40000) / 4, FrameIndexAt(fill, 0));
    EXPECT_EQ(total / 4 - 1, FrameIndexAt(fill, 40000 - 4));
    EXPECT_EQ(0u, FrameIndexAt(fill, 40000));
    EXPECT_EQ((kStream - 40000) / 4 - 1, FrameIndexAt(fill, kStream - 4));
    EXPECT_EQ(kStream - 40000, buffer->GetStreamOffset());
    // The first refill goes on from there.
    Step(kHalf / 4 + 10);
    Tick();
    EXPECT_EQ((kStream - 40000) / 4, FrameIndexAt(DeviceBytes(*buffer, 0, 4), 0));
}

// Whichever half takes the end, every byte up to it is heard, then silence,
// then the sound stops by itself and leaves the playing list rewound.
TEST_F(SoundBuffers, ANonLoopedStreamedSoundIsHeardToItsLastByte)
{
    for (uint32_t total : {kStream + 50000, kStream + kHalf + 50000, kStream + 2 * kHalf}) {
        SCOPED_TRACE(total);
        AddFile("end.wav", CountingWave(total));
        auto controler = Open("end.wav", true);
        auto buffer = BufferOf(controler);
        ASSERT_TRUE(controler->Play());
        uint32_t heard = 0;
        int slices = 0;
        while (controler->IsPlaying() && slices++ < 400) {
            const uint32_t position = controler->GetPositionBytes();
            if (position < total) {
                ASSERT_EQ(position / 4, FrameHeard(*buffer)) << position;
                heard = position;
            } else {
                ASSERT_EQ(0u, FrameHeard(*buffer)) << "silence after the end";
            }
            Step(1000);
            Tick();
        }
        EXPECT_GE(heard + 4000, total);
        EXPECT_FALSE(controler->IsPlaying());
        Tick();
        EXPECT_EQ(0u, m_System->GetPlayingCount());
        EXPECT_EQ(0u, controler->GetPositionBytes());
    }
}

TEST_F(SoundBuffers, ACutFilePlaysItsMissingPartAsSilenceAndEndsNormally)
{
    const uint32_t total = kStream + kHalf;
    std::vector<uint8_t> file = CountingWave(total);
    file.resize(file.size() - kHalf - 20000);
    AddFile("cut.wav", file);
    auto controler = Open("cut.wav", true);
    ASSERT_NE(controler, nullptr);
    auto buffer = BufferOf(controler);
    ASSERT_TRUE(controler->Play());
    int slices = 0;
    bool silent = false;
    while (controler->IsPlaying() && slices++ < 400) {
        if (controler->GetPositionBytes() >= total - 20000 && controler->GetPositionBytes() < total) {
            silent = FrameHeard(*buffer) == 0;
        }
        Step(1000);
        Tick();
    }
    EXPECT_TRUE(silent);
    EXPECT_FALSE(controler->IsPlaying());
    Tick();
    EXPECT_EQ(0u, m_System->GetPlayingCount());
}

// Cut and damaged Ogg songs stream to an end like sound ones: what the
// decoder cannot deliver is silence.
TEST_F(SoundBuffers, ADamagedOggSongStillComesToItsEnd)
{
    const std::vector<uint8_t> song = Kelvo::Test::VorbisFile(2, 44100, 44100 * 4);
    ASSERT_FALSE(song.empty());
    std::vector<uint8_t> cut(song.begin(), song.begin() + static_cast<std::ptrdiff_t>(song.size() * 7 / 10));
    std::vector<uint8_t> damaged = song;
    for (size_t i = damaged.size() / 2; i < damaged.size() / 2 + 3000; ++i)
        damaged[i] = static_cast<uint8_t>(i * 13);
    for (const auto& [name, bytes] : {std::pair{"cut.ogg", cut}, std::pair{"damaged.ogg", damaged}}) {
        SCOPED_TRACE(name);
        AddFile(name, bytes);
        auto controler = Open(name, true);
        ASSERT_NE(controler, nullptr);
        ASSERT_TRUE(controler->Play());
        int slices = 0;
        while (controler->IsPlaying() && slices++ < 400)
            Run(1, 2000);
        EXPECT_FALSE(controler->IsPlaying());
        // Well past two seconds of it were heard.
        EXPECT_GT(slices, 50);
        Tick();
        EXPECT_EQ(0u, m_System->GetPlayingCount());
    }
}

// Decoders answer false when the sound ends inside a read; a fill that
// reaches the end still holds all there is, and the stream goes on after it.
TEST_F(SoundBuffers, ASongStartedNearItsEndIsHeardOnceToItsEnd)
{
    using Kelvo::Test::Ima4Block;
    const std::vector<uint8_t> packet = Kelvo::Test::Joined(
        {Ima4Block(0, 0, std::vector<uint8_t>(32, 0x17)), Ima4Block(0, 0, std::vector<uint8_t>(32, 0x71))});
    const std::vector<std::vector<uint8_t>> packets(44100 * 3 / 64, packet);
    AddFile("song.wav", CountingWave(44100 * 4 * 3));
    AddFile("song.ogg", Kelvo::Test::VorbisFile(2, 44100, 44100 * 3));
    AddFile("song.caf", Kelvo::Test::Ima4CafFile(2, packets));
    for (const char* name : {"song.wav", "song.ogg", "song.caf"}) {
        SCOPED_TRACE(name);
        auto controler = Open(name, true);
        ASSERT_NE(controler, nullptr);
        ASSERT_TRUE(BufferOf(controler)->IsStreamed());
        ASSERT_TRUE(controler->PlayFrom(controler->GetLength() - 1.0f));
        uint32_t last = 0;
        int slices = 0;
        while (controler->IsPlaying() && slices++ < 400) {
            const uint32_t position = controler->GetPositionBytes();
            EXPECT_GE(position, last) << "the part after the start is not heard again";
            last = position;
            Run(1, 1000);
        }
        // A second of sound, then at most the rest of the device buffer.
        EXPECT_LT(slices, 70);
        EXPECT_FALSE(controler->IsPlaying());
    }
}

TEST_F(SoundBuffers, DuplicatesOfAWholeSoundShareItsDataAndPlayOnTheirOwn)
{
    AddFile("s.wav", CountingWave(40000));
    auto source = Open("s.wav");
    source->SetVolume(0.5f);
    auto duplicate = m_System->DuplicateSoundControler(source);
    ASSERT_NE(duplicate, nullptr);
    auto again = m_System->DuplicateSoundControler(duplicate);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(3u, m_System->GetBufferCount());
    for (const auto& copy : {duplicate, again}) {
        EXPECT_EQ(1.0f, copy->GetVolume());
        EXPECT_FALSE(copy->IsLooped());
        EXPECT_FLOAT_EQ(source->GetLength(), copy->GetLength());
    }
    ASSERT_TRUE(again->PlayFrom(0.05f));
    Step(100);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(8820u + 400u, again->GetPositionBytes());
    EXPECT_EQ(2205u + 100u, FrameIndexAt(DeviceBytes(*BufferOf(again), 8820 + 400, 4), 0));
    EXPECT_EQ(m_System->DuplicateSoundControler(nullptr), nullptr);
}

TEST_F(SoundBuffers, ADuplicateOfAStreamedSoundStreamsOnItsOwn)
{
    const uint32_t total = kStream + 3 * kHalf;
    AddFile("song.wav", CountingWave(total));
    auto source = Open("song.wav", true);
    ASSERT_TRUE(source->PlayFrom(2.0f));
    auto duplicate = m_System->DuplicateSoundControler(source);
    ASSERT_NE(duplicate, nullptr);
    auto copy = BufferOf(duplicate);
    EXPECT_TRUE(copy->IsStreamed());
    EXPECT_NE(copy->GetDevice(), BufferOf(source)->GetDevice());
    EXPECT_EQ(0u, FrameIndexAt(DeviceBytes(*copy, 0, 4), 0));

    ASSERT_TRUE(duplicate->Play());
    // Both refill as they play; neither touches the other's data.
    for (int slice = 0; slice < 60; ++slice) {
        Step(3000);
        Tick();
        for (const auto& controler : {source, duplicate}) {
            if (!controler->IsPlaying())
                continue;
            const uint32_t position = controler->GetPositionBytes();
            if (position < total) {
                ASSERT_EQ(position / 4, FrameHeard(*BufferOf(controler))) << slice;
            }
        }
    }
}

TEST_F(SoundBuffers, TurningTheLoopOnWhilePlayingTakesEffectAtOnce)
{
    AddFile("s.wav", CountingWave(4000));
    auto controler = Open("s.wav");
    ASSERT_TRUE(controler->Play());
    Step(500);
    controler->SetLooped(true);
    EXPECT_EQ(2000u, controler->GetPositionBytes());
    Step(800);
    EXPECT_TRUE(controler->IsPlaying());
    EXPECT_EQ(1200u, controler->GetPositionBytes());
    controler->SetLooped(false);
    Step(800);
    EXPECT_FALSE(controler->IsPlaying());
}

} // namespace
} // namespace Kelvo
