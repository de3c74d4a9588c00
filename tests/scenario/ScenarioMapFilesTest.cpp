#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "scenario/Scenario.h"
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

} // namespace
} // namespace Kelvo::Test
