#include "tests/game/items2/ItemsV2TestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/items2/ItemsV2Install.h"
#include "game/objects/GameObjectServices.h"
#include "logic/actions/ItemTargets.h"

#include <utility>

namespace Kelvo::Test {

KELVO_REGISTER_CLASS(CItemsV2NotingInventory, 0)
KELVO_REGISTER_CLASS(CItemsV2NotingOwner, 0)
KELVO_REGISTER_CLASS(CItemsV2UsableObject, 0)
KELVO_REGISTER_CLASS(CItemsV2NoteActive, 0)

bool CItemsV2NotingInventory::DeclareClass(CClassDeclaration<CItemsV2NotingInventory>&)
{
    return true;
}

bool CItemsV2NotingOwner::DeclareClass(CClassDeclaration<CItemsV2NotingOwner>&)
{
    return true;
}

bool CItemsV2UsableObject::DeclareClass(CClassDeclaration<CItemsV2UsableObject>& c)
{
    c.EventField("OnUseItem");
    return true;
}

bool CItemsV2NoteActive::DeclareClass(CClassDeclaration<CItemsV2NoteActive>&)
{
    return true;
}

std::vector<std::string>& ItemsV2Journal()
{
    static std::vector<std::string> s_Journal;
    return s_Journal;
}

std::vector<std::string> TakeItemsV2Journal()
{
    return std::exchange(ItemsV2Journal(), {});
}

void CItemsV2Project::RemovePending()
{
    for (const std::shared_ptr<CHierarchyObject>& object : std::exchange(m_Pending, {}))
        if (std::shared_ptr<IHierarchy> map = object->GetHierarchy())
            map->RemoveObject(object);
}

bool CItemsV2Cursor::SetCursor(int32_t priority, const std::string& name)
{
    ItemsV2Journal().push_back("cursor " + std::to_string(priority) + " " + (name.empty() ? "-" : name));
    return true;
}

void CItemsV2Cursor::SetRequestVisible(int32_t priority, bool visible)
{
    ItemsV2Journal().push_back("cursor " + std::to_string(priority) + (visible ? " shown" : " hidden"));
}

void CItemsV2Context::ShowCursorContext(const std::string& textKey, const color& tint, const std::string& background)
{
    const bool white = tint.r == 1.0f && tint.g == 1.0f && tint.b == 1.0f && tint.a == 1.0f;
    ItemsV2Journal().push_back("context " + textKey + (white ? " white" : " tinted") +
                               (background.empty() ? "" : " " + background));
}

void CItemsV2Context::HideCursorContext()
{
    ItemsV2Journal().push_back("context off");
}

bool CItemsV2NotingInventory::AddInstance(const std::shared_ptr<CItemV2Instance>& instance, bool fly)
{
    ItemsV2Journal().push_back("inventory " + (instance ? instance->GetName() : "-") + (fly ? " fly" : " snap"));
    return m_Accepts;
}

void CItemsV2NotingInventory::OnItemArrived(const std::shared_ptr<CItemV2Instance>& instance)
{
    ItemsV2Journal().push_back("arrived " + (instance ? instance->GetName() : "-"));
}

bool CItemsV2NotingOwner::DropInstance(const std::shared_ptr<CItemV2Instance>& instance)
{
    ItemsV2Journal().push_back(GetName() + ":dropped " + (instance ? instance->GetName() : "-"));
    if (!m_TakesDrops || !instance)
        return false;
    std::shared_ptr<CItemV2Owner> from = instance->GetOwner();
    return from ? from->TransferTo(instance, SelfAs<CItemV2Owner>(), false, false) : Take(instance, false);
}

void CItemsV2NotingOwner::OnInstanceDestroyed(const std::shared_ptr<CItemV2Instance>& instance)
{
    ItemsV2Journal().push_back(GetName() + ":destroyed " + instance->GetName());
}

bool CItemsV2NoteActive::Fire()
{
    std::shared_ptr<CItemV2Instance> active = CItemV2Instance::GetActiveInstance();
    ItemsV2Journal().push_back("use " + (active ? active->GetName() : std::string("-")));
    return true;
}

void EnsureItemsV2TestClasses()
{
    CollectTypes();
}

void ItemsV2Fixture::SetUp()
{
    EnsureItemsV2TestClasses();
    ItemsV2Journal().clear();
    SetMeskInstance(&m_Core);
    MeskServices().m_Cursor = m_Cursor;
    SetCursorContextDisplay(m_Context);
    m_Map->SetProject(m_Project);
    InstallItemsV2();
}

void ItemsV2Fixture::PlayThroughInput()
{
    m_PlayInput = test::InstallQueuedInput(m_PlaySource);
    ASSERT_TRUE(m_PlayInput);
    m_Map->Activate();
}

void ItemsV2Fixture::PlayFrame()
{
    m_PlayInput->ProcessInput(m_Map);
    m_Map->Update(1.0f / 60.0f);
}

test::CQueuedPointer ItemsV2Fixture::Pointer(std::function<void()> frame)
{
    if (!frame)
        frame = [this] { PlayFrame(); };
    return test::CQueuedPointer(m_PlayInput, std::move(frame));
}

void ItemsV2Fixture::TearDown()
{
    if (m_PlayInput)
        m_Map->Deactivate();
    CItemV2Instance::ClearCurrentInstance();
    CItemV2Instance::SetDraggedInstance(nullptr);
    SetItemInUse({});
    SetItemV2Instances(nullptr);
    m_Project->m_Pending.clear();
    m_Map->Clear();
    SetCursorContextDisplay({});
    MeskServices().m_Cursor.reset();
    SetMeskInstance(nullptr);
    if (m_PlayInput)
        m_PlayInput->SetLowLevelInputSource(nullptr);
}

std::shared_ptr<CItemV2Def> ItemsV2Fixture::MakeDef(const std::string& name, const std::string& itemName)
{
    auto definition = Make<CItemV2Def>(name, "CItemV2Def");
    SetText(definition, "Item Name", itemName);
    return definition;
}

std::shared_ptr<CItemV2Owner> ItemsV2Fixture::MakeOwner(const std::string& name, const vec2& position,
                                                       const std::string& className)
{
    auto owner = Make<CItemV2Owner>(name, className);
    owner->SetPosition(position);
    owner->SetWidth(80.0f);
    owner->SetHeight(60.0f);
    return owner;
}

std::shared_ptr<CItemV2Instance> ItemsV2Fixture::Held(const std::shared_ptr<CItemV2Def>& definition,
                                                     const std::shared_ptr<CItemV2Owner>& owner)
{
    std::shared_ptr<CItemV2Instance> instance = definition->CreateInstance();
    EXPECT_TRUE(instance && owner->Take(instance, false));
    return instance;
}

void ItemsV2Fixture::Step(float seconds, int frames)
{
    for (int i = 0; i < frames; ++i)
        m_Map->Update(seconds);
}

void ItemsV2Fixture::SetInt(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, int32_t value)
{
    std::shared_ptr<IProperty> property = object->FindProperty(field, "");
    ASSERT_TRUE(property) << field;
    property->SetInt(value);
}

void ItemsV2Fixture::SetText(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                             const std::string& value)
{
    std::shared_ptr<IProperty> property = object->FindProperty(field, "");
    ASSERT_TRUE(property) << field;
    property->SetString(value);
}

void ItemsV2Fixture::Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                           const std::shared_ptr<CHierarchyObject>& target)
{
    std::shared_ptr<IProperty> property = object->FindProperty(field, "");
    ASSERT_TRUE(property) << field;
    property->SetId(target ? target->GetGUID() : MESK_GUID{});
}

} // namespace Kelvo::Test
