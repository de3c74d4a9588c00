#include "tests/minigames/framework/MinigamePlaySupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Property.h"
#include "game/objects/LogicObject.h"
#include "logic/actions/MinigameActions.h"
#include "logic/actions/ObjectStateActions.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/Scene2DDoubles.h"
#include "widgets/input/WidgetInputFactories.h"

namespace Kelvo::test {

const char* RoomRoadName(ERoomRoad road)
{
    return road == ERoomRoad::OnlyStarts ? "OnlyStarted" : "StoppedOnLeave";
}

void MinigamePlayTest::SetUpTestSuite()
{
    InstallWidgetInputFactories();
}

void MinigamePlayTest::PlayThroughInput()
{
    m_Playing = true;
    m_PlayInput = InstallQueuedInput(m_PlaySource);
    ASSERT_TRUE(m_PlayInput);
    if (m_Pointer)
        m_Pointer->SetInput(m_PlayInput);
    else
        m_Pointer = std::make_unique<CQueuedPointer>(m_PlayInput, [this] { Frame(); });
    MeskServices().m_Renderer = m_PlayRenderer;
    // The program always stores its device at start-up: a Windows desktop.
    m_Core.SetDeviceTypeInfo(MakeDevice(0));
}

void MinigamePlayTest::TearDown()
{
    if (!m_Playing) {
        MinigameTest::TearDown();
        return;
    }
    m_Map->Deactivate();
    MinigameTest::TearDown();
    m_PlayInput->SetLowLevelInputSource(nullptr);
    m_Pointer.reset();
    m_PlayInput.reset();
    MeskServices().m_Renderer.reset();
    m_Playing = false;
}

void MinigamePlayTest::WireRoom(const std::shared_ptr<CBaseMinigame>& minigame)
{
    auto room = Make<CLogicObject>("Room", m_Scene);
    auto start = Make<CStartMGAction>("OnEnter_Start", room);
    ASSERT_TRUE(room && start && minigame);
    Refer(start, "Minigame", minigame);
    if (m_Road == ERoomRoad::OnlyStarts)
        return;
    auto stop = Make<CDeactivateAction>("OnLeave_Stop", room);
    ASSERT_TRUE(stop);
    AppendLibraryReference(stop, "Target", minigame);
}

void MinigamePlayTest::Reload(Kelvo::Test::EMapForm form)
{
    const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, form);
    ASSERT_FALSE(bytes.empty());
    // The play fixture's own tear-down, matching the set-up below: what a
    // test's fixture made for the whole test (the minigames library) stays.
    // A gesture under way (a load at one of its frames) goes on with the
    // pointer after the load.
    std::unique_ptr<CQueuedPointer> pointer = std::move(m_Pointer);
    MinigamePlayTest::TearDown();
    m_Pointer = std::move(pointer);
    m_Map = CHierarchy::Create(false);
    m_OtherMaps.clear();
    MinigameTest::SetUp();
    // The set-up's own objects go; the read map brings its own.
    m_Map->Clear();
    // The program reads its maps with its renderer standing: objects that
    // draw through images of their own make them while they load.
    MeskServices().m_Renderer = m_PlayRenderer;
    m_Map = Kelvo::Test::ReadMapForm(bytes, form);
    m_Project = Find<CMinigameProject>("Project");
    m_Scene = Find<CNonWideScene2D>("Scene");
    m_Game = Find<CTestMinigame>("Scene.Game");
    ASSERT_TRUE(m_Project && m_Scene && m_Game);
    m_Map->SetProject(m_Project);
    PlayThroughInput();
}

void MinigamePlayTest::Enter()
{
    m_Map->Activate();
    Frame();
}

void MinigamePlayTest::Leave()
{
    m_Map->Deactivate();
}

void MinigamePlayTest::LeaveToSave()
{
    m_Map->FinishAnimations(2);
    m_Map->Deactivate();
    m_Map->FinishAnimations(4);
    m_Map->StopObjects();
}

void MinigamePlayTest::Frame(float seconds)
{
    m_PlayInput->ProcessInput(m_Map);
    m_Map->Update(seconds);
    m_Map->PrepareRender();
    m_PlayedFrames.Played();
}

void MinigamePlayTest::Frames(int count, float seconds)
{
    for (int i = 0; i < count; ++i)
        Frame(seconds);
}

CLowLevelInput& MinigamePlayTest::Queue() const
{
    return m_Pointer->Queue();
}

void MinigamePlayTest::MouseMove(const vec2& at)
{
    m_Pointer->Move(at);
}

void MinigamePlayTest::MouseDown(const vec2& at, uint32_t button)
{
    m_Pointer->Down(at, button);
}

void MinigamePlayTest::MouseUp(const vec2& at, uint32_t button)
{
    m_Pointer->Up(at, button);
}

void MinigamePlayTest::Click(const vec2& at, uint32_t button)
{
    m_Pointer->Click(at, button);
}

void MinigamePlayTest::MouseDrag(const std::vector<vec2>& points)
{
    m_Pointer->Drag(points);
}

void MinigamePlayTest::TouchDrag(const std::vector<vec2>& points)
{
    m_Pointer->TouchDrag(points);
}

} // namespace Kelvo::test
