#include "tests/game/items/ItemTestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "tests/support/StandInClass.h"

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CItemsMessageProject, 0)
KELVO_REGISTER_CLASS(CInventorySlotStandIn, 0)
KELVO_REGISTER_CLASS(CItemsTestAction, 0)
KELVO_REGISTER_CLASS(CItemsTestHolder, 0)
KELVO_REGISTER_CLASS(CItemsTestDerivedItem, 0)
KELVO_REGISTER_CLASS(CItemsTestObjectSubclass, 0)

bool CItemsMessageProject::DeclareClass(CClassDeclaration<CItemsMessageProject>&)
{
    return true;
}

std::shared_ptr<IProjectMessageQueue> CItemsMessageProject::GetMessageQueue()
{
    return SelfAs<CItemsMessageProject>();
}

void CInventorySlotStandIn::RefreshItemDisplay()
{
    ItemsJournal().push_back(GetName() + ":refresh");
}

void CInventorySlotStandIn::PlayDockParticle()
{
    ItemsJournal().push_back(GetName() + ":dock");
}

bool CInventorySlotStandIn::DeclareClass(CClassDeclaration<CInventorySlotStandIn>&)
{
    return true;
}

bool CItemsTestAction::DeclareClass(CClassDeclaration<CItemsTestAction>&)
{
    return true;
}

bool CItemsTestAction::Fire()
{
    std::string entry = m_Entry;
    if (std::shared_ptr<CItem> item = m_Watched.lock())
        entry += "(" + std::to_string(item->GetInstancesCollected()) + ")";
    ItemsJournal().push_back(entry);
    return true;
}

bool CItemsTestHolder::DeclareClass(CClassDeclaration<CItemsTestHolder>& c)
{
    c.Function("ItemFlightEnd", &CItemsTestHolder::ItemFlightEnd);
    c.Function("ItemReturnedToMap", &CItemsTestHolder::ItemReturnedToMap);
    return true;
}

void CItemsTestHolder::ItemFlightEnd()
{
    ItemsJournal().push_back(GetName() + ":ItemFlightEnd");
}

void CItemsTestHolder::ItemReturnedToMap()
{
    ItemsJournal().push_back(GetName() + ":ItemReturnedToMap");
}

bool CItemsTestDerivedItem::DeclareClass(CClassDeclaration<CItemsTestDerivedItem>&)
{
    return true;
}

bool CItemsTestObjectSubclass::DeclareClass(CClassDeclaration<CItemsTestObjectSubclass>&)
{
    return true;
}

bool CItemsCursor::SetCursor(int32_t priority, const std::string& name)
{
    ItemsJournal().push_back("cursor " + std::to_string(priority) + " " + name);
    return true;
}

bool CJournalSounds::PlaySound(const std::string& name)
{
    ItemsJournal().push_back("sound " + name);
    return true;
}

bool CItemsTextServices::GetCommentFont(const std::string& type, const std::string& presetName,
                                        std::string& fontName)
{
    if (type != "Minor" || presetName != "Default")
        return false;
    fontName = m_MinorFont;
    return true;
}

void CItemsTextServices::HideAllComments()
{
    ItemsJournal().push_back("comments hidden");
}

void EnsureItemTestClasses()
{
    CollectTypes();
}

void ItemFixture::SetUp()
{
    ItemsFixture::SetUp();
    EnsureItemTestClasses();
    MeskServices().m_Cursor = m_Cursor;
    MeskServices().m_Input = m_Input;
    MeskServices().m_ProfileManager = m_Profiles;
    SetMechanicsSounds(m_JournalSounds);
    SetCommentObjects(m_Texts);
    SetCommentHider(m_Texts);
    SetCursorContextDisplay(m_Texts);
    m_Messages = std::dynamic_pointer_cast<CItemsMessageProject>(
        m_ProjectMap->CreateObject("Messages", CItemsMessageProject::GetStaticTypeInfo(), nullptr));
    ASSERT_TRUE(m_Messages);
    m_Map->SetProject(m_Messages);
    m_Inventory = Make<CInventoryStandIn>("Inventory", "CInventoryStandIn");
    ASSERT_TRUE(m_Inventory);
    m_Slot = Make<CSlotBase>("Slot", "CInventorySlotStandIn", m_Inventory);
    ASSERT_TRUE(m_Slot);
    m_Inventory->m_Slot = m_Slot;
    SetPlayerInventory(m_Inventory);
}

void ItemFixture::TearDown()
{
    SetPlayerInventory(nullptr);
    m_Inventory.reset();
    m_Slot.reset();
    m_Map->Clear();
    m_Messages.reset();
    SetCursorContextDisplay({});
    SetCommentHider({});
    SetCommentObjects(nullptr);
    MeskServices().m_Cursor.reset();
    MeskServices().m_Input.reset();
    MeskServices().m_ProfileManager.reset();
    ItemsFixture::TearDown();
}

std::shared_ptr<CItem> ItemFixture::MakeItem(const std::string& name, const std::string& className)
{
    return Make<CItem>(name, className);
}

std::shared_ptr<CItemObject> ItemFixture::MakeItemObject(const std::string& name, const std::shared_ptr<CItem>& item)
{
    auto object = Make<CItemObject>(name, "CItemObject");
    if (object && item)
        Refer(object, "Item reference", item);
    return object;
}

std::shared_ptr<CItemsTestAction> ItemFixture::Listen(const std::shared_ptr<CHierarchyObject>& owner,
                                                      const std::string& event, const std::shared_ptr<CItem>& watched)
{
    auto action = std::dynamic_pointer_cast<CItemsTestAction>(m_Map->CreateObject(
        event + "_Note", CItemsTestAction::GetStaticTypeInfo(), owner));
    EXPECT_TRUE(action) << event;
    if (!action)
        return nullptr;
    action->m_Entry = owner->GetName() + ":" + event;
    action->m_Watched = watched;
    return action;
}

void ItemFixture::ListenToAll(const std::shared_ptr<CItem>& item)
{
    for (const char* event : {"OnPickedFromLocation", "OnReturnedToMap", "OnFlightStart", "OnFlightEnd",
                              "OnItemCounterChange", "OnItemCounterFinished"})
        Listen(item, event, item);
}

void ItemFixture::SetInt(const std::shared_ptr<CHierarchyObject>& object, const std::string& name, int32_t value)
{
    if (std::shared_ptr<IProperty> property = Field(object, name))
        property->SetInt(value);
}

void ItemFixture::SetText(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
                          const std::string& value)
{
    std::shared_ptr<IProperty> property = object->FindProperty(name, "");
    if (!property)
        property = object->FindProperty(name, "Graphics");
    EXPECT_TRUE(property) << name;
    if (property)
        property->SetString(value);
}

} // namespace Kelvo::Test
