#include "tests/core/hierarchy/HierarchyTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/TriggerDef.h"

#include <algorithm>

namespace Kelvo::Test {

std::vector<std::string>& EventLog()
{
    static std::vector<std::string> s_Log;
    return s_Log;
}

std::vector<std::string> ChildNames(const std::shared_ptr<CHierarchyObject>& object)
{
    std::vector<std::string> names;
    for (int i = 0; i < object->GetChildCount(); ++i)
        names.push_back(object->GetChild(i)->GetName());
    return names;
}

namespace {

void Note(const CHierarchyObject& object, const std::string& what)
{
    EventLog().push_back(object.GetName() + ":" + what);
}

} // namespace

#define KELVO_TEST_DEFINE_RECORDING(ClassName)                                                                        \
    int ClassName::FireTriggerByDef(const std::shared_ptr<CTriggerDef>& definition)                                   \
    {                                                                                                                 \
        Note(*this, definition ? definition->GetName() : "?");                                                        \
        return BaseClass::FireTriggerByDef(definition);                                                              \
    }                                                                                                                 \
    int ClassName::FireTrigger(const std::string& eventName)                                                          \
    {                                                                                                                 \
        Note(*this, eventName);                                                                                       \
        return BaseClass::FireTrigger(eventName);                                                                     \
    }

KELVO_REGISTER_CLASS(CTestNode, 0)
KELVO_REGISTER_CLASS(CTestVisible, 0)
KELVO_REGISTER_CLASS(CTestRoot, CLASS_FLAG_ROOT)
KELVO_REGISTER_CLASS(CTest2D, 0)
KELVO_REGISTER_CLASS(CTestWidget, 0)
KELVO_REGISTER_CLASS(CTestAction, 0)
KELVO_REGISTER_CLASS(CTestCondition, 0)
KELVO_REGISTER_CLASS(CTestScene, 0)
KELVO_REGISTER_CLASS(CTestBusy, 0)
KELVO_REGISTER_CLASS(CTestProject, 0)

KELVO_TEST_DEFINE_RECORDING(CTestNode)
KELVO_TEST_DEFINE_RECORDING(CTestVisible)
KELVO_TEST_DEFINE_RECORDING(CTestRoot)
KELVO_TEST_DEFINE_RECORDING(CTest2D)
KELVO_TEST_DEFINE_RECORDING(CTestWidget)

bool CTestNode::DeclareClass(CClassDeclaration<CTestNode>& c)
{
    c.Field<&CTestNode::m_Actions>("Actions");
    c.Field<&CTestNode::m_Conditions>("Conditions");
    c.Field<&CTestNode::m_FontName>("Font Name");
    c.Field<&CTestNode::m_Caption>("Caption").EditAs(FIELD_FLAG_STRING_14);
    c.Trigger("OnCancel");
    return true;
}

void CTestNode::OnHierarchyActivated()
{
    Note(*this, "Activated");
}

void CTestNode::OnHierarchyDeactivated()
{
    Note(*this, "Deactivated");
}

void CTestNode::ShowGraphicObjects()
{
    Note(*this, "Show");
}

void CTestNode::Refresh()
{
    Note(*this, "Refresh");
}

void CTestNode::OnParentChanged(const std::shared_ptr<CHierarchyObject>&, int depth)
{
    m_ParentChangedDepths.push_back(depth);
}

void CTestNode::Update(float seconds)
{
    Note(*this, "Update");
    if (m_OnUpdate)
        m_OnUpdate(*this);
    CHierarchyObject::Update(seconds);
}

void CTestNode::RenderHook()
{
    Note(*this, "RenderHook");
}

bool CTestVisible::DeclareClass(CClassDeclaration<CTestVisible>&)
{
    return true;
}

void CTestVisible::OnVisibilityChanged()
{
    Note(*this, "VisibilityChanged");
}

bool CTestRoot::DeclareClass(CClassDeclaration<CTestRoot>&)
{
    return true;
}

bool CTest2D::DeclareClass(CClassDeclaration<CTest2D>&)
{
    return true;
}

void CTest2D::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    if (field)
        m_Changed.push_back(field->GetName());
    CHierarchyObject2D::OnPropertyChanged(field);
}

void CTest2D::OnFlightFinished()
{
    Note(*this, "FlightHook");
    if (m_OnFlightFinished)
        m_OnFlightFinished(*this);
}

bool CTestWidget::DeclareClass(CClassDeclaration<CTestWidget>& c)
{
    c.Field<&CTestWidget::m_OnOpen>("OnOpen");
    c.Trigger("OnAccept");
    c.Trigger("OnCancel");
    return true;
}

void CTestWidget::FadeIn(float seconds)
{
    Note(*this, "FadeIn " + std::to_string(seconds));
}

void CTestWidget::FadeOut(float seconds)
{
    Note(*this, "FadeOut " + std::to_string(seconds));
}

void CTestWidget::HandleKeyDown(int32_t key)
{
    if (m_OnInput)
        m_OnInput(*this);
    Note(*this, "KeyDown " + std::to_string(key));
}

void CTestWidget::HandleKeyUp(int32_t key)
{
    if (m_OnInput)
        m_OnInput(*this);
    Note(*this, "KeyUp " + std::to_string(key));
}

void CTestWidget::HandleCharInput(int32_t character)
{
    if (m_OnInput)
        m_OnInput(*this);
    Note(*this, "Char " + std::to_string(character));
}

void CTestWidget::HandleCancel()
{
    Note(*this, "HandleCancel");
}

void CTestWidget::HandleAccept()
{
    Note(*this, "HandleAccept");
}

bool CTestAction::DeclareClass(CClassDeclaration<CTestAction>&)
{
    return true;
}

bool CTestAction::Fire()
{
    Note(*this, "Fire");
    return m_Result;
}

bool CTestCondition::DeclareClass(CClassDeclaration<CTestCondition>&)
{
    return true;
}

bool CTestCondition::Check()
{
    Note(*this, "Check");
    return m_Result;
}

bool CTestScene::DeclareClass(CClassDeclaration<CTestScene>&)
{
    return true;
}

bool CTestBusy::DeclareClass(CClassDeclaration<CTestBusy>&)
{
    return true;
}

bool CTestBusy::IsBusy(float& key)
{
    key = m_Key;
    return m_BusyPasses > 0;
}

void CTestBusy::FinishAnimations()
{
    ++m_Finished;
    --m_BusyPasses;
    Note(*this, "Finish");
}

bool CTestProject::DeclareClass(CClassDeclaration<CTestProject>&)
{
    return true;
}

std::shared_ptr<IProjectMessageQueue> CTestProject::GetMessageQueue()
{
    return std::dynamic_pointer_cast<IProjectMessageQueue>(GetSelf());
}

std::shared_ptr<CHierarchyObject> CTestProject::FindTemplate(const std::string& name)
{
    m_Calls.push_back("FindTemplate " + name);
    return m_Template;
}

std::shared_ptr<CHierarchyObject> CTestProject::FindTemplateForContent(const std::string& name, int32_t type)
{
    m_Calls.push_back("FindTemplateForContent " + name + " " + std::to_string(type));
    return m_Template;
}

void CTestProject::AddPendingObject(const std::shared_ptr<CHierarchyObject>& object)
{
    m_Calls.push_back("Pending " + object->GetName());
}

void CTestProject::OnModalPushed(bool wasEmpty)
{
    m_Calls.push_back(std::string("Pushed ") + (wasEmpty ? "first" : "more"));
}

void CTestProject::OnModalStackChanged(bool empty)
{
    m_Calls.push_back(std::string("Changed ") + (empty ? "empty" : "not empty"));
}

std::shared_ptr<IGfxImage2D> CFakeRenderer::CreateImage2D()
{
    return std::make_shared<CFakeDrawable>();
}

bool CFakeRenderer::Render()
{
    ++m_Frames;
    m_IdsAtRender.push_back(m_NextId);
    if (m_OnRender)
        m_OnRender();
    return true;
}

bool CFakeScene2D::AddObject(std::shared_ptr<IGfxObject> object)
{
    if (!object || Holds(object))
        return false;
    m_Objects.push_back(object);
    return true;
}

bool CFakeScene2D::RemoveObject(std::shared_ptr<IGfxObject> object)
{
    auto it = std::find_if(m_Objects.begin(), m_Objects.end(),
                           [&](const std::weak_ptr<IGfxObject>& entry) { return entry.lock() == object; });
    if (it == m_Objects.end())
        return false;
    m_Objects.erase(it);
    return true;
}

bool CFakeScene2D::Holds(const std::shared_ptr<IGfxObject>& object) const
{
    return std::any_of(m_Objects.begin(), m_Objects.end(),
                       [&](const std::weak_ptr<IGfxObject>& entry) { return entry.lock() == object; });
}

void HierarchyTest::SetUp()
{
    CollectTypes();
    EventLog().clear();
    SetMeskInstance(&m_Core);
    MeskServices().m_Renderer = m_Renderer;
}

void HierarchyTest::TearDown()
{
    for (const auto& map : m_Maps)
        map->Clear();
    m_Maps.clear();
    MeskServices() = SMeskServices();
    SetMeskInstance(nullptr);
}

std::shared_ptr<CHierarchy> HierarchyTest::NewMap(const std::string& name)
{
    auto map = CHierarchy::Create(false);
    map->SetName(name);
    m_Maps.push_back(map);
    return map;
}

std::shared_ptr<CFakeDrawable> HierarchyTest::Image(const std::shared_ptr<CHierarchyObject2D>& object)
{
    return std::static_pointer_cast<CFakeDrawable>(object->CreateImage2D());
}

} // namespace Kelvo::Test
