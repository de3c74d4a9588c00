#include "game/objects/AmbientSound.h"
#include "game/objects/Location.h"
#include "game/project/interface/IHUDSceneHolder.h"
#include "core/reflection/ClassDeclaration.h"
#include "sound/music/MusicManager.h"
#include "sound/music/MusicPlaylist.h"
#include "tests/game/objects/SoundObjectsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

// A location of a game's own kind.
class CTownLocation : public CLocation
{
    KELVO_DECLARE_CLASS(CTownLocation, CLocation)
};

// A project that holds a HUD scene and can pause the game.
class CHUDProject : public CPausingProject, public IHUDSceneHolder
{
    KELVO_DECLARE_CLASS(CHUDProject, CPausingProject)

public:
    std::shared_ptr<IHierarchy> GetHUDScene() override { return m_HUDScene.lock(); }

    std::weak_ptr<IHierarchy> m_HUDScene;
};

KELVO_REGISTER_CLASS(CTownLocation, 0)
KELVO_REGISTER_CLASS(CHUDProject, 0)

bool CTownLocation::DeclareClass(CClassDeclaration<CTownLocation>&)
{
    return true;
}

bool CHUDProject::DeclareClass(CClassDeclaration<CHUDProject>&)
{
    return true;
}

namespace {

using Names = std::vector<std::string>;
using Kelvo::Test::CFakeSoundCopy;

class LocationTest : public SoundObjectsFixture
{
protected:
    void SetUp() override
    {
        SoundObjectsFixture::SetUp();
        CMusicManager::Create();
        m_Music = CMusicManager::GetInstance();
        m_Location = Make<CLocation>("Hall", "CLocation");
        m_Chase = Make<CProject_MusicPlaylist>("Chase", "CProject_MusicPlaylist");
        m_Calm = Make<CProject_MusicPlaylist>("Calm", "CProject_MusicPlaylist");
    }
    void TearDown() override
    {
        m_Music.reset();
        CMusicManager::Shutdown();
        SoundObjectsFixture::TearDown();
    }
    // An ambient sound in the location's list (under the list's child, or
    // beside it named "Ambient Sounds_...").
    std::shared_ptr<CAmbientSound> AddAmbient(const std::string& name, const std::string& sound,
                                              bool besideTheList = false)
    {
        std::shared_ptr<CHierarchyObject> parent = m_Location;
        if (!besideTheList) {
            parent = m_Location->FindChild("Ambient Sounds");
            if (!parent)
                parent = m_Map->CreateObject("Ambient Sounds", CHierarchyObject::GetStaticTypeInfo(), m_Location);
        }
        auto ambient = Make<CAmbientSound>(name, "CAmbientSound", parent);
        ambient->FindProperty("Sound", "")->SetString(sound);
        return ambient;
    }
    void SetPlaylist(const std::shared_ptr<CLocation>& location,
                     const std::shared_ptr<CProject_MusicPlaylist>& playlist)
    {
        location->FindProperty("Location Playlist", "Music")->SetId(playlist->GetGUID());
    }
    static void SetFloat(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, float value)
    {
        object->FindProperty(field, "")->SetFloat(value);
    }

    std::shared_ptr<CMusicManager> m_Music;
    std::shared_ptr<CLocation> m_Location;
    std::shared_ptr<CProject_MusicPlaylist> m_Chase;
    std::shared_ptr<CProject_MusicPlaylist> m_Calm;
};

// ---- volumes ----

TEST_F(LocationTest, EnteringSetsTheVolumesItNamesAndLeavingGivesBackWhatItFound)
{
    struct SCase
    {
        float ambient;
        float music;
        Names onEntering;
        float musicWhileIn;
    };
    const SCase cases[] = {
        {0.0f, 0.0f, {}, 0.8f},
        {0.4f, 0.3f, {"ambient(0.400000,1.000000)"}, 0.3f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.ambient);
        m_Sounds->m_Calls.clear();
        m_Sounds->m_AmbientVolume = 0.7f;
        m_Music->SetUserVolume(0.8f);
        SetFloat(m_Location, "Ambient Sounds Volume", c.ambient);
        SetFloat(m_Location, "Music Volume", c.music);

        m_Map->Activate();
        EXPECT_EQ(m_Sounds->m_Calls, c.onEntering);
        EXPECT_FLOAT_EQ(m_Music->GetUserVolume(), c.musicWhileIn);

        m_Sounds->m_Calls.clear();
        m_Music->SetUserVolume(0.1f);
        m_Map->Deactivate();
        EXPECT_EQ(m_Sounds->m_Calls, (Names{"ambient(0.700000,1.000000)"}));
        EXPECT_FLOAT_EQ(m_Music->GetUserVolume(), 0.8f);
    }
}

TEST_F(LocationTest, EnteringAndLeavingStillRunTheLogicObjectsLists)
{
    AddAction(m_Location, "OnEnter", "Entered");
    AddAction(m_Location, "OnLeave", "Left");
    m_Map->Activate();
    m_Map->Deactivate();
    EXPECT_EQ(TakeJournal(), (Names{"Entered", "Left"}));
}

TEST_F(LocationTest, WithoutManagersNothingIsSetOrGivenBack)
{
    MeskServices().m_SoundManager.reset();
    m_Music.reset();
    CMusicManager::Shutdown();
    SetFloat(m_Location, "Ambient Sounds Volume", 0.4f);
    SetPlaylist(m_Location, m_Chase);
    AddAmbient("Wind", "wind.snd");
    m_Map->Activate();
    m_Map->Deactivate();
    EXPECT_TRUE(m_Sounds->m_Calls.empty());
}

// ---- the playlist ----

TEST_F(LocationTest, ThePlaylistStartsWhenItsConditionsHold)
{
    struct SCase
    {
        std::vector<bool> conditions;
        bool all;
        bool starts;
    };
    const SCase cases[] = {
        {{}, false, true},         {{}, true, true},          {{true, false}, false, true},
        {{true, false}, true, false}, {{false}, false, false}, {{true, true}, true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        m_Music->PlayPlaylist(m_Calm, false, false);
        auto location = Make<CLocation>("Place" + std::to_string(i), "CLocation");
        SetPlaylist(location, m_Chase);
        location->FindProperty("All conditions must be true", "")->SetBool(cases[i].all);
        for (size_t k = 0; k < cases[i].conditions.size(); ++k)
            AddCondition(location, "Playlist Condition", "If" + std::to_string(k), cases[i].conditions[k]);
        location->StartMusic();
        EXPECT_EQ(m_Music->GetCurrentPlaylist(), cases[i].starts ? m_Chase : m_Calm);
    }
}

TEST_F(LocationTest, EnteringStartsThePlaylist)
{
    m_Music->PlayPlaylist(m_Calm, false, false);
    SetPlaylist(m_Location, m_Chase);
    m_Map->Activate();
    EXPECT_EQ(m_Music->GetCurrentPlaylist(), m_Chase);
}

TEST_F(LocationTest, SwappingThePlaylistSwitchesTheMusicOnlyForTheHUDSceneAndANewTrack)
{
    auto project = Make<CHUDProject>("Project", "CHUDProject");
    m_Map->SetProject(project);
    m_Music->PlayPlaylist(m_Calm, false, false);

    // Not the HUD scene: only the field changes.
    m_Location->SwapPlaylist(m_Chase, true, false);
    EXPECT_EQ(m_Location->GetPlaylist(), m_Chase);
    EXPECT_EQ(m_Music->GetCurrentPlaylist(), m_Calm);

    project->m_HUDScene = m_Map;
    m_Location->SwapPlaylist(m_Chase, false, true);
    EXPECT_EQ(m_Music->GetCurrentPlaylist(), m_Calm) << "no new track";
    m_Location->SwapPlaylist(m_Chase, true, false);
    EXPECT_EQ(m_Music->GetCurrentPlaylist(), m_Chase);

    m_Location->SwapPlaylist(nullptr, true, true);
    EXPECT_EQ(m_Location->GetPlaylist(), nullptr);
    EXPECT_EQ(m_Music->GetCurrentPlaylist(), m_Chase);
    m_Map->SetProject(nullptr);
}

// ---- ambient sounds ----

TEST_F(LocationTest, EnteringPlaysTheListedAmbientSoundsAndLeavingEndsThem)
{
    auto wind = AddAmbient("Wind", "wind.snd");
    auto rain = AddAmbient("Ambient Sounds_Rain", "rain.snd", true);
    Make<CHierarchyObject>("Note", "CHierarchyObject", m_Location->FindChild("Ambient Sounds"));
    std::vector<std::shared_ptr<CAmbientSound>> listed;
    ASSERT_TRUE(m_Location->CollectAmbientSounds(listed));
    EXPECT_EQ(listed, (std::vector<std::shared_ptr<CAmbientSound>>{wind, rain}));

    m_Map->Activate();
    EXPECT_EQ(m_Sounds->Held(), "wind.snd rain.snd");
    std::shared_ptr<CFakeSoundCopy> windCopy = m_Sounds->Copy(0);
    m_Map->Deactivate();
    EXPECT_TRUE(windCopy->m_Fading);
    EXPECT_TRUE(m_Sounds->Copy(1)->m_Fading);
    EXPECT_FALSE(wind->GetInstance());
}

TEST_F(LocationTest, RemovedAmbientSoundsLeaveTheMapAndAreNotFoundAgain)
{
    auto wind = AddAmbient("Wind", "wind.snd");
    m_Location->StartAmbientSounds();
    m_Location->StopAmbientSounds(true);
    EXPECT_FALSE(m_Map->FindObjectById(wind->GetGUID()));
    std::vector<std::shared_ptr<CAmbientSound>> listed;
    EXPECT_FALSE(m_Location->CollectAmbientSounds(listed));
    m_Sounds->m_Calls.clear();
    m_Location->StartAmbientSounds();
    EXPECT_TRUE(m_Sounds->m_Calls.empty());
}

TEST_F(LocationTest, AnAmbientSoundPlayedTwiceKeepsOneInstance)
{
    auto wind = AddAmbient("Wind", "wind.snd");
    SetFloat(wind, "Volume", 0.5f);
    SetFloat(wind, "Pitch", 1.5f);
    SetFloat(wind, "Pan", -0.25f);
    EXPECT_TRUE(wind->Play());
    EXPECT_TRUE(wind->Play());
    EXPECT_EQ(m_Sounds->m_Calls, (Names{"play(wind.snd)"}));
    std::shared_ptr<CFakeSoundCopy> copy = m_Sounds->Copy(0);
    EXPECT_FLOAT_EQ(copy->m_Volume, 0.5f);
    EXPECT_FLOAT_EQ(copy->m_Pitch, 1.5f);
    EXPECT_FLOAT_EQ(copy->m_Pan, -0.25f);

    EXPECT_TRUE(wind->Stop());
    EXPECT_FALSE(wind->Stop()) << "forgotten";
    EXPECT_TRUE(wind->Play());
    EXPECT_EQ(m_Sounds->m_Calls.size(), 2u);
}

TEST_F(LocationTest, AnAmbientSoundStartsOnlyWhenItMay)
{
    auto project = Make<CHUDProject>("Project", "CHUDProject");
    auto wind = AddAmbient("Wind", "wind.snd");

    // Its conditions: all by default.
    auto first = AddCondition(wind, "Conditions", "First", true);
    AddCondition(wind, "Conditions", "Second", false);
    EXPECT_FALSE(wind->Play());
    wind->FindProperty("All conditions must be true", "")->SetBool(false);
    first->m_Holds = false;
    EXPECT_FALSE(wind->Play());
    first->m_Holds = true;

    // A paused game starts nothing and counts as played.
    m_Map->SetProject(project);
    project->m_Paused = true;
    EXPECT_TRUE(wind->Play());
    EXPECT_TRUE(m_Sounds->m_Calls.empty());
    m_Map->SetProject(nullptr);

    m_Sounds->m_Unknown = {"wind.snd"};
    EXPECT_FALSE(wind->Play());
    MeskServices().m_SoundManager.reset();
    m_Sounds->m_Unknown.clear();
    EXPECT_FALSE(wind->Play());
    EXPECT_EQ(m_Sounds->m_Calls, (Names{"play(wind.snd)"}));
}

TEST_F(LocationTest, AnAmbientSoundThatGoesEndsItsSound)
{
    auto wind = AddAmbient("Wind", "wind.snd");
    ASSERT_TRUE(wind->Play());
    m_Map->RemoveObject(wind);
    EXPECT_TRUE(m_Sounds->Copy(0)->m_Fading);
}

// ---- editing ----

TEST_F(LocationTest, OnlyAPlainLocationTakesNoInputWhenConfigured)
{
    m_Location->ConfigureEditorFields();
    EXPECT_TRUE(m_Location->IsNoInput());
    auto town = Make<CTownLocation>("Town", "CTownLocation");
    town->ConfigureEditorFields();
    EXPECT_FALSE(town->IsNoInput());
}

} // namespace
} // namespace Kelvo::test
