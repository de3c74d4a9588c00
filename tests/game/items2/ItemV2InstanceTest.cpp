#include "tests/game/items2/ItemsV2TestSupport.h"

#include "game/items2/ItemV2Widget.h"
#include "logic/actions/ItemActions.h"

namespace Kelvo::Test {
namespace {

using Notes = std::vector<std::string>;

class ItemV2InstanceTest : public ItemsV2Fixture
{
};

TEST_F(ItemV2InstanceTest, MaxInstancesLimitsTheInstancesEverCreated)
{
    struct Case
    {
        int32_t limit;
        int made;
    };
    // 0 has no limit; a negative limit refuses every creation.
    const Case cases[] = {{0, 5}, {3, 3}, {1, 1}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit));
        auto definition = MakeDef("Def" + std::to_string(c.limit));
        SetInt(definition, "Max Instances", c.limit);
        std::vector<std::shared_ptr<CItemV2Instance>> made;
        for (int i = 0; i < 5; ++i)
            if (auto instance = definition->CreateInstance())
                made.push_back(instance);
        EXPECT_EQ(int(made.size()), c.made);
        EXPECT_EQ(definition->GetCreatedInstances(), c.made);
        // Destroying them frees no room: the limit counts creations.
        for (const auto& instance : made)
            CItemV2Instance::DestroyItemInstance(instance);
        if (c.limit != 0) {
            EXPECT_FALSE(definition->CreateInstance());
        }
        EXPECT_EQ(definition->GetChildCount(), 0) << "nothing half-built stays behind";
    }
}

TEST_F(ItemV2InstanceTest, AnInstanceIsNamedAfterItsIdInUpperCaseHexWithoutLeadingZeros)
{
    MESK_GUID id;
    id.Data1 = 0x1A2B;
    id.Data4[0] = 0xFF;
    id.Data4[4] = 0x10;
    EXPECT_EQ(ItemV2InstanceName(id), "__ItemV2Instance_1A2B_0_FF_10");
    id.Data2 = 0x0102;
    id.Data3 = 0xABCD;
    id.Qualifier = 7;
    EXPECT_EQ(ItemV2InstanceName(id), "__ItemV2Instance_1A2B_ABCD0102_FF_10") << "the qualifier is not named";

    auto definition = MakeDef("Def");
    auto instance = definition->CreateInstance();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->GetName(), ItemV2InstanceName(instance->GetGUID()));
    EXPECT_EQ(instance->GetParent(), definition);
    EXPECT_TRUE(instance->IsAlive());
    EXPECT_EQ(instance->GetItemDefinition(), definition);
    EXPECT_EQ(instance->GetDefinition(), definition) << "the conditions' view";
    EXPECT_FALSE(instance->GetOwner());
    EXPECT_FALSE(instance->GetWidget(false));
}

TEST_F(ItemV2InstanceTest, ADefinitionIsBoundOnce)
{
    auto first = MakeDef("First", "Key");
    auto second = MakeDef("Second", "Coin");
    auto instance = first->CreateInstance();
    ASSERT_TRUE(instance);
    EXPECT_FALSE(instance->SetDefinition(second));
    EXPECT_FALSE(instance->SetDefinition(nullptr));
    EXPECT_EQ(instance->GetItemDefinition(), first);
    EXPECT_EQ(instance->GetItemName(), "Key");

    // Gone with its definition, the name is empty.
    auto owner = MakeOwner("Shelf", {0.0f, 0.0f});
    ASSERT_TRUE(owner->Take(instance, false));
    m_Map->RemoveObject(first);
    EXPECT_EQ(instance->GetItemName(), "");
    EXPECT_FALSE(instance->GetItemDefinition());
}

TEST_F(ItemV2InstanceTest, TheDraggedInstanceIsTheActiveOneBeforeTheCurrentOne)
{
    auto definition = MakeDef("Def");
    auto current = definition->CreateInstance();
    auto dragged = definition->CreateInstance();
    EXPECT_FALSE(CItemV2Instance::GetActiveInstance());

    current->MakeCurrent();
    EXPECT_EQ(CItemV2Instance::GetActiveInstance(), current);
    CItemV2Instance::SetDraggedInstance(dragged);
    EXPECT_EQ(CItemV2Instance::GetActiveInstance(), dragged);
    CItemV2Instance::SetDraggedInstance(nullptr);
    EXPECT_EQ(CItemV2Instance::GetActiveInstance(), current);
    // Clearing through any instance clears the one reference.
    dragged->ClearCurrent();
    EXPECT_FALSE(CItemV2Instance::GetActiveInstance());
}

TEST_F(ItemV2InstanceTest, DestroyingClearsOnlyTheReferencesToThatInstance)
{
    auto definition = MakeDef("Def");
    auto first = definition->CreateInstance();
    auto second = definition->CreateInstance();
    auto third = definition->CreateInstance();

    first->MakeCurrent();
    CItemV2Instance::SetDraggedInstance(second);
    CItemV2Instance::DestroyItemInstance(third);
    EXPECT_EQ(CItemV2Instance::GetCurrentInstance(), first);
    EXPECT_EQ(CItemV2Instance::GetDraggedInstance(), second);

    CItemV2Instance::DestroyItemInstance(first);
    EXPECT_FALSE(CItemV2Instance::GetCurrentInstance());
    EXPECT_EQ(CItemV2Instance::GetDraggedInstance(), second);
    CItemV2Instance::DestroyItemInstance(second);
    EXPECT_FALSE(CItemV2Instance::GetActiveInstance());
    CItemV2Instance::DestroyItemInstance(nullptr);
    EXPECT_EQ(definition->GetChildCount(), 0);
}

TEST_F(ItemV2InstanceTest, ADestroyedInstanceLeavesAtOnceAndItsWidgetAtTheProjectsNextUpdate)
{
    auto definition = MakeDef("Def");
    auto owner = std::static_pointer_cast<CItemsV2NotingOwner>(MakeOwner("Shelf", {0.0f, 0.0f}, "CItemsV2NotingOwner"));
    auto instance = Held(definition, owner);
    std::shared_ptr<CItemV2Widget> widget = instance->GetWidget(false);
    ASSERT_TRUE(widget);
    const std::string name = instance->GetName();

    CItemV2Instance::DestroyItemInstance(instance);
    EXPECT_EQ(TakeItemsV2Journal(), (Notes{"Shelf:destroyed " + name}));
    EXPECT_FALSE(owner->FindChild(name));
    EXPECT_FALSE(owner->HasInstance()) << "its reference stops resolving by itself";
    EXPECT_EQ(widget->GetParent(), owner) << "the widget waits for the project";
    ASSERT_EQ(m_Project->m_Pending.size(), 1u);
    EXPECT_EQ(m_Project->m_Pending[0], widget);

    m_Project->RemovePending();
    EXPECT_EQ(owner->GetChildCount(), 0);
    EXPECT_FALSE(owner->GetItemWidget());
}

TEST_F(ItemV2InstanceTest, AGameObjectUsesTheInstanceAsCurrentForOnUseItemOnly)
{
    auto definition = MakeDef("Def");
    auto instance = definition->CreateInstance();
    auto box = Make<CItemsV2UsableObject>("Box", "CItemsV2UsableObject");
    AddToList<CItemsV2NoteActive>(box, "OnUseItem", "Note", "CItemsV2NoteActive");

    EXPECT_TRUE(box->UseItem(instance));
    EXPECT_EQ(TakeItemsV2Journal(), (Notes{"use " + instance->GetName()}));
    EXPECT_FALSE(CItemV2Instance::GetActiveInstance());
}

TEST_F(ItemV2InstanceTest, TheDestroyItemActionDestroysTheActiveInstanceAndWithoutOneDoesNothing)
{
    auto definition = MakeDef("Def");
    auto instance = definition->CreateInstance();
    auto action = Make<CDestroyItemV2Action>("Destroy", "CDestroyItemV2Action");

    EXPECT_FALSE(action->Fire()) << "no instance in use";
    EXPECT_EQ(definition->GetChildCount(), 1);

    CItemV2Instance::SetDraggedInstance(instance);
    action->Fire();
    EXPECT_EQ(definition->GetChildCount(), 0);
    EXPECT_FALSE(CItemV2Instance::GetActiveInstance());
}

} // namespace
} // namespace Kelvo::Test
