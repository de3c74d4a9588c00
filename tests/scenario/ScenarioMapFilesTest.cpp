#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "scenario/Scenario.h"
#include "scenario/Timer.h"
#include "tests/scenario/ScenarioTestSupport.h"

namespace Kelvo::Test {
namespace {

class ScenarioMapFiles : public TimelineTest
{
protected:
    static std::string SaveSource(const std::shared_ptr<CHierarchy>& map)
    {
        auto writer = std::make_shared<CMemoryStreamWriter>();
        EXPECT_TRUE(map->SaveXmlDocument(writer));
        return std::string(writer->GetData().begin(), writer->GetData().end());
    }
    static void LoadSource(const std::shared_ptr<CHierarchy>& map, const std::string& text)
    {
        auto reader = std::make_shared<CMemoryStreamReader>(reinterpret_cast<const uint8_t*>(text.data()),
                                                            static_cast<uint32_t>(text.size()), "map");
        auto document = std::make_shared<CXMLNodeEx>();
        document->Load(reader, 0);
        map->LoadSourceReset(document, false);
    }
    // The map saved in its compiled form and read into a new map.
    static std::shared_ptr<CHierarchy> SaveAndReload(const std::shared_ptr<CHierarchy>& map)
    {
        auto writer = std::make_shared<CMemoryStreamWriter>();
        EXPECT_TRUE(map->SaveBinary(writer));
        const std::vector<uint8_t> bytes = writer->GetData();
        auto loaded = CHierarchy::Create(false);
        loaded->ReloadFromMemory(
            std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), "map"), false);
        return loaded;
    }
    template <class T>
    static std::shared_ptr<T> Find(const std::shared_ptr<CHierarchy>& map, const std::string& name)
    {
        return std::dynamic_pointer_cast<T>(map->GetRoot()->FindChild(name));
    }
};

TEST_F(ScenarioMapFiles, AStoredMisspelledLoopFlagLoadsAsAutoLoop)
{
    auto timeline = Make<CScenario>("Timeline");
    SetField(timeline, "Auto loop", true);
    std::string text = SaveSource(m_Map);
    const size_t at = text.find("\"Auto loop\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 11, "\"Auo loop\"");
    timeline.reset();
    m_Probe.reset();
    m_Scenario.reset();
    m_Map->Clear();

    auto loaded = CHierarchy::Create(false);
    LoadSource(loaded, text);
    auto scenario = std::dynamic_pointer_cast<CScenario>(loaded->GetRoot()->FindChild("Timeline"));
    ASSERT_TRUE(scenario);
    EXPECT_TRUE(scenario->IsAutoLoop());
    scenario.reset();
    loaded->Clear();
}

// Only the compiled form packs keys; the extended scenario's tracks keep theirs.
TEST_F(ScenarioMapFiles, AnExtendedScenarioKeepsItsKeyObjectsWhereAPlainOnePacksThem)
{
    for (const bool extended : {false, true}) {
        auto timeline = extended ? std::static_pointer_cast<CScenario>(Make<CScenarioEx>("Extended"))
                                 : Make<CScenario>("Plain");
        auto track = Make<CTrack>("Alpha", timeline);
        for (int i = 0; i < 3; ++i)
            AddKey<CKeyFloat>(track, static_cast<float>(i), "Position", 1.0f * i);
        auto writer = std::make_shared<CMemoryStreamWriter>();
        EXPECT_TRUE(m_Map->SaveBinary(writer));
        EXPECT_EQ(track->HasPackedKeys(), !extended) << extended;
        EXPECT_EQ(track->GetChildCount(), extended ? 3 : 0) << extended;
        EXPECT_EQ(track->GetKeyCount(), 3u) << extended;
    }
}

// A game saved while a scenario plays: the loaded scenario starts again from
// its beginning and plays to its end in the frames of its new map.
TEST_F(ScenarioMapFiles, AScenarioSavedMidPlayStartsAgainInTheLoadedMap)
{
    auto timeline = Make<CScenario>("Timeline");
    auto track = Make<CTrack>("Alpha", timeline);
    track->SetTargetObject(m_Probe->GetGUID());
    track->FindProperty("Property", "")->SetString("Alpha");
    AddKey<CKeyFloat>(track, 0.0f, "Position", 0.0f);
    AddKey<CKeyFloat>(track, 2.0f, "Position", 20.0f);
    m_Map->Activate();
    timeline->Play();
    for (int frame = 0; frame < 3; ++frame)
        m_Map->Update(0.5f);
    EXPECT_NEAR(m_Probe->m_Alpha, 15.0f, 0.01f);

    auto loaded = SaveAndReload(m_Map);
    auto scenario = Find<CScenario>(loaded, "Timeline");
    auto probe = Find<CTimelineProbe>(loaded, "Probe");
    ASSERT_TRUE(scenario && probe);
    EXPECT_TRUE(scenario->IsPlaying());
    EXPECT_FLOAT_EQ(scenario->GetTime(), 0.0f);
    loaded->Activate();
    loaded->Update(0.5f);
    EXPECT_NEAR(probe->m_Alpha, 5.0f, 0.01f);
    loaded->Update(2.0f);
    EXPECT_NEAR(probe->m_Alpha, 20.0f, 0.01f);
    loaded->Update(0.5f);
    EXPECT_FALSE(scenario->IsPlaying());
    scenario.reset();
    probe.reset();
    loaded->Clear();
}

// A game saved while a timer counts: the loaded timer raises nothing on load
// and runs out after the time it had left.
TEST_F(ScenarioMapFiles, ATimerSavedMidCountGoesOnWithTheTimeItHadLeft)
{
    auto timer = Make<CTimer>("Clock");
    for (const std::string event : {"OnStart", "OnStop", "OnTimer"})
        Make<CFireRecorder>("L" + event, Make<CHierarchyObject>(event, timer));
    SetField(timer, "Timer", 2.0f);
    m_Map->Activate();
    timer->StartTimer();
    m_Map->Update(0.5f);
    m_Map->Update(0.5f);
    EXPECT_EQ(TakeFireJournal(), "LOnStart");

    auto loaded = SaveAndReload(m_Map);
    auto clock = Find<CTimer>(loaded, "Clock");
    ASSERT_TRUE(clock);
    EXPECT_TRUE(clock->IsActive());
    loaded->Activate();
    loaded->Update(0.5f);
    EXPECT_EQ(TakeFireJournal(), "");
    loaded->Update(0.5f);
    EXPECT_EQ(TakeFireJournal(), "LOnTimer");
    clock.reset();
    loaded->Clear();
}

} // namespace
} // namespace Kelvo::Test
