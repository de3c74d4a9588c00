#include "tests/game/diary/DiaryTestSupport.h"

#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/diary/DiaryInstall.h"
#include "logic/actions/ItemTargets.h"

namespace Kelvo::test {

std::vector<std::string>& DiaryJournal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

KELVO_REGISTER_CLASS(CDiaryTestScenario, 0)
KELVO_REGISTER_CLASS(CDiaryNote, 0)

bool CDiaryTestScenario::DeclareClass(CClassDeclaration<CDiaryTestScenario>&)
{
    return true;
}

void CDiaryTestScenario::Play()
{
    // As a real scenario, a playing one does not start again.
    if (m_Playing)
        return;
    DiaryJournal().push_back(GetName() + ":play");
    m_Playing = true;
}

bool CDiaryNote::DeclareClass(CClassDeclaration<CDiaryNote>& c)
{
    c.Function("Hear", &CDiaryNote::Hear);
    return true;
}

void CDiaryNote::Hear()
{
    DiaryJournal().push_back(GetName());
}

bool CDiaryNote::Fire()
{
    DiaryJournal().push_back(GetName());
    return true;
}

void CDiaryTestInventory::Block(const std::shared_ptr<CHierarchyObject>&)
{
    DiaryJournal().push_back("block");
}

void CDiaryTestInventory::Unblock(const std::shared_ptr<CHierarchyObject>&)
{
    DiaryJournal().push_back("unblock");
}

void CDiaryTestInventory::Close()
{
    DiaryJournal().push_back("close");
}

void CDiaryTestHints::RefreshHintLogic()
{
    DiaryJournal().push_back("hints");
}

void DiaryTest::SetUpTestSuite()
{
    InstallDiary();
}

void DiaryTest::SetUp()
{
    CollectTypes();
    SetMeskInstance(&m_Core);
    SetPlayerInventory(m_Inventory);
    SetHintRefresher(m_Hints);
    DiaryJournal().clear();
}

void DiaryTest::TearDown()
{
    m_Map->Clear();
    m_ToolsMap->Clear();
    SetPlayerInventory(nullptr);
    SetHintRefresher({});
    SetMeskInstance(nullptr);
    DiaryJournal().clear();
}

void DiaryTest::AddAction(const std::shared_ptr<CHierarchyObject>& object, const std::string& list,
                          const std::string& name)
{
    std::shared_ptr<CHierarchyObject> container = object->FindChild(list);
    if (!container)
        container = object->GetHierarchy()->CreateObject(list, CHierarchyObject::GetStaticTypeInfo(), object);
    ASSERT_TRUE(object->GetHierarchy()->CreateObject(name, CDiaryNote::GetStaticTypeInfo(), container));
}

void DiaryTest::HearTrigger(const std::shared_ptr<CHierarchyObject>& object, const std::string& trigger)
{
    auto note = std::dynamic_pointer_cast<CDiaryNote>(
        object->GetHierarchy()->CreateObject(object->GetName() + "." + trigger, CDiaryNote::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(note);
    ASSERT_TRUE(object->ConnectTrigger(trigger, note, "Hear")) << trigger;
}

void DiaryTest::SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                         const std::string& value)
{
    std::shared_ptr<IProperty> property = object ? object->FindProperty(name, "") : nullptr;
    ASSERT_TRUE(property) << name;
    EXPECT_TRUE(property->SetText(value)) << name;
}

void DiaryTest::Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                      const std::shared_ptr<CHierarchyObject>& target)
{
    std::shared_ptr<IProperty> property = object ? object->FindProperty(name, "") : nullptr;
    ASSERT_TRUE(property) << name;
    property->SetId(target->GetGUID());
}

bool DiaryTest::BoolField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name)
{
    std::shared_ptr<IProperty> property = object ? object->FindProperty(name, "") : nullptr;
    EXPECT_TRUE(property) << name;
    return property && property->GetText() == "1";
}

std::shared_ptr<CDiaryPage> DiaryTest::MakePage(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent,
                                                bool unlocked, int32_t number)
{
    auto map = parent ? std::dynamic_pointer_cast<CHierarchy>(parent->GetHierarchy()) : m_Map;
    auto page = Make<CDiaryPage>(name, parent, map);
    if (!page)
        return page;
    SetField(page, "unlocked", unlocked ? "1" : "0");
    SetField(page, "page_number", std::to_string(number));
    page->OnLoad();
    return page;
}

void DiaryTest::MakeDiaryWithButton()
{
    m_Diary = Make<CDiary>("Diary");
    m_Button = Make<CDiaryButton>("Button");
    Refer(m_Diary, "Diary button", m_Button);
    AddAction(m_Button, "OnDiaryShow", "OnDiaryShow");
    AddAction(m_Button, "OnDiaryHide", "OnDiaryHide");
}

std::string DiaryTest::TakeJournal()
{
    std::string text;
    for (const std::string& entry : DiaryJournal())
        text += (text.empty() ? "" : " ") + entry;
    DiaryJournal().clear();
    return text;
}

} // namespace Kelvo::test
