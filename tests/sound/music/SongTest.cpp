#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassTypeInfo.h"
#include "tests/sound/music/MusicRig.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Kelvo::Test::CClockedMusic;
using Kelvo::Test::MusicRig;

class Songs : public MusicRig
{
protected:
    void SetUp() override
    {
        MusicRig::SetUp();
        m_Song = MakeSong("Theme", 60.0f);
        Load();
    }
    std::shared_ptr<CProject_Song> m_Song;
};

TEST_F(Songs, PlayWithoutDelaysStartsAtOnceAtFullVolume)
{
    ASSERT_TRUE(m_Song->Play(true, 0, 0, 0));
    CClockedMusic* music = MusicOf(m_Song);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->IsLooped());
    EXPECT_EQ(music->m_Starts, std::vector<float>{0.0f});
    EXPECT_EQ(music->GetVolume(), 1.0f);
    EXPECT_TRUE(m_Song->IsBusy());
    EXPECT_FLOAT_EQ(m_Song->GetTimeLeft(), 60.0f);
}

TEST_F(Songs, FadeInRisesToTheSongVolumeAndNeverPastIt)
{
    m_Song->SetVolume(0.5f);
    m_Song->SetManagerVolume(0.8f);
    ASSERT_TRUE(m_Song->Play(false, 2, 0, 0));
    CClockedMusic* music = MusicOf(m_Song);
    EXPECT_EQ(music->GetVolume(), 0.0f);
    float last = 0.0f;
    for (int i = 0; i < 48; ++i) {
        Run(kStep);
        EXPECT_GE(music->GetVolume(), last);
        EXPECT_LE(music->GetVolume(), 0.4f + 1e-6f);
        last = music->GetVolume();
        if (i == 30) {
            EXPECT_LT(music->GetVolume(), 0.4f) << "still rising just before 2 s";
        }
    }
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.4f);
    EXPECT_FALSE(m_Song->IsFadingOut());
}

TEST_F(Songs, FadeOutStartsFromFullEvenDuringAFadeInAndStopsAtItsEnd)
{
    m_Song->Play(false, 2.5f, 0, 0);
    Run(1.0f);
    CClockedMusic* music = MusicOf(m_Song);
    ASSERT_NEAR(m_Song->GetFadeFactor(), 0.4f, 1e-5f);

    ASSERT_TRUE(m_Song->Stop(3));
    EXPECT_EQ(music->GetVolume(), 1.0f);
    EXPECT_TRUE(m_Song->IsFadingOut());
    Run(1.5f);
    EXPECT_NEAR(music->GetVolume(), 0.5f, 1e-4f);
    const float taken = RunUntil([&] { return !music->IsPlaying(); }, 3.0f);
    EXPECT_NEAR(taken, 1.5f, kStep);
    EXPECT_EQ(music->GetVolume(), 0.0f);
    EXPECT_FALSE(m_Song->IsBusy());
    EXPECT_EQ(m_Song->GetTimeLeft(), 0.0f);
}

TEST_F(Songs, PlayDuringAFadeOutWaitsForItsEndAndStartsUnlooped)
{
    m_Song->Play(true, 0, 0, 0);
    Run(1.0f);
    m_Song->Stop(2);
    Run(1.0f);
    ASSERT_TRUE(m_Song->Play(true, 0, 1, 0));
    CClockedMusic* music = MusicOf(m_Song);
    EXPECT_EQ(music->m_Starts.size(), 1u) << "nothing audible changes";
    EXPECT_TRUE(m_Song->IsFadingOut());

    const float silent = RunUntil([&] { return !music->IsPlaying(); }, 2.0f);
    EXPECT_NEAR(silent, 1.0f, kStep);
    EXPECT_TRUE(m_Song->IsDelayPending());
    const float waited = RunUntil([&] { return music->IsPlaying(); }, 3.0f);
    EXPECT_NEAR(waited, 1.0f, kStep);
    EXPECT_FALSE(music->IsLooped());
    EXPECT_EQ(music->GetVolume(), 1.0f);
}

TEST_F(Songs, RandomDelayAddsToTheRequestedOneAndCountsInTheTimeLeft)
{
    m_Song->SetDelayRange(1.0f, 3.0f);
    for (int round = 0; round < 6; ++round) {
        ASSERT_TRUE(m_Song->Play(false, 0, 2, 0));
        const float wait = m_Song->GetTimeLeft() - 60.0f;
        EXPECT_GE(wait, 3.0f);
        EXPECT_LT(wait, 5.0f);
        Run(1.0f);
        EXPECT_NEAR(m_Song->GetTimeLeft(), 60.0f + wait - 1.0f, 1e-3f);
        EXPECT_FALSE(MusicOf(m_Song)->IsPlaying()) << "waiting";
        EXPECT_TRUE(m_Song->IsBusy());
        const float taken = RunUntil([&] { return MusicOf(m_Song)->IsPlaying(); }, 6.0f);
        EXPECT_NEAR(1.0f + taken, wait, kStep);
        m_Song->Stop(0);
    }
}

TEST_F(Songs, VolumeIsClampedWhenEdited)
{
    std::shared_ptr<CClassField> field = m_Song->GetTypeInfo()->FindField("Volume");
    ASSERT_TRUE(field);
    for (auto [set, stored] : {std::pair{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.25f, 0.25f}}) {
        m_Song->SetVolume(set);
        m_Song->OnPropertyChanged(field);
        EXPECT_EQ(m_Song->GetVolume(), stored) << set;
    }
}

TEST_F(Songs, FileNameTurnsToTheConvertedOneOnIos)
{
    struct SCase
    {
        int platform;
        const char* name;
        const char* expected;
    };
    for (const SCase& c : {SCase{2, "music/a.ogg", "music/a.caf"}, SCase{0, "music/a.ogg", "music/a.ogg"},
                           SCase{3, "music/a.ogg", "music/a.ogg"}, SCase{2, "music/a.wav", "music/a.wav"},
                           SCase{-1, "a.ogg", "a.ogg"}}) {
        if (c.platform >= 0)
            SetPlatform(c.platform);
        else
            m_Core.SetDeviceTypeInfo(nullptr);
        m_Song->SetFileField(c.name);
        EXPECT_EQ(m_Song->GetFileName(), c.expected) << c.platform << " " << c.name;
    }
}

TEST_F(Songs, UnloadingRemembersWhereAPlayingSongWas)
{
    m_Song->Play(true, 0, 0, 0);
    Run(15.0f);
    m_Song->UnloadMusic();
    EXPECT_EQ(m_Song->GetMusic(), nullptr);
    m_Song->LoadMusic();
    CClockedMusic* music = MusicOf(m_Song);
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->m_Starts.size(), 1u);
    EXPECT_NEAR(music->m_Starts[0], 15.0f, 1e-3f);

    // A stopped song loads silent.
    music->Stop();
    m_Song->UnloadMusic();
    m_Song->LoadMusic();
    EXPECT_TRUE(MusicOf(m_Song)->m_Starts.empty());
}

TEST_F(Songs, AFileThatDoesNotOpenLeavesTheSongSilent)
{
    std::shared_ptr<CProject_Song> missing = MakeSong("Missing", 0.0f);
    missing->SetFileField("nowhere.ogg");
    Load();
    EXPECT_FALSE(missing->Play(true, 0, 0, 0));
    EXPECT_EQ(missing->GetMusic(), nullptr);
    EXPECT_FALSE(missing->Stop(1));
    // A requested wait still counts, without a sound at its end.
    EXPECT_TRUE(missing->Play(true, 0, 1, 0));
    EXPECT_FLOAT_EQ(missing->GetTimeLeft(), 1.0f);
    Run(2.0f);
    EXPECT_FALSE(missing->IsBusy());

    MeskServices().m_AudioDevice.reset();
    EXPECT_FALSE(m_Song->Play(true, 0, 0, 0)) << "no device, no music";
}

} // namespace
} // namespace Kelvo
