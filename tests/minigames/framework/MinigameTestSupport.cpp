#include "tests/minigames/framework/MinigameTestSupport.h"

#include "core/engine/FilterAndGameEventNames.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "logic/actions/ItemTargets.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"
#include "scenario/ValueKeys.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

#include <cstdio>

namespace Kelvo::test {

KELVO_REGISTER_CLASS(CTestMinigame, 0)
KELVO_REGISTER_CLASS(CLoggingAction, 0)
KELVO_REGISTER_CLASS(CMinigameProject, 0)
KELVO_REGISTER_CLASS(CTestZoomContent, 0)

bool CTestZoomContent::DeclareClass(CClassDeclaration<CTestZoomContent>&)
{
    return true;
}

std::vector<std::string>& MinigameLog()
{
    static std::vector<std::string> s_Log;
    return s_Log;
}

Log TakeMinigameLog()
{
    Log taken;
    taken.swap(MinigameLog());
    return taken;
}

Log MinigameLogOf(const std::string& prefix)
{
    Log found;
    for (const std::string& entry : MinigameLog())
        if (entry.starts_with(prefix))
            found.push_back(entry);
    return found;
}

// ---- the tests' minigame ----

bool CTestMinigame::DeclareClass(CClassDeclaration<CTestMinigame>& c)
{
    c.Function("Move", &CTestMinigame::Move);
    c.Function("Solve", &CTestMinigame::Solve);
    c.Function("FinishAll", &CTestMinigame::FinishAll);
    return true;
}

void CTestMinigame::InitMinigame()
{
    MinigameLog().push_back(IsFirstTimeInitialized() ? "init first" : "init again");
}

void CTestMinigame::OnMinigameStart()
{
    MinigameLog().push_back(IsActive() ? "start" : "start while inactive");
}

void CTestMinigame::PerformSkip()
{
    MinigameLog().push_back("perform skip");
    if (!m_SlowSkip)
        CBaseMinigame::PerformSkip();
}

void CTestMinigame::DropHoldObject()
{
    MinigameLog().push_back("drop");
}

void CTestMinigame::Move()
{
    MinigameLog().push_back("move");
    if (++m_Moves == 2)
        FinishMinigame();
}

void CTestMinigame::Solve()
{
    MinigameLog().push_back("solve " + GetName());
    FinishMinigame();
}

bool CLoggingAction::DeclareClass(CClassDeclaration<CLoggingAction>& c)
{
    c.Function("Note", &CLoggingAction::Note);
    return true;
}

bool CLoggingAction::Fire()
{
    Note();
    return true;
}

void CLoggingAction::Note()
{
    MinigameLog().push_back(GetName().substr(0, GetName().find('_')));
}

// ---- the project ----

bool CMinigameProject::DeclareClass(CClassDeclaration<CMinigameProject>& c)
{
    c.Trigger("OnOpenDialog");
    return true;
}

std::shared_ptr<IProjectMessageQueue> CMinigameProject::GetMessageQueue()
{
    return std::dynamic_pointer_cast<IProjectMessageQueue>(LockSelf());
}

std::string GameEventText(const SGameEvent& message)
{
    std::string text = GameEventActionName(message.Action);
    if (text.empty())
        text = std::to_string(message.Action);
    if (message.Outcome != GAME_EVENT_OUTCOME_NONE) {
        const std::string outcome = GameEventResultName(message.Outcome);
        text += " " + (outcome.empty() ? std::to_string(message.Outcome) : outcome);
    }
    if (message.ObjectKind != GAME_EVENT_OBJECT_MINIGAME)
        text += " of kind " + std::to_string(message.ObjectKind);
    return text;
}

void CMinigameProject::PostEvent(const SGameEvent& message)
{
    m_Messages.push_back(message);
    MinigameLog().push_back("event " + GameEventText(message));
}

bool CMinigameProject::IsExtrasContent()
{
    MinigameLog().push_back("extras content asked");
    return false;
}

bool CMinigameSounds::PlaySound(const std::string& name)
{
    MinigameLog().push_back("sound " + name);
    return true;
}

// ---- input, cursor, inventory, comments ----

void CRecordingFilter::AddBlockedClass(const std::string& className, int32_t key)
{
    MinigameLog().push_back("block " + className + " " + std::to_string(key));
    CActiveWidgetsFilter::AddBlockedClass(className, key);
}

void CRecordingFilter::AddAllowedClass(const std::string& className, int32_t key)
{
    MinigameLog().push_back("allow " + className + " " + std::to_string(key));
    CActiveWidgetsFilter::AddAllowedClass(className, key);
}

void CRecordingFilter::ClearEntry(int32_t key)
{
    MinigameLog().push_back("clear " + std::to_string(key));
    CActiveWidgetsFilter::ClearEntry(key);
}

bool CMinigameCursor::SetCursorFull(int32_t priority, const std::string& name, const vec2& scale, const vec2& hotSpot,
                                    float value)
{
    char text[128];
    std::snprintf(text, sizeof(text), "cursor %d %s %g:%g %g:%g %g", priority, name.c_str(), scale.x, scale.y,
                  hotSpot.x, hotSpot.y, value);
    MinigameLog().push_back(text);
    return true;
}

void CMinigameCursor::SetRequestVisible(int32_t priority, bool visible)
{
    MinigameLog().push_back("cursor " + std::to_string(priority) + (visible ? " shown" : " hidden"));
}

void CMinigameCursor::RemoveRequest(int32_t priority)
{
    MinigameLog().push_back("cursor " + std::to_string(priority) + " removed");
}

bool CMinigameCursor::SetCursor(int32_t priority, const std::string& name)
{
    MinigameLog().push_back("cursor " + std::to_string(priority) + " " + (name.empty() ? "cleared" : name));
    return true;
}

bool CMinigameCursor::SetCursorById(int32_t priority, int32_t cursorId)
{
    MinigameLog().push_back("cursor " + std::to_string(priority) + " id " + std::to_string(cursorId));
    return true;
}

bool CMinigameComments::ShowCommentOfType(const std::string& type, const std::string& presetName,
                                          const std::string& textKey, float seconds,
                                          const std::shared_ptr<IHierarchy>& /*map*/)
{
    char text[32];
    std::snprintf(text, sizeof(text), " %g", seconds);
    MinigameLog().push_back("comment " + type + " " + presetName + " " + textKey + text);
    return true;
}

// ---- the fixture ----

void MinigameTest::SetUp()
{
    ASSERT_TRUE(CollectTypes());
    MinigameLog().clear();
    MeskServices().m_Input = m_Input;
    MeskServices().m_Cursor = m_Cursor;
    MeskServices().m_ProfileManager = m_Profiles;
    SetMeskInstance(&m_Core);
    SetPlayerInventory(m_Inventory);
    SetCommentObjects(m_Comments);
    SetMechanicsSounds(m_Sounds);
    m_Project = Make<CMinigameProject>("Project");
    m_Map->SetProject(m_Project);
    m_Scene = Make<CNonWideScene2D>("Scene");
    m_Game = Make<CTestMinigame>("Game", m_Scene);
    ASSERT_TRUE(m_Project && m_Scene && m_Game);
}

void MinigameTest::TearDown()
{
    m_Map->Clear();
    for (const auto& map : m_OtherMaps)
        map->Clear();
    SetMechanicsSounds({});
    SetCommentObjects(nullptr);
    SetPlayerInventory(nullptr);
    SetMeskInstance(nullptr);
    MeskServices().m_ProfileManager.reset();
    MeskServices().m_Cursor.reset();
    MeskServices().m_Input.reset();
}

void MinigameTest::StartOver()
{
    TearDown();
    m_Map = CHierarchy::Create(false);
    m_OtherMaps.clear();
    SetUp();
}

std::shared_ptr<CHierarchyObject> MinigameTest::MakeNamed(const std::string& className, const std::string& name,
                                                          const std::shared_ptr<CHierarchyObject>& parent)
{
    auto object = m_Map->CreateObjectEx(name, className, parent);
    EXPECT_TRUE(object) << name;
    return object;
}

void MinigameTest::ListActions(const std::shared_ptr<CHierarchyObject>& owner, const std::vector<std::string>& lists)
{
    for (const std::string& list : lists)
        Make<CLoggingAction>(list + "_Logged", owner);
}

void MinigameTest::WatchTriggers(const std::shared_ptr<CBaseMinigame>& minigame)
{
    for (const char* name : {"Minigame started", "Minigame stopped", "Minigame finished", "Minigame skipped"}) {
        auto listener = Make<CLoggingAction>(name);
        minigame->ConnectTrigger(name, listener, "Note");
    }
}

void MinigameTest::Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                         const std::shared_ptr<CHierarchyObject>& target)
{
    std::shared_ptr<IProperty> property = object->FindProperty(field, "");
    ASSERT_TRUE(property) << field;
    ASSERT_TRUE(target) << field;
    property->SetId(target->GetGUID());
}

namespace {

// A scenario whose one track lasts the seconds.
std::shared_ptr<CScenario> MakeTimedScenarioIn(CHierarchy& map, const std::string& name, float seconds,
                                               const std::shared_ptr<CHierarchyObject>& parent)
{
    auto scenario = std::dynamic_pointer_cast<CScenario>(map.CreateObject(name, CScenario::GetStaticTypeInfo(), parent));
    auto track = map.CreateObject(name + "Track", CTrack::GetStaticTypeInfo(), scenario);
    for (float time : {0.0f, seconds}) {
        const std::string key = name + "Key" + std::to_string(static_cast<int>(time * 1000.0f));
        if (auto made = std::dynamic_pointer_cast<CKeyFloat>(map.CreateObject(key, CKeyFloat::GetStaticTypeInfo(), track)))
            made->SetTimeOffset(time);
    }
    scenario->UpdateDuration();
    return scenario;
}

} // namespace

std::shared_ptr<CScenario> MinigameTest::MakeTimedScenario(const std::string& name, float seconds,
                                                        const std::shared_ptr<CHierarchyObject>& parent)
{
    return MakeTimedScenarioIn(*m_Map, name, seconds, parent);
}

std::shared_ptr<CHUD> MinigameTest::MakeHud(const std::shared_ptr<CHierarchy>& map)
{
    auto hud = std::dynamic_pointer_cast<CHUD>(map->CreateObject("HUD", CHUD::GetStaticTypeInfo(), nullptr));
    auto skip = map->CreateObject("Skip", CButton::GetStaticTypeInfo(), hud);
    auto label = map->CreateObject("Help", CLabel::GetStaticTypeInfo(), hud);
    Refer(hud, "MG Skip button", skip);
    Refer(hud, "Help Label", label);
    Refer(hud, "MG Progress Bar Scenario", MakeTimedScenarioIn(*map, "Bar", 1.0f, hud));
    Refer(hud, "Show Help Scenario", MakeTimedScenarioIn(*map, "ShowHelp", 1.0f, hud));
    hud->OnLoad();
    return hud;
}

Log MinigameTest::GameEvents() const
{
    Log events;
    for (const SGameEvent& message : m_Project->m_Messages)
        events.push_back(GameEventText(message));
    return events;
}

} // namespace Kelvo::test
