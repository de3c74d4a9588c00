#include "sound/music/AVSyncTimer.h"
#include "tests/sound/music/MusicRig.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using Kelvo::Test::CClockedMusic;
using Kelvo::Test::MusicRig;

class Music : public MusicRig
{
protected:
    void SetUp() override
    {
        MusicRig::SetUp();
        m_A = MakeSong("A", 20.0f);
        m_B = MakeSong("B", 20.0f);
        m_C = MakeSong("C", 20.0f);
    }
    // Makes the playlist current and starts it.
    void Start(const std::shared_ptr<CProject_MusicPlaylist>& playlist)
    {
        Load();
        m_Manager->PlayPlaylist(playlist, false, false);
        m_Manager->PlayCurrentPlaylist();
    }
    float Playing(const std::shared_ptr<CProject_Song>& song, float limit)
    {
        return RunUntil([&] { return MusicOf(song) && MusicOf(song)->IsPlaying(); }, limit);
    }
    std::shared_ptr<CProject_Song> m_A, m_B, m_C;
};

TEST_F(Music, TheNextSongStartsDelayTimeAfterTheOldOneBeginsToFadeOut)
{
    struct SCase
    {
        int platform;
        float delay;
        float gap;
        float startPosition;
    };
    // On a mobile device the next song never overlaps the fade-out: it waits
    // for its end and skips in by the time waited beyond the delay.
    const SCase cases[] = {{0, 4.0f, 4.0f, 0.0f}, {0, 1.0f, 1.0f, 0.0f}, {3, 4.0f, 4.0f, 0.0f},
                           {3, 1.0f, 4.0f, 3.0f}, {2, 1.0f, 4.0f, 3.0f}};
    int round = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "platform " << c.platform << " delay " << c.delay);
        SetPlatform(c.platform);
        auto first = MakeSong("First" + std::to_string(round), 20.0f);
        auto second = MakeSong("Second" + std::to_string(round), 20.0f);
        auto playlist = MakePlaylist("List" + std::to_string(round++), {first, second}, 0.0f, 4.0f, c.delay);
        Start(playlist);
        EXPECT_NEAR(Playing(first, 10.0f), c.delay, kStep) << "the first song waits for the delay too";

        const float played = RunUntil([&] { return first->IsFadingOut(); }, 30.0f);
        EXPECT_NEAR(played, 16.0f, kStep) << "fades out its last four seconds";
        const float gap = Playing(second, 10.0f);
        EXPECT_NEAR(gap, c.gap, kStep);
        EXPECT_NEAR(MusicOf(second)->m_Starts.back(), c.startPosition, kStep);
        EXPECT_FALSE(MusicOf(second)->IsLooped());
        if (c.gap >= 4.0f)
            EXPECT_FALSE(MusicOf(first)->IsPlaying()) << "the old song has ended";
        else
            EXPECT_TRUE(Sounding(first)) << "the two overlap";
        m_Manager->Stop(false);
        Run(5.0f);
    }
}

TEST_F(Music, ALeftForcedPlaylistGivesWayToTheQueuedOne)
{
    auto a = MakePlaylist("ListA", {m_A, m_C}, 0.0f, 1.0f, 0.5f);
    auto b = MakePlaylist("ListB", {m_B}, 0.0f, 2.0f, 0.5f);
    Start(a);
    Playing(m_A, 2.0f);
    Run(3.0f);

    m_Manager->ForcePlaylist(b, true);
    EXPECT_TRUE(m_Manager->IsForced());
    EXPECT_EQ(m_Manager->GetQueuedPlaylist(), a);
    EXPECT_TRUE(m_A->IsFadingOut()) << "with the leaving playlist's fade-out";
    EXPECT_NEAR(Playing(m_B, 3.0f), 0.5f, kStep);
    EXPECT_TRUE(Sounding(m_A)) << "still fading";
    Run(0.5f);
    EXPECT_FALSE(MusicOf(m_A)->IsPlaying());
    Run(3.0f);

    m_Manager->PlayQueuedPlaylist();
    EXPECT_FALSE(m_Manager->IsForced());
    EXPECT_EQ(m_Manager->GetCurrentPlaylist(), a);
    // The playlist's current entry: the song after the interrupted one.
    EXPECT_EQ(m_Manager->GetCurrentSong(), m_C);
    EXPECT_EQ(m_Manager->GetNextSong(), m_A);
    EXPECT_TRUE(m_B->IsFadingOut());
    EXPECT_NEAR(Playing(m_C, 3.0f), 0.5f, kStep);
    EXPECT_EQ(MusicOf(m_C)->m_Starts.back(), 0.0f);

    // Without stop on leave the forced playlist stays.
    m_Manager->ForcePlaylist(b, false);
    m_Manager->PlayQueuedPlaylist();
    EXPECT_TRUE(m_Manager->IsForced());
    EXPECT_EQ(m_Manager->GetCurrentPlaylist(), b);
}

TEST_F(Music, APlaylistChosenDuringAForcedOneFollowsItsEnd)
{
    auto a = MakePlaylist("ListA", {m_A}, 0.0f, 1.0f, 0.0f);
    auto b = MakePlaylist("ListB", {m_B}, 0.0f, 1.0f, 0.0f);
    b->SetOrder(false, false);
    auto c = MakePlaylist("ListC", {m_C}, 0.0f, 1.0f, 0.0f);
    Start(a);
    Run(1.0f);
    m_Manager->ForcePlaylist(b, false);
    Playing(m_B, 1.0f);

    m_Manager->PlayPlaylist(c, true, true);
    EXPECT_EQ(m_Manager->GetCurrentPlaylist(), b) << "only queued";
    EXPECT_EQ(m_Manager->GetQueuedPlaylist(), c);
    Run(5.0f);
    EXPECT_FALSE(MusicOf(m_C) && MusicOf(m_C)->IsPlaying());

    const float taken = Playing(m_C, 30.0f);
    EXPECT_NEAR(taken, 14.0f, 2 * kStep) << "when B's one song has faded out";
    EXPECT_FALSE(m_Manager->IsForced());
    EXPECT_EQ(m_Manager->GetCurrentPlaylist(), c);
}

TEST_F(Music, ASongStoppedForATimeFadesWaitsAndStartsOverWithTheFadeIn)
{
    auto a = MakePlaylist("ListA", {m_A, m_B}, 1.0f, 2.0f, 0.0f);
    Start(a);
    Run(3.0f);
    ASSERT_TRUE(Sounding(m_A));

    m_Manager->StopSongForTime(5.0f);
    EXPECT_NEAR(RunUntil([&] { return !MusicOf(m_A)->IsPlaying(); }, 5.0f), 2.0f, kStep);
    EXPECT_NEAR(Playing(m_A, 10.0f), 5.0f, kStep);
    EXPECT_EQ(MusicOf(m_A)->m_Starts.back(), 0.0f);
    EXPECT_LT(m_A->GetFadeFactor(), 0.2f);
    Run(1.0f);
    EXPECT_EQ(m_A->GetFadeFactor(), 1.0f);
    EXPECT_EQ(m_Manager->GetCurrentSong(), m_A);
    EXPECT_FALSE(MusicOf(m_B));
}

TEST_F(Music, InactiveWindowPausesTheSongWhereItIs)
{
    m_Manager->SetActive(false);
    EXPECT_TRUE(m_Manager->IsActive()) << "nothing plays, nothing changes";

    auto a = MakePlaylist("ListA", {m_A}, 0.0f, 1.0f, 0.0f);
    Start(a);
    Run(3.0f);
    m_Manager->SetActive(false);
    EXPECT_FALSE(m_Manager->IsActive());
    EXPECT_TRUE(MusicOf(m_A)->IsPaused());
    Run(2.0f);
    m_Manager->SetActive(true);
    EXPECT_TRUE(MusicOf(m_A)->IsPlaying());
    EXPECT_NEAR(MusicOf(m_A)->GetPosition(), 3.0f, kStep);
    EXPECT_EQ(MusicOf(m_A)->m_Starts.size(), 1u);
}

TEST_F(Music, ADisabledManagerStartsNothing)
{
    auto a = MakePlaylist("ListA", {m_A}, 0.0f, 1.0f, 0.0f);
    m_Manager->Disable();
    EXPECT_TRUE(m_Manager->IsDisabled());
    Start(a);
    Run(2.0f);
    EXPECT_FALSE(m_Manager->IsPlaying());
    EXPECT_FALSE(MusicOf(m_A));
}

TEST_F(Music, ConsoleWordsSkipUnloadAndDisable)
{
    auto a = MakePlaylist("ListA", {m_A, m_B}, 0.0f, 1.0f, 0.0f);
    Start(a);
    Run(1.0f);

    for (const char* ignored : {"", "  ", "bogus next", "Next"}) {
        m_Manager->DebugCommand(ignored);
        EXPECT_EQ(m_Manager->GetCurrentSong(), m_A) << ignored;
    }
    m_Manager->DebugCommand("next");
    EXPECT_EQ(m_Manager->GetCurrentSong(), m_B);
    EXPECT_TRUE(m_A->IsFadingOut());
    Playing(m_B, 1.0f);

    m_Manager->DebugCommand("unloaddata");
    EXPECT_FALSE(m_B->GetMusic());
    EXPECT_FALSE(m_Manager->IsPlaying());
    m_Manager->DebugCommand("loaddata");
    EXPECT_TRUE(m_Manager->IsPlaying());
    EXPECT_TRUE(Sounding(m_B));

    // Console lines reach the manager through their "music " prefix only.
    EXPECT_FALSE(RunMusicConsoleLine("musicnext"));
    EXPECT_FALSE(RunMusicConsoleLine("sound next"));
    EXPECT_EQ(m_Manager->GetCurrentSong(), m_B);
    EXPECT_TRUE(RunMusicConsoleLine("music next"));
    EXPECT_EQ(m_Manager->GetCurrentSong(), m_A);
    EXPECT_TRUE(RunMusicConsoleLine("music bogus"));
    EXPECT_FALSE(m_Manager->IsDisabled());
    EXPECT_TRUE(RunMusicConsoleLine("music disable now"));
    EXPECT_TRUE(m_Manager->IsDisabled());
}

TEST_F(Music, VolumesAreClampedAndReachTheCurrentSong)
{
    EXPECT_EQ(m_Manager->GetMusicVolume(), 0.7f);
    EXPECT_EQ(m_Manager->GetUserVolume(), 1.0f);
    auto a = MakePlaylist("ListA", {m_A}, 0.0f, 1.0f, 0.0f);
    m_A->SetVolume(0.5f);
    Start(a);
    EXPECT_FLOAT_EQ(MusicOf(m_A)->GetVolume(), 0.35f);

    m_Manager->SetMusicVolume(1.3f);
    EXPECT_EQ(m_Manager->GetMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(MusicOf(m_A)->GetVolume(), 0.5f);
    m_Manager->SetUserVolume(-2.0f);
    EXPECT_EQ(m_Manager->GetUserVolume(), 0.0f);
    EXPECT_EQ(MusicOf(m_A)->GetVolume(), 0.0f);
    m_Manager->SetUserVolume(0.5f);
    EXPECT_FLOAT_EQ(MusicOf(m_A)->GetVolume(), 0.25f);
}

TEST_F(Music, TheMovieTimerFollowsTheSongFromItsOffset)
{
    CAVSyncTimer timer(1.5f);
    CAVSyncTimer behind(-2.0f);
    EXPECT_EQ(timer.GetTime(), 1.5f) << "no song plays";
    EXPECT_EQ(behind.GetTime(), 0.0f);
    EXPECT_FALSE(timer.IsActive());

    auto a = MakePlaylist("ListA", {m_A}, 0.0f, 1.0f, 1.0f);
    a->SetOrder(false, false);
    Start(a);
    EXPECT_TRUE(timer.IsActive()) << "the playlist runs";
    Run(0.5f);
    EXPECT_EQ(timer.GetTime(), 1.5f) << "waiting for the delay";
    Playing(m_A, 1.0f);
    Run(3.0f);
    EXPECT_NEAR(timer.GetTime(), 4.5f, kStep);
    EXPECT_NEAR(behind.GetTime(), 1.0f, kStep);

    RunUntil([&] { return !m_Manager->IsPlaying(); }, 30.0f);
    EXPECT_FALSE(timer.IsActive());
    EXPECT_EQ(timer.GetTime(), 1.5f);
    EXPECT_EQ(m_Manager->GetSongPosition(), 0.0f);

    CMusicManager::Shutdown();
    m_Manager.reset();
    EXPECT_EQ(timer.GetTime(), 0.0f);
    EXPECT_FALSE(timer.IsActive());
}

TEST_F(Music, ACutsceneSongHoldsWhileTheProjectSwitchesMaps)
{
    auto a = MakePlaylist("ListA", {m_A}, 0.0f, 1.0f, 0.0f);
    a->SetSyncedWithCutscene(true);
    Start(a);
    Run(2.0f);
    m_Project->m_Switching = true;
    Run(kStep);
    EXPECT_TRUE(MusicOf(m_A)->IsPaused());
    const float held = MusicOf(m_A)->GetPosition();
    Run(3.0f);
    EXPECT_EQ(MusicOf(m_A)->GetPosition(), held);

    m_Project->m_Switching = false;
    Run(kStep);
    EXPECT_TRUE(MusicOf(m_A)->IsPlaying());
    EXPECT_NEAR(MusicOf(m_A)->GetPosition(), held, 2 * kStep);
    EXPECT_EQ(MusicOf(m_A)->m_Starts.size(), 1u) << "resumed, not restarted";

    // Other playlists play through a switch.
    auto b = MakePlaylist("ListB", {m_B}, 0.0f, 1.0f, 0.0f);
    Load();
    m_Manager->PlayPlaylist(b, true, false);
    Playing(m_B, 1.0f);
    m_Project->m_Switching = true;
    Run(1.0f);
    EXPECT_TRUE(MusicOf(m_B)->IsPlaying());
}

TEST_F(Music, ASequenceThatEndsLeavesTheManagerIdle)
{
    auto a = MakePlaylist("ListA", {m_A, m_B}, 0.0f, 1.0f, 0.0f);
    a->SetOrder(false, false);
    Start(a);
    Playing(m_A, 1.0f);
    Playing(m_B, 30.0f);
    EXPECT_EQ(m_Manager->GetCurrentSong(), m_B);
    RunUntil([&] { return !m_Manager->IsPlaying(); }, 30.0f);
    EXPECT_FALSE(m_Manager->IsPlaying());
    EXPECT_EQ(m_Manager->GetSongPosition(), 0.0f);
    Run(2.0f);
    EXPECT_FALSE(MusicOf(m_A)->IsPlaying());
    EXPECT_FALSE(MusicOf(m_B)->IsPlaying());
}

TEST_F(Music, SongsThatCannotPlayLeaveTheManagerIdleOrGiveWay)
{
    auto broken = MakeSong("Broken", 0.0f);
    broken->SetFileField("missing.ogg");
    auto silent = MakePlaylist("Silent", {broken}, 0.0f, 1.0f, 0.0f);
    Start(silent);
    EXPECT_FALSE(m_Manager->IsPlaying());
    EXPECT_FALSE(broken->GetMusic());

    // A forced playlist that cannot start returns to the one it interrupted.
    auto a = MakePlaylist("ListA", {m_A}, 0.0f, 1.0f, 0.0f);
    Start(a);
    Playing(m_A, 1.0f);
    m_Manager->ForcePlaylist(silent, true);
    EXPECT_FALSE(m_Manager->IsForced());
    EXPECT_EQ(m_Manager->GetCurrentPlaylist(), a);
    EXPECT_TRUE(m_Manager->IsPlaying());
    // Its song plays again from the start once its own fade-out has ended.
    EXPECT_TRUE(m_A->IsFadingOut());
    EXPECT_NEAR(RunUntil([&] { return MusicOf(m_A)->m_Starts.size() == 2; }, 3.0f), 1.0f, kStep);
    EXPECT_EQ(MusicOf(m_A)->m_Starts.back(), 0.0f);
}

TEST_F(Music, ChoosingAPlaylistAgainOrOneHoldingTheSongKeepsItPlaying)
{
    auto a = MakePlaylist("ListA", {m_A, m_B}, 0.0f, 1.0f, 0.0f);
    auto withA = MakePlaylist("WithA", {m_C, m_A}, 0.0f, 1.0f, 0.0f);
    Start(a);
    Run(2.0f);

    m_Manager->PlayPlaylist(a, true, false);
    EXPECT_TRUE(Sounding(m_A));
    EXPECT_FALSE(m_A->IsFadingOut()) << "the same playlist changes nothing audible";
    EXPECT_EQ(m_Manager->GetNextSong(), m_B);

    m_Manager->PlayPlaylist(withA, true, false);
    EXPECT_FALSE(m_A->IsFadingOut()) << "the new playlist holds the song";
    EXPECT_EQ(m_Manager->GetCurrentPlaylist(), withA);
    EXPECT_EQ(m_Manager->GetNextSong(), m_C) << "the next song comes from the new playlist";

    m_Manager->PlayPlaylist(withA, false, true);
    EXPECT_TRUE(m_A->IsFadingOut()) << "a new track is forced";
    EXPECT_EQ(m_Manager->GetCurrentSong(), m_C) << "the playlist's current song starts again";
    EXPECT_TRUE(Sounding(m_C));
}

TEST_F(Music, OnAMobileDeviceACutscenePlaylistCutsTheMusicAtOnce)
{
    SetPlatform(3);
    auto a = MakePlaylist("ListA", {m_A}, 0.0f, 2.0f, 0.0f);
    auto cut = MakePlaylist("Cut", {m_B}, 0.0f, 2.0f, 0.0f);
    cut->SetSyncedWithCutscene(true);
    Start(a);
    Run(1.0f);
    m_Manager->PlayPlaylist(cut, true, false);
    EXPECT_FALSE(MusicOf(m_A)->IsPlaying()) << "no fade-out";
    EXPECT_TRUE(MusicOf(m_B)->IsPlaying()) << "no wait for a fade-out either";
    EXPECT_EQ(MusicOf(m_B)->m_Starts.back(), 0.0f);

    // On the desktop the same switch fades.
    SetPlatform(0);
    m_Manager->PlayPlaylist(a, true, false);
    EXPECT_TRUE(m_B->IsFadingOut());
}

TEST_F(Music, RemovedSongsLeaveTheSongList)
{
    auto a = MakePlaylist("ListA", {m_A, m_B}, 0.0f, 1.0f, 0.0f);
    Start(a);
    Playing(m_A, 1.0f);
    m_Map->RemoveObject(m_B);
    m_Manager->UnloadAllSongs();
    m_Manager->LoadAllSongs();
    EXPECT_TRUE(MusicOf(m_A));
    EXPECT_FALSE(MusicOf(m_B)) << "no longer known";
}

} // namespace
} // namespace Kelvo
