#include "tests/game/objects/SwitcherTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "scenario/Track.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"

namespace Kelvo::test {

std::vector<std::string>& SwitcherLog()
{
    static std::vector<std::string> s_Log;
    return s_Log;
}

bool CSwitcherCursor::SetCursor(int32_t priority, const std::string& name)
{
    SwitcherLog().push_back("cursor " + std::to_string(priority) + " " + name);
    return true;
}

std::shared_ptr<ISoundInstance> CSwitcherSounds::PlaySound(const std::string& name)
{
    SwitcherLog().push_back("sound " + name);
    return {};
}

void CListeningInputManager::AddListener(std::shared_ptr<CHierarchyObject> listener, const GestureKindSet& kinds)
{
    SwitcherLog().push_back("listen " + (listener ? listener->GetName() : std::string("nothing")) + " for " +
                            std::to_string(kinds.size()) + " gestures");
    CWidgetsInputManager::AddListener(std::move(listener), kinds);
}

void CListeningInputManager::RemoveListener(std::shared_ptr<CHierarchyObject> listener)
{
    SwitcherLog().push_back("unlisten " + (listener ? listener->GetName() : std::string("nothing")));
    CWidgetsInputManager::RemoveListener(std::move(listener));
}

void CSwitcherServices::HideAllComments()
{
    SwitcherLog().push_back("hide comments");
}

void CSwitcherServices::ShowCursorContext(const std::string& textKey, const color& tint,
                                          const std::string& background)
{
    const bool white = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f;
    SwitcherLog().push_back("context " + textKey + (white ? " white" : " tinted") + " [" + background + "]");
}

void CSwitcherServices::HideCursorContext()
{
    SwitcherLog().push_back("context hidden");
}

KELVO_REGISTER_CLASS(CSwitcherProject, 0)

bool CSwitcherProject::DeclareClass(CClassDeclaration<CSwitcherProject>&)
{
    return true;
}

std::shared_ptr<IHierarchy> CSwitcherProject::GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node)
{
    auto found = node ? m_Maps.find(node->GetName()) : m_Maps.end();
    return found == m_Maps.end() ? nullptr : found->second.lock();
}

float CSwitcherProject::GetFaderDuration(int direction, int type)
{
    return direction == 1 && type == 0 ? m_FadeOutTime : 0.5f;
}

KELVO_REGISTER_CLASS(CSwitcherCondition, 0)

bool CSwitcherCondition::DeclareClass(CClassDeclaration<CSwitcherCondition>&)
{
    return true;
}

KELVO_REGISTER_CLASS(CSwitcherAction, 0)

bool CSwitcherAction::DeclareClass(CClassDeclaration<CSwitcherAction>&)
{
    return true;
}

bool CSwitcherAction::Fire()
{
    std::shared_ptr<CHierarchyObject> list = GetParent();
    auto switcher = std::dynamic_pointer_cast<CHierarchySwitcher>(list ? list->GetParent() : nullptr);
    SwitcherLog().push_back("action " + GetName() + (switcher && switcher->IsSwitchActive() ? " due" : ""));
    return true;
}

void SwitcherTest::SetUp()
{
    ASSERT_TRUE(CollectTypes());
    SwitcherLog().clear();
    m_Input->source = m_Source;
    m_Input->widgets = m_Widgets;
    m_Source->clientSize = {1024.0f, 768.0f};
    MeskServices().m_Input = m_Input;
    MeskServices().m_Renderer = m_Renderer;
    MeskServices().m_Cursor = m_Cursor;
    MeskServices().m_SoundManager = m_Sounds;
    m_Core.SetDeviceTypeInfo(MakeDevice(0));
    SetMeskInstance(&m_Core);
    SetPlayerInventory(m_Services);
    SetCommentHider(m_Services);
    SetCursorContextDisplay(m_Services);
    SetHintTemplateSource(m_Services);

    m_Project = Make<CSwitcherProject>(m_ProjectMap, "Game", CSwitcherProject::GetStaticTypeInfo(), nullptr);
    ASSERT_TRUE(m_Project);
    m_Hall = m_ProjectMap->CreateObject("Hall", CHierarchyObject::GetStaticTypeInfo(), m_Project);
    m_Kitchen = m_ProjectMap->CreateObject("Kitchen", CHierarchyObject::GetStaticTypeInfo(), m_Project);
    ASSERT_TRUE(m_Hall && m_Kitchen);

    m_Map = CHierarchy::Create(false);
    m_Map->SetProject(m_Project);
    m_Project->m_Maps["Hall"] = m_Map;
    m_Project->m_Maps["Kitchen"] = m_OtherMap;
    m_Scene = std::dynamic_pointer_cast<CBaseScene2D>(m_Map->CreateObjectEx("Scene", "CNonWideScene2D", nullptr));
    ASSERT_TRUE(m_Scene);
    m_Switcher = Make<CHierarchySwitcher>(m_Map, "Door", CHierarchySwitcher::GetStaticTypeInfo(), m_Scene);
    ASSERT_TRUE(m_Switcher);
    m_Switcher->SetTarget(m_Kitchen);
}

void SwitcherTest::TearDown()
{
    m_Map->Clear();
    m_OtherMap->Clear();
    m_HudMap->Clear();
    m_ProjectMap->Clear();
    SetHintTemplateSource({});
    SetCursorContextDisplay({});
    SetCommentHider({});
    SetPlayerInventory(nullptr);
    SetMeskInstance(nullptr);
    MeskServices().m_SoundManager.reset();
    MeskServices().m_Cursor.reset();
    MeskServices().m_Renderer.reset();
    MeskServices().m_Input.reset();
}

std::shared_ptr<CScenario> SwitcherTest::MakeScenario(const std::string& name, float seconds)
{
    auto scenario = Make<CScenario>(m_Map, name, CScenario::GetStaticTypeInfo(), nullptr);
    EXPECT_TRUE(scenario) << name;
    if (!scenario)
        return scenario;
    SetField(scenario, "Force scenario time", "1");
    SetField(scenario, "Forced scenario time", std::to_string(seconds));
    return scenario;
}

void SwitcherTest::MakeHintTemplate()
{
    m_HintPanel = Make<CPanel>(m_HudMap, "HintPanel", CPanel::GetStaticTypeInfo(), nullptr);
    m_HintTemplate = Make<CScenario>(m_HudMap, "HintTemplate", CScenario::GetStaticTypeInfo(), nullptr);
    ASSERT_TRUE(m_HintPanel && m_HintTemplate);
    SetField(m_HintTemplate, "Force scenario time", "1");
    auto track = Make<CTrack>(m_HudMap, "Move", CTrack::GetStaticTypeInfo(), m_HintTemplate);
    ASSERT_TRUE(track);
    track->SetTargetObject(m_HintPanel->GetGUID());
    auto label = Make<CLabel>(m_HudMap, "Caption", CLabel::GetStaticTypeInfo(), m_HintTemplate);
    ASSERT_TRUE(label);
    label->SetVisible(false);
    m_Services->m_HintTemplate = m_HintTemplate;
}

void SwitcherTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                            const std::string& text)
{
    std::shared_ptr<IProperty> property;
    for (const char* group : {"", "Zooming On Switch", "Transformation", "Visible rect"})
        if (!property)
            property = object->FindProperty(name, group);
    ASSERT_TRUE(property) << name;
    property->SetText(text);
}

std::vector<std::string> SwitcherTest::TakeLog()
{
    std::vector<std::string> taken;
    taken.swap(SwitcherLog());
    return taken;
}

bool SwitcherTest::IsWidgetInputHeld()
{
    return !m_Widgets->GetActiveWidgetsFilter().IsObjectAllowed(m_Switcher);
}

} // namespace Kelvo::test
