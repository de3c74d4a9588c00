#include "tests/minigames/framework/MinigamePlaySupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/Property.h"
#include "game/objects/LogicObject.h"
#include "logic/actions/MinigameActions.h"
#include "logic/actions/ObjectStateActions.h"
#include "platform/input/NewInput.h"
#include "tests/support/FieldSetters.h"
#include "widgets/input/WidgetInputFactories.h"

namespace Kelvo::test {

void MinigamePlayTest::SetUpTestSuite()
{
    InstallWidgetInputFactories();
}

void MinigamePlayTest::PlayThroughInput()
{
    m_Playing = true;
    m_PlayInput = CNewInput::Create();
    ASSERT_TRUE(m_PlayInput);
    m_PlayInput->SetLowLevelInputSource(m_PlaySource);
    MeskServices().m_Input = m_PlayInput;
    MeskServices().m_Renderer = m_PlayRenderer;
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
    m_PlayInput.reset();
    MeskServices().m_Renderer.reset();
}

void MinigamePlayTest::WireRoom(const std::shared_ptr<CBaseMinigame>& minigame)
{
    auto room = Make<CLogicObject>("Room", m_Scene);
    auto start = Make<CStartMGAction>("OnEnter_Start", room);
    auto stop = Make<CDeactivateAction>("OnLeave_Stop", room);
    ASSERT_TRUE(room && start && stop && minigame);
    Refer(start, "Minigame", minigame);
    AppendLibraryReference(stop, "Target", minigame);
}

void MinigamePlayTest::Reload(Kelvo::Test::EMapForm form)
{
    const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, form);
    ASSERT_FALSE(bytes.empty());
    TearDown();
    m_Map = CHierarchy::Create(false);
    m_OtherMaps.clear();
    MinigameTest::SetUp();
    // The set-up's own objects go; the read map brings its own.
    m_Map->Clear();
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

void MinigamePlayTest::Frame(float seconds)
{
    m_PlayInput->ProcessInput(m_Map);
    m_Map->Update(seconds);
    m_Map->PrepareRender();
}

void MinigamePlayTest::Frames(int count, float seconds)
{
    for (int i = 0; i < count; ++i)
        Frame(seconds);
}

CLowLevelInput& MinigamePlayTest::Queue() const
{
    return *static_cast<CNewInput&>(*m_PlayInput).GetQueue();
}

void MinigamePlayTest::MouseMove(const vec2& at)
{
    Queue().OnMouseMove(at, 0);
    Frame();
}

void MinigamePlayTest::MouseDown(const vec2& at, uint32_t button)
{
    Queue().OnMouseDown(at, button, 0);
    Frame();
}

void MinigamePlayTest::MouseUp(const vec2& at, uint32_t button)
{
    Queue().OnMouseUp(at, button, 0);
    Frame();
}

void MinigamePlayTest::Click(const vec2& at, uint32_t button)
{
    MouseMove(at);
    MouseDown(at, button);
    MouseUp(at, button);
}

void MinigamePlayTest::MouseDrag(const std::vector<vec2>& points)
{
    if (points.empty())
        return;
    MouseMove(points.front());
    MouseDown(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        MouseMove(points[i]);
    MouseUp(points.back());
}

void MinigamePlayTest::TouchDrag(const std::vector<vec2>& points)
{
    if (points.empty())
        return;
    Queue().OnTouchDown(1, points.front(), true);
    Frame();
    for (size_t i = 1; i < points.size(); ++i) {
        Queue().OnTouchMove(1, points[i], true);
        Frame();
    }
    Queue().OnTouchUp(1, points.back(), true);
    Frame();
}

std::vector<vec2> MinigamePlayTest::Line(const vec2& from, const vec2& to, int steps)
{
    std::vector<vec2> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        points.push_back(from * (1.0f - t) + to * t);
    }
    return points;
}

} // namespace Kelvo::test
