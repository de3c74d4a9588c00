#include "tests/game/dialogs/DialogTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "logic/actions/ActionLogic.h"

#include <algorithm>

namespace Kelvo::Test {

std::vector<std::string>& DialogJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

KELVO_REGISTER_CLASS(CDialogNote, 0)
KELVO_REGISTER_CLASS(CJournalDialog, 0)

bool CDialogNote::DeclareClass(CClassDeclaration<CDialogNote>& c)
{
    c.Function("Hear", &CDialogNote::Hear);
    return true;
}

bool CDialogNote::Fire()
{
    DialogJournal().push_back(GetName());
    return true;
}

void CDialogNote::Hear()
{
    DialogJournal().push_back(GetName());
}

bool CJournalDialog::DeclareClass(CClassDeclaration<CJournalDialog>&)
{
    return true;
}

void CJournalDialog::HandleAccept()
{
    Note("accept");
}

void CJournalDialog::HandleCancel()
{
    Note("cancel");
}

void CJournalDialog::Note(const std::string& what)
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    auto* modal = dynamic_cast<CHierarchy*>(map.get());
    std::vector<std::shared_ptr<CHierarchyObject>> stack;
    if (modal)
        modal->CollectModalsFrom("CHierarchyObject", false, stack);
    const bool on = std::find(stack.begin(), stack.end(), GetSelf()) != stack.end();
    DialogJournal().push_back(GetName() + " " + what + (on ? " on stack" : " off stack"));
}

std::shared_ptr<CHierarchyObject> CDialogTestProject::FindDialog(const std::string& className)
{
    for (const std::shared_ptr<IHierarchy>& map : m_Maps) {
        std::vector<std::shared_ptr<CHierarchyObject>> found = ObjectsOfClassInMap(map, className);
        if (!found.empty())
            return found.front();
    }
    return {};
}

void CDialogTestProject::SetFullScreen(bool on)
{
    m_FullScreen = on;
    m_DisplayCalls.push_back(std::string("full screen ") + (on ? "1" : "0"));
}

bool CDialogTestProject::SetAspectCorrection(bool on)
{
    m_AspectCorrection = on;
    m_DisplayCalls.push_back(std::string("aspect ") + (on ? "1" : "0"));
    return true;
}

void CDialogTestProject::ShowBadScreenSizeDialog()
{
    auto dialog = std::dynamic_pointer_cast<CDialog>(FindDialog("CInfoBadScreenSizeDialog"));
    if (dialog && !m_Maps.empty())
        dialog->Open(m_Maps.front(), 0.0f);
}

void DialogTest::SetUp()
{
    ASSERT_TRUE(CollectTypes());
    MeskServices().m_Renderer = m_Renderer;
    MeskServices().m_SoundManager = m_Sounds;
    SetMeskInstance(&m_Core);
    DialogJournal().clear();
    m_Project->m_Maps = {m_Game, m_Dialogs};
    m_Game->SetProject(m_Project);
    m_Dialogs->SetProject(m_Project);

    auto backdrop = Make<CNonWideScene2D>(m_Game, "Backdrop", "CNonWideScene2D");
    auto hud = Make<CHierarchyObject>(m_Game, "Hud", "CHierarchyObject");
    m_Scene = Make<CNonWideScene2D>(m_Game, "HudScene", "CNonWideScene2D", hud);
    ASSERT_TRUE(backdrop && m_Scene);
    m_Scene->SetViewportSize({512.0f, 384.0f});
}

void DialogTest::TearDown()
{
    m_Game->Clear();
    m_Dialogs->Clear();
    SetMeskInstance(nullptr);
    MeskServices().m_Renderer.reset();
    MeskServices().m_SoundManager.reset();
}

std::shared_ptr<CJournalDialog> DialogTest::GameDialog(const std::string& name)
{
    return DialogIn(m_Game, name);
}

void DialogTest::Listen(const std::shared_ptr<CHierarchyObject>& dialog)
{
    const std::string name = dialog->GetName();
    for (const char* event : {"OnAccept", "OnCancel", "OnDialogHide"}) {
        auto ear = Make<CDialogNote>(m_Dialogs, name + " trigger " + event, "CDialogNote");
        ASSERT_TRUE(ear && dialog->ConnectTrigger(event, ear, "Hear")) << event;
    }
    for (const char* list : {"OnAccept", "OnCancel", "OnOpen"})
        AddAction(dialog, list, name + " list " + list);
}

void DialogTest::AddAction(const std::shared_ptr<CHierarchyObject>& object, const std::string& list,
                           const std::string& name)
{
    std::shared_ptr<IHierarchy> mapLink = object->GetHierarchy();
    auto map = std::dynamic_pointer_cast<CHierarchy>(mapLink);
    ASSERT_TRUE(map);
    auto container = object->FindChild(list);
    if (!container)
        container = map->CreateObject(list, CHierarchyObject::GetStaticTypeInfo(), object);
    ASSERT_TRUE(map->CreateObject(name, CDialogNote::GetStaticTypeInfo(), container));
}

void DialogTest::Aim(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                     const std::shared_ptr<CHierarchyObject>& target)
{
    std::shared_ptr<IProperty> property = object->FindProperty(field, "");
    ASSERT_TRUE(property) << field;
    property->SetId(target ? target->GetGUID() : MESK_GUID());
}

void DialogTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                          const std::string& text)
{
    std::shared_ptr<IProperty> property = object->FindProperty(field, "");
    ASSERT_TRUE(property) << field;
    EXPECT_TRUE(property->SetText(text)) << field;
}

std::vector<std::string> DialogTest::Stack(const std::shared_ptr<CHierarchy>& map)
{
    std::vector<std::shared_ptr<CHierarchyObject>> stack;
    map->CollectModalsFrom("CHierarchyObject", false, stack);
    std::vector<std::string> names;
    for (const auto& entry : stack)
        names.push_back(entry->GetName());
    return names;
}

bool DialogTest::OnStack(const std::shared_ptr<CHierarchy>& map, const std::shared_ptr<CHierarchyObject>& object)
{
    std::vector<std::shared_ptr<CHierarchyObject>> stack;
    map->CollectModalsFrom("CHierarchyObject", false, stack);
    return std::find(stack.begin(), stack.end(), object) != stack.end();
}

std::vector<std::string> DialogTest::TakeJournal()
{
    return std::exchange(DialogJournal(), {});
}

} // namespace Kelvo::Test
