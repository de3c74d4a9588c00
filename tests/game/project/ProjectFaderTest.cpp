// The project's table of screen-transition scenarios, filled by the fader
// scenarios of the maps it runs.
#include "core/engine/XMLNodeEx.h"
#include "core/filesystem/MemoryStream.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/project/Project.h"
#include "tests/game/project/ProjectTestSupport.h"
#include "scenario/FaderScenario.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"

#include <gtest/gtest.h>

namespace Kelvo {
namespace {

class ProjectFaders : public ProjectMapsTest
{
protected:
    // A map of the project loaded from a source document holding one fader
    // scenario of that direction and type, whose track lasts `seconds`.
    std::shared_ptr<CFaderScenario> LoadFaderMap(int direction, int type, float seconds = 2.0f)
    {
        std::shared_ptr<CHierarchy> source = CHierarchy::Create(false);
        auto fader = source->CreateObject("Fade", CFaderScenario::GetStaticTypeInfo(), nullptr);
        fader->FindProperty("Direction", "")->SetInt(direction);
        fader->FindProperty("Type", "")->SetInt(type);
        auto track = source->CreateObject("Alpha", CTrack::GetStaticTypeInfo(), fader);
        auto key = std::dynamic_pointer_cast<CKeyFloat>(source->CreateObject("End", CKeyFloat::GetStaticTypeInfo(), track));
        key->SetTimeOffset(seconds);
        auto writer = std::make_shared<CMemoryStreamWriter>();
        EXPECT_TRUE(source->SaveXmlDocument(writer));
        source->Clear();

        std::shared_ptr<CHierarchy> map = NewMap();
        const std::vector<uint8_t>& bytes = writer->GetData();
        auto reader = std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size()), "map");
        auto document = std::make_shared<CXMLNodeEx>();
        document->Load(reader, 0);
        map->LoadSourceReset(document, false);
        return std::dynamic_pointer_cast<CFaderScenario>(map->GetRoot()->FindChild("Fade"));
    }
};

TEST_F(ProjectFaders, AnEmptySlotFadesInHalfASecondAndALoadedFaderGivesItsDuration)
{
    for (int direction = 0; direction < 2; ++direction)
        for (int type = 0; type < 3; ++type)
            EXPECT_FLOAT_EQ(m_Project->GetFaderDuration(direction, type), 0.5f) << direction << type;
    auto fader = LoadFaderMap(1, 2, 3.0f);
    ASSERT_TRUE(fader);
    EXPECT_EQ(m_Project->GetFaderScenario(1, 2), fader);
    EXPECT_FLOAT_EQ(m_Project->GetFaderDuration(1, 2), 3.0f);
    EXPECT_FLOAT_EQ(m_Project->GetFaderDuration(0, 2), 0.5f);
    EXPECT_FLOAT_EQ(m_Project->GetFaderDuration(2, 2), 0.5f);
}

TEST_F(ProjectFaders, TheLastActivatedMapHoldsATypeOneSlotAndTearingDownTheOtherLeavesIt)
{
    auto first = LoadFaderMap(0, 1);
    auto second = LoadFaderMap(0, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(m_Project->GetFaderScenario(0, 1), second);
    m_Maps[0]->Activate();
    EXPECT_EQ(m_Project->GetFaderScenario(0, 1), first);
    m_Maps[1]->Activate();
    EXPECT_EQ(m_Project->GetFaderScenario(0, 1), second);
    m_Maps[0]->Clear();
    EXPECT_EQ(m_Project->GetFaderScenario(0, 1), second);
    m_Maps[1]->Clear();
    EXPECT_FALSE(m_Project->GetFaderScenario(0, 1));
    EXPECT_FLOAT_EQ(m_Project->GetFaderDuration(0, 1), 0.5f);
}

TEST_F(ProjectFaders, TypeZeroRegistersOnlyWhenLoaded)
{
    auto first = LoadFaderMap(1, 0);
    auto second = LoadFaderMap(1, 0);
    ASSERT_TRUE(first && second);
    m_Maps[0]->Activate();
    EXPECT_EQ(m_Project->GetFaderScenario(1, 0), second);
}

TEST_F(ProjectFaders, FadersOutsideTheTableNeverRegister)
{
    const std::pair<int, int> pairs[] = {{0, 3}, {0, -1}, {2, 0}, {-1, 1}};
    for (const auto& [direction, type] : pairs) {
        auto fader = LoadFaderMap(direction, type);
        ASSERT_TRUE(fader);
        m_Maps.back()->Activate();
    }
    for (int direction = 0; direction < 2; ++direction)
        for (int type = 0; type < 3; ++type)
            EXPECT_FALSE(m_Project->GetFaderScenario(direction, type)) << direction << type;
    EXPECT_FLOAT_EQ(m_Project->GetFaderDuration(0, 0), 0.5f);
}

TEST_F(ProjectFaders, AMapWithoutAProjectRegistersNothing)
{
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    auto fader = std::dynamic_pointer_cast<CFaderScenario>(
        map->CreateObject("Fade", CFaderScenario::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(fader);
    fader->RegisterWithProject();
    fader->OnHierarchyActivated();
    EXPECT_FALSE(m_Project->GetFaderScenario(0, 0));
    fader.reset();
    map->Clear();
}

} // namespace
} // namespace Kelvo
