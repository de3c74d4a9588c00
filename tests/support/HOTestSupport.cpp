#include "tests/support/HOTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/hidden_object/HiddenObjectsInstall.h"
#include "platform/input/InputEvent.h"
#include "scenario/Track.h"
#include "tests/support/QueuedPointer.h"
#include "scenario/ValueKeys.h"
#include "widgets/input/WidgetInputFactories.h"

namespace Kelvo::test {

std::vector<std::string>& HOJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

KELVO_REGISTER_CLASS(CHONote, 0)
KELVO_REGISTER_CLASS(CHOTestProject, 0)
KELVO_REGISTER_CLASS(CHOTestCondition, 0)

bool CHOTestCondition::DeclareClass(CClassDeclaration<CHOTestCondition>&)
{
    return true;
}

bool CHONote::DeclareClass(CClassDeclaration<CHONote>& c)
{
    c.Function("Hear", &CHONote::Hear);
    return true;
}

bool CHONote::Fire()
{
    HOJournal().push_back(GetName());
    return true;
}

void CHONote::Hear()
{
    HOJournal().push_back(GetName());
}

bool CHOTestProject::DeclareClass(CClassDeclaration<CHOTestProject>&)
{
    return true;
}

std::shared_ptr<IHierarchy> CHOTestProject::GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node)
{
    auto found = node ? m_NodeMaps.find(node->GetName()) : m_NodeMaps.end();
    return found == m_NodeMaps.end() ? nullptr : found->second.lock();
}

std::string CHOTestProject::GetMapName(const std::shared_ptr<IHierarchy>& map)
{
    for (const auto& [held, name] : m_MapNames)
        if (held.lock() == map)
            return name;
    return map ? map->GetName() : std::string();
}

std::shared_ptr<IProjectMessageQueue> CHOTestProject::GetMessageQueue()
{
    return std::dynamic_pointer_cast<IProjectMessageQueue>(GetSelf());
}

void CHOTestProject::PostEvent(const SGameEvent& event)
{
    std::string text = "msg " + std::to_string(event.Action);
    if (event.Outcome != GAME_EVENT_OUTCOME_NONE)
        text += " " + std::to_string(event.Outcome);
    HOJournal().push_back(text + " " + std::to_string(event.ObjectKind));
}

bool CHOTestProject::GetHOTapSettings(SHOTapSettings& settings)
{
    settings = m_Tap;
    return m_HasTapSettings;
}

bool CHOTestProject::ShowTapIndicator(const std::string& name, const vec2&)
{
    HOJournal().push_back("indicator " + name);
    return true;
}

bool CHOTestProject::GetCurrentContentType(int32_t& type)
{
    type = m_ContentType;
    return true;
}

bool CHOJournalCursor::SetCursor(int32_t priority, const std::string& name)
{
    HOJournal().push_back("cursor " + std::to_string(priority) + " " + (name.empty() ? "clear" : name));
    return true;
}

bool CHOJournalCursor::SetCursorById(int32_t priority, int32_t cursorId)
{
    HOJournal().push_back("cursor " + std::to_string(priority) + " " + std::to_string(cursorId));
    return true;
}

void HOTest::SetUpTestSuite()
{
    InstallWidgetInputFactories();
    InstallHiddenObjects();
}

void HOTest::SetUp()
{
    CollectTypes();
    m_Input = InstallQueuedInput(m_Source);
    MeskServices().m_Cursor = m_Cursor;
    MeskServices().m_ProfileManager = m_Profiles;
    m_Profiles->m_Active = m_Profile;
    SetMeskInstance(&m_Core);
    m_Project = std::dynamic_pointer_cast<CHOTestProject>(
        m_ProjectMap->CreateObject("Project", CHOTestProject::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(m_Project);
    m_Map->SetProject(m_Project);
    m_Root = m_Map->GetRoot();
    HOJournal().clear();
}

void HOTest::TearDown()
{
    m_Map->Deactivate();
    m_Map->Clear();
    m_Lists.clear();
    m_Input->SetLowLevelInputSource(nullptr);
    SetMeskInstance(nullptr);
    MeskServices() = SMeskServices();
    m_ProjectMap->Clear();
    HOJournal().clear();
}

std::shared_ptr<CHOInventory> HOTest::MakeList(const std::string& name, bool mini)
{
    auto list = Make<CHOInventory>(name, "CHOInventory");
    if (!list)
        return list;
    SetField(list, "Mini Inventory", mini ? "1" : "0");
    list->PreloadResources(false);
    list->OnLoad();
    for (const char* trigger : {"On HO Game Start", "On HO Game Paused", "On HO Game Finished"})
        Hear(list, trigger);
    m_Lists.push_back(list);
    return list;
}

std::shared_ptr<CHOInstance> HOTest::MakeScene(const std::string& name, int32_t required,
                                               const std::shared_ptr<CHierarchyObject>& parent)
{
    auto scene = Make<CHOInstance>(name, "CHOInstance", parent);
    if (!scene)
        return scene;
    SetField(scene, "HO Required Items count", std::to_string(required));
    scene->PreloadResources(false);
    return scene;
}

std::shared_ptr<CHOItem> HOTest::MakeItem(const std::string& name, const std::string& key,
                                          const std::shared_ptr<CHierarchyObject>& parent, const vec2& position)
{
    auto item = Make<CHOItem>(name, "CHOItem", parent);
    if (!item)
        return item;
    SetField(item, "HO Item name", key);
    item->SetPosition(position);
    item->SetWidth(100.0f);
    item->SetHeight(100.0f);
    item->OnLoad();
    return item;
}

void HOTest::AddAction(const std::shared_ptr<CHierarchyObject>& object, const std::string& list,
                       const std::string& name)
{
    auto container = object->FindChild(list);
    if (!container)
        container = m_Map->CreateObject(list, CHierarchyObject::GetStaticTypeInfo(), object);
    ASSERT_TRUE(m_Map->CreateObject(name, CHONote::GetStaticTypeInfo(), container));
}

void HOTest::Hear(const std::shared_ptr<CHierarchyObject>& object, const std::string& trigger)
{
    auto note = std::dynamic_pointer_cast<CHONote>(m_ProjectMap->CreateObject(
        object->GetName() + ":" + trigger, CHONote::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(note);
    note->SetNameRaw(trigger);
    ASSERT_TRUE(object->ConnectTrigger(trigger, note, "Hear")) << trigger;
}

void HOTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                      const std::string& value, const std::string& group)
{
    std::shared_ptr<IProperty> property = object ? object->FindProperty(name, group) : nullptr;
    ASSERT_TRUE(property) << name;
    property->SetText(value);
}

void HOTest::Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                   const std::shared_ptr<CHierarchyObject>& target)
{
    std::shared_ptr<IProperty> property = object ? object->FindProperty(name, {}) : nullptr;
    ASSERT_TRUE(property) << name;
    property->SetId(target->GetGUID());
}

void HOTest::Frame(float seconds)
{
    m_Input->ProcessInput(m_Map);
    for (const auto& list : m_Lists)
        list->Update(seconds);
}

void HOTest::Click(const vec2& position, uint32_t button)
{
    // All three wait for the test's next frame.
    CQueuedPointer(m_Input).Click(position, button);
}

void HOTest::Touch(const vec2& position)
{
    CQueuedPointer(m_Input).Tap(position);
}

std::string HOTest::TakeEvents()
{
    std::string text;
    for (const std::string& entry : HOJournal())
        if (entry.rfind("cursor", 0) != 0)
            text += (text.empty() ? "" : " ") + entry;
    HOJournal().clear();
    return text;
}

std::string HOTest::TakeJournal()
{
    std::string text;
    for (const std::string& entry : HOJournal())
        text += (text.empty() ? "" : " ") + entry;
    HOJournal().clear();
    return text;
}

std::shared_ptr<CScenario> HOTest::MakeEffectScenario(const std::string& name)
{
    auto scenario = Make<CScenario>(name, "CScenario");
    auto standIn = Make<CWidget>(name + "StandIn", "CWidget");
    auto track = Make<CTrack>("Track", "CTrack", scenario);
    if (!scenario || !standIn || !track)
        return scenario;
    track->SetTargetObject(standIn->GetGUID());
    SetField(track, "Property", "Position");
    const struct
    {
        float time;
        vec2 value;
    } keys[] = {{0.0f, {0.0f, 0.0f}}, {1.0f, {10.0f, 10.0f}}};
    for (const auto& k : keys) {
        auto key = Make<CKeyVec2>("Key" + std::to_string(k.time), "CKeyVec2", track);
        key->SetTimeOffset(k.time);
        key->FindProperty("Position", "")->SetVec2(k.value);
    }
    return scenario;
}

void HOTest::SetDifficulty(int32_t difficulty)
{
    m_Profile->m_Difficulty = difficulty;
}

} // namespace Kelvo::test
