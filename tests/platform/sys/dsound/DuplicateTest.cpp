#include "tests/platform/sys/dsound/DsoundTestSupport.h"

namespace Kelvo::dsound::test {
namespace {

class DsoundDuplicate : public DsoundTest
{
protected:
    IDirectSoundBuffer8* Duplicate(IDirectSoundBuffer8* original)
    {
        IDirectSoundBuffer8* duplicate = nullptr;
        EXPECT_EQ(m_DirectSound->DuplicateSoundBuffer(original, &duplicate), DS_OK);
        if (duplicate)
            m_Buffers.push_back(duplicate);
        return duplicate;
    }
};

TEST_F(DsoundDuplicate, BytesWrittenThroughEitherAreHeardFromTheOther)
{
    IDirectSoundBuffer8* original = MonoBuffer(44100, Ramp(100, 1));
    ASSERT_NE(original, nullptr);
    IDirectSoundBuffer8* duplicate = Duplicate(original);
    ASSERT_NE(duplicate, nullptr);

    Write(original, 20, Samples16({-300, -301}));
    ASSERT_EQ(duplicate->SetCurrentPosition(20), DS_OK);
    ASSERT_EQ(duplicate->Play(0, 0, 0), DS_OK);
    std::vector<int16_t> mixed = Step(3);
    EXPECT_EQ(mixed[0], -300);
    EXPECT_EQ(mixed[2], -301);
    EXPECT_EQ(mixed[4], 12);

    Write(duplicate, 0, Samples16({4444}));
    ASSERT_EQ(duplicate->Stop(), DS_OK);
    ASSERT_EQ(original->Play(0, 0, 0), DS_OK);
    mixed = Step(1);
    EXPECT_EQ(mixed[0], 4444);
}

TEST_F(DsoundDuplicate, EachKeepsItsOwnCursorPitchAndState)
{
    IDirectSoundBuffer8* original = MonoBuffer(44100, Ramp(1000, 1));
    ASSERT_NE(original, nullptr);
    IDirectSoundBuffer8* duplicate = Duplicate(original);
    ASSERT_NE(duplicate, nullptr);
    ASSERT_EQ(original->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    ASSERT_EQ(duplicate->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    Step(100);

    ASSERT_EQ(original->SetFrequency(88200), DS_OK);
    ASSERT_EQ(duplicate->SetCurrentPosition(1000), DS_OK);
    Step(100);
    EXPECT_EQ(PlayCursor(original), 600u);  // 100 frames, then 200
    EXPECT_EQ(PlayCursor(duplicate), 1200u); // from frame 500, 100 more
    DWORD frequency = 0;
    ASSERT_EQ(duplicate->GetFrequency(&frequency), DS_OK);
    EXPECT_EQ(frequency, 44100u);

    ASSERT_EQ(original->Stop(), DS_OK);
    EXPECT_EQ(Status(original), 0u);
    EXPECT_EQ(Status(duplicate), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    Step(10);
    EXPECT_EQ(PlayCursor(original), 600u);
    EXPECT_EQ(PlayCursor(duplicate), 1220u);

    ASSERT_EQ(original->SetVolume(-10000), DS_OK);
    ASSERT_EQ(original->SetPan(DSBPAN_RIGHT), DS_OK);
    const std::vector<int16_t> mixed = Step(1);
    EXPECT_EQ(mixed[0], 610); // the duplicate alone, at full volume
    EXPECT_EQ(mixed[1], 610);
}

TEST_F(DsoundDuplicate, StartsStoppedAtZeroWithTheOriginalsSettings)
{
    IDirectSoundBuffer8* original = MonoBuffer(44100, Ramp(1000, 1));
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(original->SetFrequency(30000), DS_OK);
    ASSERT_EQ(original->SetVolume(-500), DS_OK);
    ASSERT_EQ(original->SetPan(250), DS_OK);
    ASSERT_EQ(original->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    Step(300);
    IDirectSoundBuffer8* duplicate = Duplicate(original);
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(Status(duplicate), 0u);
    EXPECT_EQ(PlayCursor(duplicate), 0u);
    DWORD frequency = 0;
    LONG volume = 0;
    LONG pan = 0;
    ASSERT_EQ(duplicate->GetFrequency(&frequency), DS_OK);
    ASSERT_EQ(duplicate->GetVolume(&volume), DS_OK);
    ASSERT_EQ(duplicate->GetPan(&pan), DS_OK);
    EXPECT_EQ(frequency, 30000u);
    EXPECT_EQ(volume, -500);
    EXPECT_EQ(pan, 250);
}

TEST_F(DsoundDuplicate, DuplicateOfADuplicateOutlivesTheOriginal)
{
    IDirectSoundBuffer8* original = MonoBuffer(44100, Ramp(50, 1));
    ASSERT_NE(original, nullptr);
    IDirectSoundBuffer8* first = nullptr;
    ASSERT_EQ(m_DirectSound->DuplicateSoundBuffer(original, &first), DS_OK);
    IDirectSoundBuffer8* second = Duplicate(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Release(), 0u);
    std::erase(m_Buffers, original);
    EXPECT_EQ(original->Release(), 0u);

    ASSERT_EQ(second->SetCurrentPosition(80), DS_OK);
    ASSERT_EQ(second->Play(0, 0, 0), DS_OK);
    const std::vector<int16_t> mixed = Step(12);
    EXPECT_EQ(mixed[0], 40);
    EXPECT_EQ(mixed[18], 49);
    EXPECT_EQ(mixed[20], 0);
    EXPECT_EQ(Status(second), 0u);
}

TEST_F(DsoundDuplicate, RefusesBuffersOfAnotherObjectAndMissingArguments)
{
    IDirectSoundBuffer8* original = MonoBuffer(44100, Ramp(10, 1));
    ASSERT_NE(original, nullptr);
    IDirectSound8* other = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &other, nullptr), DS_OK);
    IDirectSoundBuffer8* duplicate = reinterpret_cast<IDirectSoundBuffer8*>(1);
    EXPECT_EQ(other->DuplicateSoundBuffer(original, &duplicate), DSERR_INVALIDPARAM);
    EXPECT_EQ(duplicate, nullptr);
    EXPECT_EQ(other->DuplicateSoundBuffer(nullptr, &duplicate), DSERR_INVALIDPARAM);
    EXPECT_EQ(other->DuplicateSoundBuffer(original, nullptr), DSERR_INVALIDPARAM);
    EXPECT_EQ(other->Release(), 0u);
}

} // namespace
} // namespace Kelvo::dsound::test
