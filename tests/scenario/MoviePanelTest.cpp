#include "scenario/MoviePanel.h"

#include "core/reflection/ClassDeclaration.h"
#include "graphics/interface/IGfxResource.h"
#include "scenario/MoviePanelInstall.h"
#include "sound/interface/IAudioDevice.h"
#include "sound/music/AVSyncTimer.h"
#include "sound/music/MusicManager.h"
#include "tests/support/StartUpClasses.h"
#include "tests/widgets/PanelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Kelvo {

// A timeline whose length the test chooses, recording the seeks it gets.
class CDrivenScenario : public CScenario
{
    KELVO_DECLARE_CLASS(CDrivenScenario, CScenario)

public:
    float UpdateDuration() override
    {
        ++m_DurationUpdates;
        return m_Length;
    }
    float GetDuration() const override { return m_Length; }
    float GetTime() const override { return m_At; }
    void SetTime(float t) override
    {
        m_At = t;
        m_Seeks.push_back(t);
    }

    float m_Length = 10.0f;
    float m_At = 0.0f;
    int m_DurationUpdates = 0;
    std::vector<float> m_Seeks;
};

KELVO_REGISTER_CLASS(CDrivenScenario, 0)

bool CDrivenScenario::DeclareClass(CClassDeclaration<CDrivenScenario>&)
{
    return true;
}

namespace {

using test::CAnimatedDrawable;

class CSyncDevice : public IAudioDevice
{
public:
    bool Initialize(std::shared_ptr<IFileSystem>) override { return true; }
    bool Shutdown() override { return true; }
    std::shared_ptr<ISoundLow> CreateSound() override { return {}; }
    std::shared_ptr<IMusicLow> CreateMusic() override { return {}; }
    void SetVolume(float) override {}
    float GetVolume() override { return 1.0f; }
    void FadeOut(float) override {}
    void FadeIn(float) override {}
    bool CanSyncVideo() override { return m_CanSync; }

    bool m_CanSync = true;
};

class MoviePanelTest : public test::PanelFixture
{
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        MeskServices().m_AudioDevice = m_Device;
        CMusicManager::Create();
        (*m_Renderer->m_FrameCounts)["intro.ogv"] = 100;
        m_Panel = Make<CMoviePanel>("M", "CMoviePanel");
        ASSERT_NE(m_Panel, nullptr);
        m_Scenario = std::dynamic_pointer_cast<CDrivenScenario>(m_Map->CreateObjectEx("S", "CDrivenScenario", nullptr));
        ASSERT_NE(m_Scenario, nullptr);
        std::shared_ptr<IProperty> target = Field(m_Panel, "Fire Track Scenario");
        ASSERT_NE(target, nullptr);
        target->SetId(m_Scenario->GetGUID());
        Set(m_Panel, "Texture Name", "intro.ogv");
    }
    void TearDown() override
    {
        CMusicManager::Shutdown();
        MeskServices().m_AudioDevice.reset();
        PanelFixture::TearDown();
    }
    std::shared_ptr<CAnimatedDrawable> Drawable() const
    {
        return std::dynamic_pointer_cast<CAnimatedDrawable>(m_Panel->GetImage());
    }

    std::shared_ptr<CSyncDevice> m_Device = std::make_shared<CSyncDevice>();
    std::shared_ptr<CMoviePanel> m_Panel;
    std::shared_ptr<CDrivenScenario> m_Scenario;
};

TEST_F(MoviePanelTest, JoinsTheStartUpListOnceAfterThePanel)
{
    InstallMoviePanel();
    InstallMoviePanel();
    EXPECT_EQ(Kelvo::Test::CountInStartUpList("CMoviePanel"), 1);
    EXPECT_EQ(Kelvo::Test::BaseClassName("CMoviePanel"), "CPanel");
}

TEST_F(MoviePanelTest, ASynchronisedStartHandsTheMovieATimerThatDrivesTheScenario)
{
    Set(m_Panel, "Time Offset", "-2");
    m_Panel->Play();
    EXPECT_TRUE(m_Panel->IsPlaying());
    EXPECT_EQ(m_Scenario->m_DurationUpdates, 1);
    std::shared_ptr<IAVSyncTimer> timer = m_Panel->GetSyncTimer();
    ASSERT_NE(timer, nullptr);
    // The drawable holds the timer, as a resource its movie reads as a clock.
    EXPECT_EQ(std::dynamic_pointer_cast<IAVSyncTimer>(Drawable()->m_Source), timer);
    // No song plays: the music stands at 0, and the offset never takes the time below 0.
    m_Panel->Update(0.1f);
    EXPECT_EQ(m_Scenario->m_Seeks, (std::vector<float>{0.0f}));

    // Each synchronised start replaces the timer.
    m_Panel->Stop();
    Set(m_Panel, "Time Offset", "0.75");
    m_Panel->Play();
    EXPECT_NE(m_Panel->GetSyncTimer(), timer);
    m_Panel->Update(0.1f);
    EXPECT_EQ(m_Scenario->m_Seeks.back(), 0.75f);
}

TEST_F(MoviePanelTest, AScenarioAtItsEndIsNoLongerMoved)
{
    m_Panel->Play();
    m_Scenario->m_At = m_Scenario->m_Length;
    m_Panel->Update(0.1f);
    EXPECT_TRUE(m_Scenario->m_Seeks.empty());
}

struct SNoSyncCase
{
    const char* what;
    bool avSync;
    bool deviceCanSync;
    bool musicDisabled;
    int durationUpdates;
};

TEST_F(MoviePanelTest, WithoutSynchronisationItPlaysLikeAPanel)
{
    const SNoSyncCase cases[] = {
        {"AV Sync clear", false, true, false, 0},
        {"device cannot sync", true, false, false, 1},
        {"music disabled", true, true, true, 1},
    };
    for (const SNoSyncCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_Panel->Stop();
        m_Scenario->m_DurationUpdates = 0;
        m_Scenario->m_Seeks.clear();
        Drawable()->m_Source.reset();
        Set(m_Panel, "AV Sync", c.avSync ? "true" : "false");
        m_Device->m_CanSync = c.deviceCanSync;
        CMusicManager::Shutdown();
        CMusicManager::Create();
        if (c.musicDisabled)
            CMusicManager::GetInstance()->Disable();
        m_Panel->Play();
        EXPECT_TRUE(m_Panel->IsPlaying());
        EXPECT_EQ(Drawable()->m_Source, nullptr);
        EXPECT_EQ(m_Scenario->m_DurationUpdates, c.durationUpdates);
        m_Panel->Update(0.1f);
        EXPECT_TRUE(m_Scenario->m_Seeks.empty());
    }
}

TEST_F(MoviePanelTest, HidingAfterTheMapStartedReleasesTheMovieAndShowingTakesItBack)
{
    std::shared_ptr<CAnimatedDrawable> movie = Drawable();
    // Before the map's objects started, visibility leaves activation alone.
    movie->m_Active = false;
    m_Panel->Hide();
    m_Panel->ShowDirect();
    EXPECT_FALSE(movie->m_Active);

    m_Map->StartObjects();
    m_Panel->Play();
    movie->m_Active = true;
    m_Panel->Hide();
    EXPECT_FALSE(movie->m_Active);
    m_Panel->ShowDirect();
    EXPECT_TRUE(movie->m_Active);

    // Once the map stopped its objects, visibility leaves activation alone again.
    m_Map->StopObjects();
    movie->m_Active = true;
    m_Panel->Hide();
    EXPECT_TRUE(movie->m_Active);
}

TEST_F(MoviePanelTest, TheReflectedPlayStartsASynchronisedMovie)
{
    // Another panel's start calls this one's "Play" through a connection.
    auto other = Make<CPanel>("Other", "CPanel");
    Set(other, "Texture Name", "intro.ogv");
    ASSERT_TRUE(other->ConnectTrigger("OnStart", m_Panel, "Play"));
    other->Play();
    EXPECT_TRUE(m_Panel->IsPlaying());
    EXPECT_NE(m_Panel->GetSyncTimer(), nullptr);
}

TEST_F(MoviePanelTest, ShowsItsDrawablesOnlyWhenVisible)
{
    std::shared_ptr<CAnimatedDrawable> movie = Drawable();
    movie->m_Active = false;
    m_Panel->SetVisible(false);
    m_Panel->ShowGraphicObjects();
    EXPECT_FALSE(movie->m_Active);
    m_Panel->SetVisible(true);
    m_Panel->ShowGraphicObjects();
    EXPECT_TRUE(movie->m_Active);
}

} // namespace
} // namespace Kelvo
