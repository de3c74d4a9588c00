#include "tests/platform/sys/dsound/DsoundTestSupport.h"

#include <cstring>

namespace Kelvo::dsound::test {
namespace {

class DsoundBuffers : public DsoundTest
{
protected:
    HRESULT Create(const DSBUFFERDESC& desc)
    {
        IDirectSoundBuffer8* buffer = reinterpret_cast<IDirectSoundBuffer8*>(1);
        const HRESULT result = m_DirectSound->CreateSoundBuffer(&desc, &buffer, nullptr);
        if (buffer && SUCCEEDED(result))
        {
            m_Buffers.push_back(buffer);
        }
        else
        {
            EXPECT_EQ(buffer, nullptr);
        }
        return result;
    }

    std::vector<uint8_t> ReadBack(IDirectSoundBuffer8* buffer, DWORD offset, DWORD bytes)
    {
        void* region = LockRange(buffer, offset, bytes);
        if (!region)
            return {};
        std::vector<uint8_t> copy(static_cast<uint8_t*>(region), static_cast<uint8_t*>(region) + bytes);
        EXPECT_EQ(buffer->Unlock(region, 0, nullptr, 0), DS_OK);
        return copy;
    }
};

struct AcceptedFormatCase
{
    WORD tag;
    WORD channels;
    WORD bits;
    WORD blockAlign;
    DWORD rate;
    HRESULT result;
};

TEST_F(DsoundBuffers, OnlyPcmOfKnownDepthsIsAccepted)
{
    const AcceptedFormatCase cases[] = {
        {1, 1, 8, 1, 22050, DS_OK},
        {1, 2, 8, 2, 8000, DS_OK},
        {1, 1, 16, 2, 44100, DS_OK},
        {1, 2, 16, 4, 48000, DS_OK},
        {1, 1, 24, 3, 96000, DS_OK},
        {1, 2, 24, 6, 44100, DS_OK},
        {1, 1, 32, 4, 44100, DS_OK},
        {1, 2, 32, 8, 200000, DS_OK},
        {3, 1, 32, 4, 44100, DSERR_BADFORMAT},      // floating point
        {0xFFFE, 2, 16, 4, 44100, DSERR_BADFORMAT}, // extensible
        {2, 1, 4, 256, 22050, DSERR_BADFORMAT},     // ADPCM
        {1, 0, 16, 0, 44100, DSERR_BADFORMAT},
        {1, 3, 16, 6, 44100, DSERR_BADFORMAT},
        {1, 1, 12, 2, 44100, DSERR_BADFORMAT},
        {1, 1, 0, 0, 44100, DSERR_BADFORMAT},
        {1, 2, 16, 2, 44100, DSERR_BADFORMAT}, // block alignment of one channel
        {1, 1, 16, 4, 44100, DSERR_BADFORMAT},
        {1, 1, 16, 2, 99, DSERR_BADFORMAT},
        {1, 1, 16, 2, 200001, DSERR_BADFORMAT},
    };
    for (const AcceptedFormatCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.tag << " " << c.channels << "x" << c.bits << " " << c.rate);
        WAVEFORMATEX format{c.tag, c.channels, c.rate, c.rate * c.blockAlign, c.blockAlign, c.bits, 0};
        DSBUFFERDESC desc{sizeof(DSBUFFERDESC), kAllControls, 4800, 0, &format, {}};
        EXPECT_EQ(Create(desc), c.result);
    }
}

struct DescriptionCase
{
    const char* name;
    DWORD size;
    DWORD flags;
    DWORD bytes;
    bool format;
    HRESULT result;
};

TEST_F(DsoundBuffers, DescriptionsAreChecked)
{
    const DescriptionCase cases[] = {
        {"the back end's flags", sizeof(DSBUFFERDESC), 0x100E0, 262144, true, DS_OK},
        {"no controls", sizeof(DSBUFFERDESC), 0, 16, true, DS_OK},
        {"older description", sizeof(DSBUFFERDESC1), kAllControls, 16, true, DS_OK},
        {"odd size", sizeof(DSBUFFERDESC), kAllControls, 1001, true, DS_OK},
        {"zero size field", 0, kAllControls, 16, true, DSERR_INVALIDPARAM},
        {"wrong size field", 36 + sizeof(DSBUFFERDESC), kAllControls, 16, true, DSERR_INVALIDPARAM},
        {"no format", sizeof(DSBUFFERDESC), kAllControls, 16, false, DSERR_INVALIDPARAM},
        {"zero bytes", sizeof(DSBUFFERDESC), kAllControls, 0, true, DSERR_INVALIDPARAM},
        {"below the smallest", sizeof(DSBUFFERDESC), kAllControls, 3, true, DSERR_INVALIDPARAM},
        {"above the largest", sizeof(DSBUFFERDESC), kAllControls, DSBSIZE_MAX + 1, true, DSERR_INVALIDPARAM},
        {"primary", sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, false, DSERR_UNSUPPORTED},
        {"hardware", sizeof(DSBUFFERDESC), DSBCAPS_LOCHARDWARE, 16, true, DSERR_UNSUPPORTED},
        {"3D", sizeof(DSBUFFERDESC), DSBCAPS_CTRL3D, 16, true, DSERR_CONTROLUNAVAIL},
        {"effects", sizeof(DSBUFFERDESC), DSBCAPS_CTRLFX, 16, true, DSERR_CONTROLUNAVAIL},
        {"notifications", sizeof(DSBUFFERDESC), DSBCAPS_CTRLPOSITIONNOTIFY, 16, true, DSERR_CONTROLUNAVAIL},
    };
    for (const DescriptionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        WAVEFORMATEX format = PcmFormat(44100, 1, 16);
        DSBUFFERDESC desc{c.size, c.flags, c.bytes, 0, c.format ? &format : nullptr, {}};
        EXPECT_EQ(Create(desc), c.result);
    }
}

TEST_F(DsoundBuffers, BufferSmallerThanOneFrameIsRefused)
{
    EXPECT_EQ(MakeBuffer(PcmFormat(44100, 2, 32), 7), nullptr);
    EXPECT_NE(MakeBuffer(PcmFormat(44100, 2, 32), 8), nullptr);
}

TEST_F(DsoundBuffers, CreationArgumentsAreChecked)
{
    WAVEFORMATEX format = PcmFormat(44100, 1, 16);
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), kAllControls, 16, 0, &format, {}};
    IDirectSoundBuffer8* buffer = nullptr;
    EXPECT_EQ(m_DirectSound->CreateSoundBuffer(&desc, nullptr, nullptr), DSERR_INVALIDPARAM);
    EXPECT_EQ(m_DirectSound->CreateSoundBuffer(nullptr, &buffer, nullptr), DSERR_INVALIDPARAM);
    EXPECT_EQ(m_DirectSound->CreateSoundBuffer(&desc, &buffer, m_DirectSound), DSERR_NOAGGREGATION);
    EXPECT_EQ(buffer, nullptr);
}

TEST_F(DsoundBuffers, OddLastByteNeverPlays)
{
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(44100, 1, 16), 1001);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->SetCurrentPosition(998), DS_OK);
    EXPECT_EQ(buffer->SetCurrentPosition(1000), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->SetCurrentPosition(1001), DSERR_INVALIDPARAM);
    EXPECT_EQ(PlayCursor(buffer), 998u);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    Step(2);
    EXPECT_EQ(PlayCursor(buffer), 2u);
    // The whole buffer locks, the odd byte too.
    EXPECT_EQ(ReadBack(buffer, 0, 1001).size(), 1001u);
}

struct LockCase
{
    const char* name;
    DWORD offset;
    DWORD bytes;
    DWORD flags;
    bool secondRegion;
    HRESULT result;
    DWORD bytes1;
    DWORD bytes2;
};

TEST_F(DsoundBuffers, LockRangesAreChecked)
{
    const LockCase cases[] = {
        {"whole", 0, 400, 0, false, DS_OK, 400, 0},
        {"tail", 396, 4, 0, false, DS_OK, 4, 0},
        {"entire-buffer flag", 0, 0, DSBLOCK_ENTIREBUFFER, false, DS_OK, 400, 0},
        {"entire buffer from an offset", 100, 0, DSBLOCK_ENTIREBUFFER, true, DS_OK, 300, 100},
        {"past the end, one region", 300, 200, 0, false, DSERR_INVALIDPARAM, 0, 0},
        {"past the end, two regions", 300, 200, 0, true, DS_OK, 100, 100},
        {"whole, wrapped", 1, 400, 0, true, DS_OK, 399, 1},
        {"zero bytes", 0, 0, 0, true, DSERR_INVALIDPARAM, 0, 0},
        {"more than the buffer", 0, 401, 0, true, DSERR_INVALIDPARAM, 0, 0},
        {"offset at the end", 400, 1, 0, true, DSERR_INVALIDPARAM, 0, 0},
        {"offset far out", 0xFFFFFF00, 0x10, 0, true, DSERR_INVALIDPARAM, 0, 0},
        {"from the write cursor", 0, 100, DSBLOCK_FROMWRITECURSOR, false, DS_OK, 100, 0},
    };
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(44100, 1, 16), 400);
    ASSERT_NE(buffer, nullptr);
    for (const LockCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        void* audio1 = reinterpret_cast<void*>(1);
        void* audio2 = reinterpret_cast<void*>(1);
        DWORD bytes1 = 77;
        DWORD bytes2 = 77;
        const HRESULT result = buffer->Lock(c.offset, c.bytes, &audio1, &bytes1, c.secondRegion ? &audio2 : nullptr,
                                            c.secondRegion ? &bytes2 : nullptr, c.flags);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(bytes1, c.bytes1);
        if (c.secondRegion)
        {
            EXPECT_EQ(bytes2, c.bytes2);
        }
        if (FAILED(result))
        {
            EXPECT_EQ(audio1, nullptr);
            continue;
        }
        ASSERT_NE(audio1, nullptr);
        // Every locked byte is writable: the sanitizer build checks the ranges.
        std::memset(audio1, 0x11, bytes1);
        if (c.bytes2 > 0)
            std::memset(audio2, 0x22, bytes2);
        EXPECT_EQ(buffer->Unlock(audio1, bytes1, c.bytes2 > 0 ? audio2 : nullptr, c.bytes2 > 0 ? bytes2 : 0), DS_OK);
    }
    EXPECT_EQ(buffer->Lock(0, 4, nullptr, nullptr, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
}

TEST_F(DsoundBuffers, WrappedLockWritesTheEndAndTheStart)
{
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(44100, 1, 16), 8);
    ASSERT_NE(buffer, nullptr);
    Write(buffer, 0, {1, 2, 3, 4, 5, 6, 7, 8});
    void* audio1 = nullptr;
    void* audio2 = nullptr;
    DWORD bytes1 = 0;
    DWORD bytes2 = 0;
    ASSERT_EQ(buffer->Lock(6, 4, &audio1, &bytes1, &audio2, &bytes2, 0), DS_OK);
    ASSERT_EQ(bytes1, 2u);
    ASSERT_EQ(bytes2, 2u);
    // The lock shows what the buffer holds.
    EXPECT_EQ(static_cast<uint8_t*>(audio1)[0], 7);
    EXPECT_EQ(static_cast<uint8_t*>(audio2)[1], 2);
    std::memset(audio1, 0xA1, bytes1);
    std::memset(audio2, 0xB2, bytes2);
    ASSERT_EQ(buffer->Unlock(audio1, bytes1, audio2, bytes2), DS_OK);
    EXPECT_EQ(ReadBack(buffer, 0, 8), (std::vector<uint8_t>{0xB2, 0xB2, 3, 4, 5, 6, 0xA1, 0xA1}));
}

TEST_F(DsoundBuffers, UnlockPublishesOnlyWhatWasWritten)
{
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(44100, 1, 16), 8);
    ASSERT_NE(buffer, nullptr);
    void* audio1 = LockRange(buffer, 2, 6);
    ASSERT_NE(audio1, nullptr);
    std::memset(audio1, 9, 6);
    ASSERT_EQ(buffer->Unlock(audio1, 2, nullptr, 0), DS_OK);
    EXPECT_EQ(ReadBack(buffer, 0, 8), (std::vector<uint8_t>{0, 0, 9, 9, 0, 0, 0, 0}));
}

TEST_F(DsoundBuffers, BadUnlocksAreRefusedAndPublishNothing)
{
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(44100, 1, 16), 8);
    ASSERT_NE(buffer, nullptr);
    int stranger = 0;
    EXPECT_EQ(buffer->Unlock(&stranger, 4, nullptr, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Unlock(nullptr, 0, nullptr, 0), DSERR_INVALIDPARAM);

    void* audio1 = LockRange(buffer, 0, 4);
    ASSERT_NE(audio1, nullptr);
    std::memset(audio1, 5, 4);
    EXPECT_EQ(buffer->Unlock(audio1, 5, nullptr, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Unlock(audio1, 4, nullptr, 0), DSERR_INVALIDPARAM); // that lock has ended

    audio1 = LockRange(buffer, 0, 4);
    EXPECT_EQ(buffer->Unlock(audio1, 4, &stranger, 1), DSERR_INVALIDPARAM);
    EXPECT_EQ(ReadBack(buffer, 0, 8), std::vector<uint8_t>(8, 0));
}

TEST_F(DsoundBuffers, LocksStillOpenAtReleaseAreFreed)
{
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(44100, 2, 16), 64);
    ASSERT_NE(buffer, nullptr);
    EXPECT_NE(LockRange(buffer, 0, 32), nullptr);
    EXPECT_NE(LockRange(buffer, 32, 32), nullptr);
    // TearDown releases it; the leak checker would report the copies.
}

struct SetterCase
{
    const char* name;
    HRESULT (*set)(IDirectSoundBuffer8*, LONG);
    LONG value;
    HRESULT result;
};

TEST_F(DsoundBuffers, SettersCheckTheirRanges)
{
    auto volume = [](IDirectSoundBuffer8* b, LONG v) { return b->SetVolume(v); };
    auto pan = [](IDirectSoundBuffer8* b, LONG v) { return b->SetPan(v); };
    auto frequency = [](IDirectSoundBuffer8* b, LONG v) { return b->SetFrequency(static_cast<DWORD>(v)); };
    const SetterCase cases[] = {
        {"volume full", volume, 0, DS_OK},
        {"volume silent", volume, -10000, DS_OK},
        {"volume above full", volume, 1, DSERR_INVALIDPARAM},
        {"volume below silent", volume, -10001, DSERR_INVALIDPARAM},
        {"pan left", pan, -10000, DS_OK},
        {"pan right", pan, 10000, DS_OK},
        {"pan beyond left", pan, -10001, DSERR_INVALIDPARAM},
        {"pan beyond right", pan, 10001, DSERR_INVALIDPARAM},
        {"frequency lowest", frequency, 100, DS_OK},
        {"frequency highest", frequency, 200000, DS_OK},
        {"frequency too low", frequency, 99, DSERR_INVALIDPARAM},
        {"frequency too high", frequency, 200001, DSERR_INVALIDPARAM},
    };
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(22050, 1, 16), 100);
    ASSERT_NE(buffer, nullptr);
    for (const SetterCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.set(buffer, c.value), c.result);
    }
    // Refused values changed nothing.
    LONG value = 0;
    DWORD rate = 0;
    ASSERT_EQ(buffer->GetVolume(&value), DS_OK);
    EXPECT_EQ(value, -10000);
    ASSERT_EQ(buffer->GetPan(&value), DS_OK);
    EXPECT_EQ(value, 10000);
    ASSERT_EQ(buffer->GetFrequency(&rate), DS_OK);
    EXPECT_EQ(rate, 200000u);
    ASSERT_EQ(buffer->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
    ASSERT_EQ(buffer->GetFrequency(&rate), DS_OK);
    EXPECT_EQ(rate, 22050u);
    EXPECT_EQ(buffer->GetVolume(nullptr), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->GetStatus(nullptr), DSERR_INVALIDPARAM);
}

TEST_F(DsoundBuffers, ControlsNeedTheirFlags)
{
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(22050, 1, 16), 100, 0);
    ASSERT_NE(buffer, nullptr);
    LONG value = 0;
    DWORD rate = 0;
    EXPECT_EQ(buffer->SetVolume(-100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->SetPan(100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->SetFrequency(44100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->GetVolume(&value), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->GetPan(&value), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->GetFrequency(&rate), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
}

TEST_F(DsoundBuffers, PlayChecksItsArguments)
{
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(22050, 1, 16), 100);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->Play(1, 0, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Play(0, 1, 0), DSERR_INVALIDPARAM); // priority needs deferred location
    EXPECT_EQ(Status(buffer), 0u);
    IDirectSoundBuffer8* deferred = MakeBuffer(PcmFormat(22050, 1, 16), 100, DSBCAPS_LOCDEFER);
    ASSERT_NE(deferred, nullptr);
    EXPECT_EQ(deferred->Play(0, 1, 0), DS_OK);
}

TEST_F(DsoundBuffers, ReferencesAreCountedAsDirectSoundDoes)
{
    IDirectSoundBuffer8* buffer = MakeBuffer(PcmFormat(22050, 1, 16), 100);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->AddRef(), 2u);
    EXPECT_EQ(buffer->AddRef(), 3u);
    EXPECT_EQ(buffer->Release(), 2u);
    EXPECT_EQ(buffer->Release(), 1u);
    EXPECT_EQ(m_DirectSound->AddRef(), 2u);
    EXPECT_EQ(m_DirectSound->Release(), 1u);
}

TEST(DsoundObject, BuffersHeldPastTheObjectAreLost)
{
    SelectDsoundOutput(DsoundOutput::Manual);
    IDirectSound8* directSound = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &directSound, nullptr), DS_OK);
    ASSERT_EQ(directSound->SetCooperativeLevel(FakeWindow(), DSSCL_NORMAL), DS_OK);
    WAVEFORMATEX format = PcmFormat(22050, 1, 16);
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), kAllControls, 100, 0, &format, {}};
    IDirectSoundBuffer8* buffer = nullptr;
    ASSERT_EQ(directSound->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(directSound->Release(), 0u);
    SelectDsoundOutput(DsoundOutput::Device);

    DWORD status = 0;
    ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
    EXPECT_EQ(status, DSBSTATUS_BUFFERLOST);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    void* region = nullptr;
    DWORD bytes = 0;
    ASSERT_EQ(buffer->Lock(0, 100, &region, &bytes, nullptr, nullptr, 0), DS_OK);
    EXPECT_EQ(buffer->Unlock(region, bytes, nullptr, 0), DS_OK);
    EXPECT_EQ(buffer->Release(), 0u);
}

TEST(DsoundObject, PlayNeedsACooperativeLevel)
{
    SelectDsoundOutput(DsoundOutput::Manual);
    IDirectSound8* directSound = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &directSound, nullptr), DS_OK);
    SelectDsoundOutput(DsoundOutput::Device);
    WAVEFORMATEX format = PcmFormat(22050, 1, 16);
    DSBUFFERDESC desc{sizeof(DSBUFFERDESC), kAllControls, 100, 0, &format, {}};
    IDirectSoundBuffer8* buffer = nullptr;
    ASSERT_EQ(directSound->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_PRIOLEVELNEEDED);
    EXPECT_EQ(directSound->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DSERR_INVALIDPARAM);
    EXPECT_EQ(directSound->SetCooperativeLevel(FakeWindow(), 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(directSound->SetCooperativeLevel(FakeWindow(), 5), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_PRIOLEVELNEEDED);
    ASSERT_EQ(directSound->SetCooperativeLevel(FakeWindow(), DSSCL_PRIORITY), DS_OK);
    EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(buffer->Release(), 0u);
    EXPECT_EQ(directSound->Release(), 0u);
}

TEST(DsoundObject, CreationArgumentsAreChecked)
{
    IDirectSound8* directSound = reinterpret_cast<IDirectSound8*>(1);
    const GUID device{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(DirectSoundCreate8(&device, &directSound, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(directSound, nullptr);
    directSound = reinterpret_cast<IDirectSound8*>(1);
    EXPECT_EQ(DirectSoundCreate(nullptr, &directSound, reinterpret_cast<IUnknown*>(8)), DSERR_NOAGGREGATION);
    EXPECT_EQ(directSound, nullptr);
    EXPECT_EQ(DirectSoundCreate8(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
}

} // namespace
} // namespace Kelvo::dsound::test
