#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/map/SuddenZoom.h"
#include "scenario/BaseScene2D.h"
#include "tests/game/map/GameMapTestSupport.h"
#include "tests/support/Scene2DDoubles.h"
#include "widgets/Widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {
namespace {

using Names = std::vector<std::string>;

// Sets its scenario (its list's owner) to the end: the scenario ends inside Play.
class CEndScenarioAction : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CEndScenarioAction, CHierarchyObject)

public:
    bool Fire() override
    {
        std::shared_ptr<CHierarchyObject> list = GetParent();
        auto scenario = std::dynamic_pointer_cast<CScenario>(list ? list->GetParent() : nullptr);
        if (scenario)
            scenario->SetTime(100.0f);
        return scenario != nullptr;
    }
};

KELVO_REGISTER_CLASS(CEndScenarioAction, 0)

bool CEndScenarioAction::DeclareClass(CClassDeclaration<CEndScenarioAction>&)
{
    return true;
}

class SuddenZoomTest : public GameMapFixture
{
protected:
    void MakeZoom(const std::string& sceneClass)
    {
        m_Project = std::make_shared<CSceneProjectDouble>();
        m_Map->SetProject(m_Project);
        m_Scene = Make<CBaseScene2D>("Scene", sceneClass);
        m_Layer = Make<CHierarchyObject>("Layer", "CHierarchyObject", m_Scene);
        m_Zoom = Make<CSuddenZoom>("Zoom", "CSuddenZoom", m_Layer);
        m_Scenario = Make<CScenario>("ZoomIn", "CScenario");
        Set(m_Scenario, "Force scenario time", "1");
        Set(m_Scenario, "Forced scenario time", "1");
        Set(m_Zoom, "Zooming Point", "500:300");
        Set(m_Zoom, "Magnification", "2");
        m_Button = Make<CWidget>("Button", "CWidget");
        AddJournalAction(m_Zoom, "OnEnd", "EndAction");
    }
    bool IsInputBlocked() { return !m_Widgets->GetActiveWidgetsFilter().IsObjectAllowed(m_Button); }
    // Where the scene's view goes when zoomed onto the point.
    std::pair<vec2, vec2> ViewZoomedOnto(vec2 point)
    {
        const vec2 offset = m_Scene->GetViewportOffset();
        const vec2 size = m_Scene->GetViewportSize();
        m_Scene->ZoomTo(point, 0.0f, {2.0f, 2.0f}, false);
        const std::pair<vec2, vec2> view{m_Scene->GetViewportOffset(), m_Scene->GetViewportSize()};
        m_Scene->SetViewportOffset(offset);
        m_Scene->SetViewportSize(size);
        return view;
    }

    std::shared_ptr<CSceneProjectDouble> m_Project;
    std::shared_ptr<CBaseScene2D> m_Scene;
    std::shared_ptr<CHierarchyObject> m_Layer;
    std::shared_ptr<CSuddenZoom> m_Zoom;
    std::shared_ptr<CScenario> m_Scenario;
    std::shared_ptr<CWidget> m_Button;
};

TEST_F(SuddenZoomTest, WithoutAScenarioItNeverStartsAndBlocksNothing)
{
    MakeZoom("CNonWideScene2D");
    EXPECT_FALSE(m_Zoom->Start());
    EXPECT_FALSE(m_Zoom->IsRunning());
    EXPECT_FALSE(IsInputBlocked());
    EXPECT_TRUE(m_Cursor->m_Visible.empty());
}

TEST_F(SuddenZoomTest, OutsideA2DSceneItNeverStarts)
{
    MakeZoom("CNonWideScene2D");
    auto outside = Make<CSuddenZoom>("Outside", "CSuddenZoom");
    SetRef(outside, "Sudden Zoom Scenario", m_Scenario);
    EXPECT_FALSE(outside->Start());
    EXPECT_FALSE(m_Scenario->IsPlaying());
}

TEST_F(SuddenZoomTest, WhileItsScenarioPlaysTheSceneIsZoomedAndInputAndTheCursorWait)
{
    MakeZoom("CNonWideScene2D");
    SetRef(m_Zoom, "Sudden Zoom Scenario", m_Scenario);
    const vec2 offset = m_Scene->GetViewportOffset();
    const vec2 size = m_Scene->GetViewportSize();
    ASSERT_TRUE(m_Zoom->Start());
    EXPECT_FALSE(m_Zoom->Start());
    EXPECT_TRUE(m_Scenario->IsPlaying());
    EXPECT_TRUE(IsInputBlocked());
    EXPECT_EQ(m_Cursor->m_Visible, (std::map<int32_t, bool>{{CSuddenZoom::kCursorPriority, false}}));

    const auto expected = ViewZoomedOnto({500.0f, 300.0f});
    m_Zoom->Update(0.1f);
    EXPECT_EQ(m_Scene->GetViewportOffset(), expected.first);
    EXPECT_EQ(m_Scene->GetViewportSize(), expected.second);
    EXPECT_NE(m_Scene->GetViewportSize(), size);

    m_Scenario->Update(1.5f);
    EXPECT_FALSE(m_Zoom->IsRunning());
    EXPECT_EQ(m_Scene->GetViewportOffset(), offset);
    EXPECT_EQ(m_Scene->GetViewportSize(), size);
    EXPECT_FALSE(IsInputBlocked());
    EXPECT_TRUE(m_Cursor->m_Visible.empty());
    EXPECT_EQ(TakeMapJournal(), (Names{"EndAction"}));
    // The connection went with the end: a second run ends once too.
    ASSERT_TRUE(m_Zoom->Start());
    m_Scenario->Update(1.5f);
    EXPECT_EQ(TakeMapJournal(), (Names{"EndAction"}));
}

TEST_F(SuddenZoomTest, AScenarioThatEndsAsItStartsGivesInputAndTheCursorBack)
{
    MakeZoom("CNonWideScene2D");
    SetRef(m_Zoom, "Sudden Zoom Scenario", m_Scenario);
    auto list = m_Map->CreateObject("OnPlay", CHierarchyObject::GetStaticTypeInfo(), m_Scenario);
    ASSERT_NE(m_Map->CreateObject("End", CEndScenarioAction::GetStaticTypeInfo(), list), nullptr);
    EXPECT_TRUE(m_Zoom->Start());
    EXPECT_FALSE(m_Zoom->IsRunning());
    EXPECT_FALSE(IsInputBlocked());
    EXPECT_TRUE(m_Cursor->m_Visible.empty());
    EXPECT_EQ(TakeMapJournal(), (Names{"EndAction"}));
}

TEST_F(SuddenZoomTest, AWideSceneOfANarrowProjectZoomsOntoAPoint128UnitsLeft)
{
    for (bool widescreen : {false, true}) {
        SCOPED_TRACE(widescreen);
        MakeZoom("CWideScene2D");
        m_Project->m_Widescreen = widescreen;
        SetRef(m_Zoom, "Sudden Zoom Scenario", m_Scenario);
        const auto expected = ViewZoomedOnto({widescreen ? 500.0f : 372.0f, 300.0f});
        ASSERT_TRUE(m_Zoom->Start());
        m_Zoom->Update(0.1f);
        EXPECT_EQ(m_Scene->GetViewportOffset(), expected.first);
        m_Zoom->OnScenarioEnd();
        m_Map->Clear();
        m_Map = CHierarchy::Create(false);
    }
}

TEST_F(SuddenZoomTest, WhenTheSceneDiesMidZoomTheEndStillGivesInputBackAndRaisesOnEnd)
{
    MakeZoom("CNonWideScene2D");
    SetRef(m_Zoom, "Sudden Zoom Scenario", m_Scenario);
    ASSERT_TRUE(m_Zoom->Start());
    m_Map->MoveObject(m_Zoom, nullptr, false);
    m_Scene->Destroy();
    m_Scene.reset();
    m_Layer.reset();
    m_Zoom->Update(0.1f);
    m_Scenario->Update(1.5f);
    EXPECT_FALSE(m_Zoom->IsRunning());
    EXPECT_FALSE(IsInputBlocked());
    EXPECT_TRUE(m_Cursor->m_Visible.empty());
    EXPECT_EQ(TakeMapJournal(), (Names{"EndAction"}));
}

} // namespace
} // namespace Kelvo::test
