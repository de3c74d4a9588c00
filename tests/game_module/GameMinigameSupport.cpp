#include "tests/game_module/GameMinigameSupport.h"

#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"
#include "tests/support/FieldSetters.h"
#include "tests/support/Scene2DDoubles.h"
#include "widgets/input/WidgetInputFactories.h"

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CGameEventRecorder, 0)

bool CGameEventRecorder::DeclareClass(CClassDeclaration<CGameEventRecorder>&)
{
    return true;
}

std::vector<std::string>& GameEventRecord()
{
    static std::vector<std::string> s_Record;
    return s_Record;
}

std::vector<std::string> TakeGameEventRecord()
{
    std::vector<std::string> taken;
    taken.swap(GameEventRecord());
    return taken;
}

bool CGameEventRecorder::Fire()
{
    const std::string& name = GetName();
    const std::shared_ptr<CHierarchyObject> owner = GetParent();
    GameEventRecord().push_back((owner ? owner->GetName() : std::string("?")) + " " + name.substr(0, name.find('_')));
    return true;
}

void GameMinigameTest::SetUp()
{
    ASSERT_TRUE(CollectTypes());
    GameEventRecord().clear();
    MeskServices().m_Input = m_Input;
    SetMeskInstance(&m_Core);
    m_Scene = Make<CNonWideScene2D>("Scene", nullptr);
    ASSERT_TRUE(m_Scene);
}

void GameMinigameTest::TearDown()
{
    StopPlaying();
    m_Map->Clear();
    SetMeskInstance(nullptr);
    MeskServices().m_Input.reset();
}

void GameMinigameTest::Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                             const std::shared_ptr<CHierarchyObject>& target, const std::string& group)
{
    std::shared_ptr<IProperty> property = LibraryField(object, field, &group);
    EXPECT_TRUE(target) << field;
    if (property && target)
        property->SetId(target->GetGUID());
}

void GameMinigameTest::ReferAll(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                                const std::vector<std::shared_ptr<CHierarchyObject>>& targets, const std::string& group)
{
    if (!LibraryField(object, field, &group))
        return;
    for (const auto& target : targets)
        AppendLibraryReference(object, field, target, &group);
}

void GameMinigameTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                                const std::string& text, const std::string& group)
{
    SetLibraryField(object, field, text, &group);
}

void GameMinigameTest::Record(const std::shared_ptr<CHierarchyObject>& owner, const std::vector<std::string>& lists)
{
    for (const std::string& list : lists)
        Make<CGameEventRecorder>(list + "_Recorded", owner);
}

void GameMinigameTest::AddTimedTrack(const std::shared_ptr<CScenario>& scenario, float seconds)
{
    ASSERT_TRUE(scenario);
    const std::string name = scenario->GetName();
    auto track = Make<CTrack>(name + "Track", scenario);
    for (float time : {0.0f, seconds})
        if (auto key = Make<CKeyFloat>(name + "Key" + std::to_string(static_cast<int>(time * 1000.0f)), track))
            key->SetTimeOffset(time);
    scenario->UpdateDuration();
}

void GameMinigameTest::PlayThroughInput(Kelvo::Test::EMapForm form)
{
    const std::vector<uint8_t> bytes = Kelvo::Test::WriteMapForm(*m_Map, form);
    ASSERT_FALSE(bytes.empty());
    StopPlaying();
    m_Map->Clear();
    m_Map = Kelvo::Test::ReadMapForm(bytes, form);
    ASSERT_TRUE(m_Map);
    m_Scene = Find<CNonWideScene2D>("Scene");
    ASSERT_TRUE(m_Scene);
    m_SavedManagerFactory = InputHooks().m_CreateWidgetsInputManager;
    m_SavedCursorFactory = EngineHooks().m_CreateCursor;
    InstallWidgetInputFactories();
    m_PlayInput = InstallQueuedInput(m_PlaySource);
    ASSERT_TRUE(m_PlayInput);
    m_Pointer = std::make_unique<CQueuedPointer>(m_PlayInput, [this] { PlayFrame(); });
    MeskServices().m_Renderer = m_PlayRenderer;
    m_Core.SetDeviceTypeInfo(MakeDevice(0));
    m_Map->Activate();
    PlayFrame();
}

void GameMinigameTest::SaveAndLoad()
{
    m_Map->FinishAnimations(2);
    m_Map->Deactivate();
    m_Map->FinishAnimations(4);
    m_Map->StopObjects();
    PlayThroughInput(Kelvo::Test::EMapForm::Compiled);
}

void GameMinigameTest::SaveOnEnteringAndLoad()
{
    PlayThroughInput(Kelvo::Test::EMapForm::Compiled);
}

void GameMinigameTest::StopPlaying()
{
    if (!m_PlayInput)
        return;
    m_Map->Deactivate();
    m_PlayInput->SetLowLevelInputSource(nullptr);
    m_Pointer.reset();
    m_PlayInput.reset();
    InputHooks().m_CreateWidgetsInputManager = m_SavedManagerFactory;
    EngineHooks().m_CreateCursor = m_SavedCursorFactory;
    MeskServices().m_Input = m_Input;
    MeskServices().m_Renderer.reset();
}

void GameMinigameTest::PlayFrame(float seconds)
{
    m_PlayInput->ProcessInput(m_Map);
    m_Map->Update(seconds);
    m_Map->PrepareRender();
}

void GameMinigameTest::PlayFrames(int count, float seconds)
{
    for (int i = 0; i < count; ++i)
        PlayFrame(seconds);
}

} // namespace Kelvo::test
