#include "core/engine/creation/EngineClasses.h"
#include "core/reflection/ClassTypeInfo.h"
#include "core/reflection/RTTISystem.h"
#include "logic/actions/ActionProbe.h"
#include "logic/actions/ActionsInstall.h"
#include "logic/actions/LocationAudioActions.h"
#include "logic/actions/MusicActions.h"
#include "sound/backend/NullDevice.h"
#include "sound/music/MusicManager.h"
#include "tests/logic/actions/SoundTestDoubles.h"

#include <string>
#include <vector>

namespace Kelvo::Test {
namespace {

// The music manager exists for each test; the tests that need none shut it down.
class MusicActionsTest : public SoundActionTest
{
protected:
    void SetUp() override
    {
        SoundActionTest::SetUp();
        CMusicManager::Create();
        m_Music = CMusicManager::GetInstance();
    }
    void TearDown() override
    {
        m_Music.reset();
        CMusicManager::Shutdown();
        SoundActionTest::TearDown();
    }

    // A playlist of one song whose music plays on a device that makes no sound.
    std::shared_ptr<CProject_MusicPlaylist> MakePlayingList(const std::string& name)
    {
        MeskServices().m_AudioDevice = m_Device;
        auto song = Make<CProject_Song>(name + "Song");
        song->SetFileField(name + ".ogg");
        auto playlist = Make<CProject_MusicPlaylist>(name);
        Make<CProject_SongLink>("Link", Make<CHierarchyObject>("Songs", playlist))->SetSong(song);
        playlist->OnLoad();
        return playlist;
    }
    std::shared_ptr<CRecordingLocation> MakeLocation(const std::string& name)
    {
        return Make<CRecordingLocation>(name);
    }

    std::shared_ptr<CMusicManager> m_Music;
    std::shared_ptr<CNullDevice> m_Device = std::make_shared<CNullDevice>();
};

// The start-up order has no place for it: it is made by name like any class
// but stays out of the start-up list.
TEST_F(MusicActionsTest, TheSwapPlaylistActionIsRegisteredButNoStartUpClass)
{
    std::shared_ptr<CClassTypeInfo> type = FindClassByName("CSwapLocationPlaylistAction");
    ASSERT_TRUE(type);
    ASSERT_TRUE(type->GetBaseType());
    EXPECT_EQ(type->GetBaseType()->GetName(), "CActionLogic");
    EXPECT_TRUE(MakeNamed("CSwapLocationPlaylistAction", "Swap"));
    InstallActions();
    for (TypeRecordAccessor accessor : GetEngineClassList())
        EXPECT_NE(accessor()->GetName(), "CSwapLocationPlaylistAction");
}

TEST_F(MusicActionsTest, ForcingAPlaylistQueuesTheCurrentOneToComeBackTo)
{
    auto calm = Make<CProject_MusicPlaylist>("Calm");
    auto chase = Make<CProject_MusicPlaylist>("Chase");
    m_Music->PlayPlaylist(calm, false, false);
    ASSERT_EQ(m_Music->GetCurrentPlaylist(), calm);

    auto action = Make<CForcePlaylistAction>("Force");
    EXPECT_FALSE(Fire(action)) << "no playlist";
    action->m_Playlist = Ref<CProject_MusicPlaylist>(chase);
    Property(action, "Stop On Location Leave")->SetBool(true);
    EXPECT_TRUE(Fire(action));
    EXPECT_TRUE(m_Music->IsForced());
    EXPECT_EQ(m_Music->GetCurrentPlaylist(), chase);
    EXPECT_EQ(m_Music->GetQueuedPlaylist(), calm);
}

TEST_F(MusicActionsTest, AForcedPlaylistWithStopOnLeaveGivesWayWhenTheLocationIsLeft)
{
    auto calm = MakePlayingList("Calm");
    auto chase = MakePlayingList("Chase");
    auto action = Make<CForcePlaylistAction>("Force");
    action->m_Playlist = Ref<CProject_MusicPlaylist>(chase);
    for (const bool stopOnLeave : {true, false}) {
        m_Music->PlayPlaylist(calm, true, true);
        m_Music->PlayCurrentPlaylist();
        ASSERT_TRUE(m_Music->IsPlaying());
        action->m_StopOnLocationLeave = stopOnLeave;
        EXPECT_TRUE(Fire(action));
        EXPECT_EQ(m_Music->GetCurrentPlaylist(), chase);
        EXPECT_TRUE(m_Music->IsPlaying());
        // What a location does when its map is left.
        m_Music->PlayQueuedPlaylist();
        EXPECT_EQ(m_Music->GetCurrentPlaylist(), stopOnLeave ? calm : chase) << stopOnLeave;
        m_Music->Stop(false);
    }
}

TEST_F(MusicActionsTest, SilencingFadesTheSongForAWhileAndStoppingEndsTheMusic)
{
    auto calm = MakePlayingList("Calm");
    auto chase = MakePlayingList("Chase");
    m_Music->PlayPlaylist(calm, true, true);
    m_Music->PlayCurrentPlaylist();
    m_Music->ForcePlaylist(chase, false);
    ASSERT_TRUE(m_Music->IsPlaying());

    auto silence = Make<CStopSongForTimeAction>("Silence");
    Property(silence, "Silence time")->SetFloat(3.0f);
    EXPECT_TRUE(Fire(silence));
    EXPECT_TRUE(m_Music->IsPlaying());
    EXPECT_EQ(m_Music->GetCurrentPlaylist(), chase);
    ASSERT_TRUE(m_Music->GetCurrentSong());
    EXPECT_TRUE(m_Music->GetCurrentSong()->IsFadingOut());

    EXPECT_TRUE(Fire(Make<CStopSongAction>("Stop")));
    EXPECT_FALSE(m_Music->IsPlaying());
}

TEST_F(MusicActionsTest, MusicVolumeFactorIsClampedByTheManager)
{
    auto action = Make<CSetMusicVolumeMultiplerAction>("Volume");
    const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& [entered, stored] : cases) {
        Property(action, "Volume")->SetFloat(entered);
        EXPECT_TRUE(Fire(action));
        EXPECT_EQ(m_Music->GetUserVolume(), stored) << entered;
    }
}

TEST_F(MusicActionsTest, EveryMusicActionFailsWithoutTheManager)
{
    auto chase = Make<CProject_MusicPlaylist>("Chase");
    auto force = Make<CForcePlaylistAction>("Force");
    force->m_Playlist = Ref<CProject_MusicPlaylist>(chase);
    auto location = MakeLocation("Hall");
    auto swap = Make<CSwapLocationPlaylistAction>("Swap");
    swap->m_Location = Ref<CHierarchyObject>(location);
    swap->m_Playlist = Ref<CProject_MusicPlaylist>(chase);
    std::vector<std::shared_ptr<CHierarchyObject>> actions = {
        force, Make<CStopSongAction>("Stop"), Make<CStopSongForTimeAction>("Silence"),
        Make<CSetMusicVolumeMultiplerAction>("Volume"), swap};
    for (const auto& action : actions)
        EXPECT_TRUE(Fire(action)) << action->GetName();

    m_Music.reset();
    CMusicManager::Shutdown();
    Journal().clear();
    for (const auto& action : actions)
        EXPECT_FALSE(Fire(action)) << action->GetName();
    EXPECT_EQ(JournalText(), "");
    EXPECT_EQ(location->GetPlaylist(), chase) << "kept from the first run";
}

TEST_F(MusicActionsTest, LocationAmbientsStopDestroyOrStart)
{
    auto location = MakeLocation("Hall");
    auto stop = Make<CStopLocationAmbientsAction>("Stop");
    auto start = Make<CStartLocationAmbientsAction>("Start");
    EXPECT_FALSE(Fire(stop));
    EXPECT_FALSE(Fire(start));
    // Not a location.
    stop->m_Target = Ref<CHierarchyObject>(Make<CHierarchyObject>("Plain"));
    start->m_Target = stop->m_Target;
    EXPECT_FALSE(Fire(stop));
    EXPECT_FALSE(Fire(start));

    stop->m_Target = Ref<CHierarchyObject>(location);
    start->m_Target = stop->m_Target;
    EXPECT_TRUE(Fire(stop));
    Property(stop, "Destroy Sounds")->SetBool(true);
    EXPECT_TRUE(Fire(stop));
    EXPECT_TRUE(Fire(start));
    EXPECT_EQ(JournalText(), "Hall:stop Hall:destroy Hall:start");

    // They need no sound or music manager.
    MeskServices().m_SoundManager.reset();
    m_Music.reset();
    CMusicManager::Shutdown();
    EXPECT_TRUE(Fire(stop));
    EXPECT_TRUE(Fire(start));
}

TEST_F(MusicActionsTest, SwappingAPlaylistHandsTheLocationItsFieldsAndLeavesTheMusic)
{
    auto calm = Make<CProject_MusicPlaylist>("Calm");
    auto chase = Make<CProject_MusicPlaylist>("Chase");
    m_Music->PlayPlaylist(calm, false, false);
    auto location = MakeLocation("Cellar");
    auto swap = Make<CSwapLocationPlaylistAction>("Swap");
    swap->m_Location = Ref<CHierarchyObject>(location);
    swap->m_Playlist = Ref<CProject_MusicPlaylist>(chase);
    EXPECT_TRUE(Fire(swap));
    Property(swap, "Force New Track")->SetBool(true);
    Property(swap, "Replace Immediately")->SetBool(true);
    EXPECT_TRUE(Fire(swap));
    swap->m_Playlist = Dangling<CProject_MusicPlaylist>();
    EXPECT_TRUE(Fire(swap));
    EXPECT_EQ(JournalText(), "Cellar:swap(Chase,-,-) Cellar:swap(Chase,force,replace) "
                             "Cellar:swap(nothing,force,replace)");
    EXPECT_EQ(location->GetPlaylist(), nullptr);
    // The action itself never switches the music.
    EXPECT_EQ(m_Music->GetCurrentPlaylist(), calm);
    EXPECT_FALSE(m_Music->IsForced());

    // Without a location nothing happens, and that is no failure.
    Journal().clear();
    swap->m_Location = Dangling<CRecordingLocation>();
    EXPECT_TRUE(Fire(swap));
    swap->m_Location = Ref<CHierarchyObject>(calm);
    EXPECT_TRUE(Fire(swap));
    EXPECT_EQ(JournalText(), "");
}

TEST_F(MusicActionsTest, AProbePassChangesNoMusicNorLocation)
{
    auto chase = Make<CProject_MusicPlaylist>("Chase");
    auto location = MakeLocation("Hall");
    auto force = Make<CForcePlaylistAction>("Force");
    force->m_Playlist = Ref<CProject_MusicPlaylist>(chase);
    auto volume = Make<CSetMusicVolumeMultiplerAction>("Volume");
    volume->m_Volume = 0.2f;
    auto stop = Make<CStopLocationAmbientsAction>("Stop");
    stop->m_Target = Ref<CHierarchyObject>(location);
    auto swap = Make<CSwapLocationPlaylistAction>("Swap");
    swap->m_Location = stop->m_Target;
    SetActionProbeMode(true);
    for (const auto& action : std::vector<std::shared_ptr<CHierarchyObject>>{force, volume, stop, swap})
        EXPECT_TRUE(Fire(action)) << action->GetName();
    SetActionProbeMode(false);
    EXPECT_FALSE(m_Music->IsForced());
    EXPECT_EQ(m_Music->GetUserVolume(), 1.0f);
    EXPECT_EQ(JournalText(), "");
}

} // namespace
} // namespace Kelvo::Test
