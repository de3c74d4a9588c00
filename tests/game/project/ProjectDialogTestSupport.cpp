#include "tests/game/project/ProjectDialogTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/RTTISystem.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CDialogStandIn, 0)
KELVO_REGISTER_CLASS(CInGameMenuStandIn, 0)
KELVO_REGISTER_CLASS(CQuitQuestionStandIn, 0)
KELVO_REGISTER_CLASS(CBadScreenNoticeStandIn, 0)
KELVO_REGISTER_CLASS(COptionsStandIn, 0)
KELVO_REGISTER_CLASS(CAdvancedObjectStandIn, 0)
KELVO_REGISTER_CLASS(CDialogEventWatcher, 0)

bool CAdvancedObjectStandIn::DeclareClass(CClassDeclaration<CAdvancedObjectStandIn>&)
{
    return true;
}

bool CDialogEventWatcher::DeclareClass(CClassDeclaration<CDialogEventWatcher>& c)
{
    c.Function("OpenDialog", &CDialogEventWatcher::OpenDialog);
    c.Function("ShowDialog", &CDialogEventWatcher::ShowDialog);
    c.Function("HideDialog", &CDialogEventWatcher::HideDialog);
    return true;
}

#define KELVO_EMPTY_STAND_IN_DECLARATION(ClassName)                                                                \
    bool ClassName::DeclareClass(CClassDeclaration<ClassName>&)                                                    \
    {                                                                                                              \
        return true;                                                                                               \
    }

KELVO_EMPTY_STAND_IN_DECLARATION(CDialogStandIn)
KELVO_EMPTY_STAND_IN_DECLARATION(CInGameMenuStandIn)
KELVO_EMPTY_STAND_IN_DECLARATION(CQuitQuestionStandIn)
KELVO_EMPTY_STAND_IN_DECLARATION(CBadScreenNoticeStandIn)
KELVO_EMPTY_STAND_IN_DECLARATION(COptionsStandIn)

#undef KELVO_EMPTY_STAND_IN_DECLARATION

namespace {

// The stand-in made for each dialog class a test names.
std::string StandInClassFor(const std::string& className)
{
    static const std::map<std::string, std::string> kStandIns = {
        {"CDialog", "CDialogStandIn"},
        {"CInGameMenuDialog", "CInGameMenuStandIn"},
        {"CQuestionQuitDialog", "CQuitQuestionStandIn"},
        {"CInfoBadScreenSizeDialog", "CBadScreenNoticeStandIn"},
        {"COptionsDialog", "COptionsStandIn"},
    };
    auto found = kStandIns.find(className);
    return found == kStandIns.end() ? className : found->second;
}

} // namespace

void ProjectDialogTest::SetUp()
{
    for (auto record : {&CDialogStandIn::GetStaticTypeInfo, &CInGameMenuStandIn::GetStaticTypeInfo,
                        &CQuitQuestionStandIn::GetStaticTypeInfo, &CBadScreenNoticeStandIn::GetStaticTypeInfo,
                        &COptionsStandIn::GetStaticTypeInfo})
        record();
    ASSERT_TRUE(CollectTypes());
    ProjectFlowTest::SetUp();
    m_Input->widgets = m_Widgets;
    // The project holds the game while a dialog of exactly this class is open.
    m_Project->FindProperty("In Game Menu Class Name", "")->SetString("CInGameMenuStandIn");
    MeskServices().m_Cursor = m_Cursor;
    MeskServices().m_SoundManager = m_Sounds;
    m_Menu = Node<CProject_Hierarchy>("Menu", "CProject_Hierarchy", m_Project, "dlgmenu.meskmap");
    SetBool(m_Menu, "Is Main Menu", true);
    m_Intro = Node<CProject_Hierarchy>("Intro", "CProject_Hierarchy", m_Project, "dlgintro.meskmap");
    m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "dlgkitchen.meskmap");
    m_Movie = Node<CProject_Hierarchy>("Movie", "CProject_CutScene", m_Main, "dlgmovie.meskmap");
    m_Search = Node<CProject_Hierarchy>("Search", "CProject_HOGame", m_Main, "dlgsearch.meskmap");
    Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "hud.meskmap");
    WriteFlowMap("dlgmenu.meskmap", {});
    WriteFlowMap("dlgintro.meskmap", {});
    WriteFlowMap("dlgkitchen.meskmap", {{"ToMovie", m_Movie}});
    WriteFlowMap("dlgmovie.meskmap", {});
    WriteFlowMap("dlgsearch.meskmap", {});
    AddDialogMap(0, {{"Menu", "CInGameMenuDialog"},
                     {"Options", "COptionsDialog"},
                     {"Quit", "CQuestionQuitDialog"},
                     {"BadSize", "CInfoBadScreenSizeDialog"},
                     {"Notice", "CDialog"}});
    m_Watcher = std::dynamic_pointer_cast<CDialogEventWatcher>(
        m_ProjectMap->CreateObject("Watcher", CDialogEventWatcher::GetStaticTypeInfo(), m_Project));
    ASSERT_TRUE(m_Watcher);
    m_Project->ConnectTrigger("OnOpenDialog", m_Watcher, "OpenDialog");
    m_Project->ConnectTrigger("OnShowDialog", m_Watcher, "ShowDialog");
    m_Project->ConnectTrigger("OnHideDialog", m_Watcher, "HideDialog");
}

void ProjectDialogTest::TearDown()
{
    ProjectFlowTest::TearDown();
    MeskServices().m_Cursor.reset();
    MeskServices().m_SoundManager.reset();
}

void ProjectDialogTest::AddDialogMap(int32_t contentType,
                                     const std::vector<std::pair<std::string, std::string>>& dialogs)
{
    const std::string fileName = "dialogs" + std::to_string(contentType) + ".meskmap";
    std::shared_ptr<CHierarchy> map = CHierarchy::Create(false);
    for (const auto& [name, className] : dialogs)
        ASSERT_TRUE(map->CreateObjectEx(name, StandInClassFor(className), map->GetRoot())) << className;
    const std::vector<uint8_t> bytes = WriteMapForm(*map, EMapForm::Source);
    map->Clear();
    Data(fileName, std::string(bytes.begin(), bytes.end()));
    m_FileSystem->RebuildFileMap(nullptr);
    auto node = Node<CProject_Dialogs>("Dialogs" + std::to_string(contentType), "CProject_Dialogs", m_Project, fileName);
    SetInt(node, "Content Type", contentType);
}

void ProjectDialogTest::StartAt(const std::shared_ptr<CProject_Hierarchy>& node)
{
    SetStart(node);
    Start();
    m_Project->WaitForStartupJob();
    ASSERT_EQ(CurrentName(), node->GetName());
    // What the start itself asked for is not the tests' concern.
    m_Widgets->m_Filter.m_Notes.clear();
    m_Sounds->m_Notes.clear();
    m_Cursor->m_Notes.clear();
    TakeEvents();
}

std::shared_ptr<IDialogStandIn> ProjectDialogTest::Dialog(const std::string& name, int32_t contentType) const
{
    std::shared_ptr<IHierarchy> map = m_Project->GetDialogMap(contentType);
    return std::dynamic_pointer_cast<IDialogStandIn>(map ? map->FindObjectByPath(name) : nullptr);
}

std::shared_ptr<CHierarchy> ProjectDialogTest::CurrentMap() const
{
    return std::dynamic_pointer_cast<CHierarchy>(m_Project->GetCurrentHierarchy());
}

std::vector<std::string> ProjectDialogTest::ModalNames() const
{
    std::vector<std::shared_ptr<CHierarchyObject>> modals;
    if (std::shared_ptr<CHierarchy> map = CurrentMap())
        map->CollectModalsFrom("CHierarchyObject", false, modals);
    std::vector<std::string> names;
    for (const auto& object : modals)
        names.push_back(object->GetName());
    return names;
}

std::vector<std::string> ProjectDialogTest::TakeEvents()
{
    return std::exchange(m_Watcher->m_Events, {});
}

} // namespace Kelvo::Test
