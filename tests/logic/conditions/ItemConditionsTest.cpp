#include "logic/conditions/ItemConditions.h"
#include "tests/logic/actions/GameTargetFakes.h"
#include "tests/logic/conditions/ConditionTestSupport.h"

#include "logic/actions/ActionProbe.h"
#include "logic/conditions/ConditionTargets.h"
#include "game/items2/ItemV2Def.h"
#include "game/items2/ItemV2Instance.h"

namespace Kelvo::Test {
namespace {

class ItemConditionsTest : public ConditionTest
{
protected:
    void SetUp() override
    {
        ConditionTest::SetUp();
        CollectTypes();
        SetPlayerInventory(m_Inventory);
        SetItemV2Instances(m_ItemV2);
    }
    void TearDown() override
    {
        SetPlayerInventory(nullptr);
        SetItemV2Instances(nullptr);
        ConditionTest::TearDown();
    }

    template <class C>
    std::shared_ptr<C> About(const std::shared_ptr<CHierarchyObject>& item, const std::string& name = "Condition",
                             const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto condition = Make<C>(name, parent);
        condition->m_Item = reference_ptr<CHierarchyObject>(item);
        return condition;
    }

    std::shared_ptr<CFakeInventory> m_Inventory = std::make_shared<CFakeInventory>();
    std::shared_ptr<CFakeItemV2Instances> m_ItemV2 = std::make_shared<CFakeItemV2Instances>();
};

TEST_F(ItemConditionsTest, WhereAnItemIsFollowsItsObjectState)
{
    auto key = Make<CItem>("Key");
    auto inInventory = About<CItemInInvCondition>(key, "InInv");
    auto onMap = About<CItemOnMapCondition>(key, "OnMap");
    auto usedUp = About<CItemUsedUpCondition>(key, "UsedUp");
    struct Case
    {
        int32_t state;
        const char* inInventory;
        const char* onMap;
        const char* usedUp;
    };
    const Case cases[] = {
        {0, "not/held", "held/not", "not/held"},  {1, "held/not", "not/held", "not/held"},
        {2, "held/not", "not/held", "not/held"},  {-1, "not/held", "not/held", "held/not"},
        {0, "not/held", "held/not", "not/held"},  {7, "not/held", "not/held", "not/held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        key->SetObjectState(c.state);
        EXPECT_EQ(BothWays(inInventory), c.inInventory);
        EXPECT_EQ(BothWays(onMap), c.onMap);
        EXPECT_EQ(BothWays(usedUp), c.usedUp);
    }

    m_Map->RemoveObject(key);
    EXPECT_EQ(BothWays(inInventory), "not/not");
    EXPECT_EQ(BothWays(onMap), "not/not");
    EXPECT_EQ(BothWays(usedUp), "not/not");
    // Nor does an object of another class count as an item.
    usedUp->m_Item = reference_ptr<CHierarchyObject>(Make<CHierarchyObject>("Plain"));
    EXPECT_EQ(BothWays(usedUp), "not/not");
}

TEST_F(ItemConditionsTest, PickedMeansThisVeryItemIsHeld)
{
    auto key = Make<CItem>("Key");
    auto twin = Make<CItem>("Key", Make<CHierarchyObject>("Elsewhere"));
    Property(key, "Item name")->SetString("Key");
    Property(twin, "Item name")->SetString("Key");
    auto picked = About<CItemPickedCondition>(key);

    EXPECT_EQ(BothWays(picked), "not/held") << "nothing held";
    m_Inventory->m_Held = twin;
    EXPECT_EQ(BothWays(picked), "not/held") << "another item of the same name";
    m_Inventory->m_Held = key;
    EXPECT_EQ(BothWays(picked), "held/not");
    // "Is bad Item condition" changes nothing in play.
    picked->m_IsBadItemCondition = true;
    EXPECT_EQ(BothWays(picked), "held/not");

    SetPlayerInventory(nullptr);
    EXPECT_EQ(BothWays(picked), "not/not");
    SetPlayerInventory(m_Inventory);
    m_Map->RemoveObject(key);
    EXPECT_EQ(BothWays(picked), "not/not");
}

TEST_F(ItemConditionsTest, TheHeldItemConditionsMatchTheProbeByTheirOwnFieldsAlone)
{
    auto key = Make<CItem>("Key");
    auto other = Make<CItem>("Other");
    m_Inventory->m_Held = other;
    auto picked = About<CItemPickedCondition>(key);
    auto definition = Make<CItemV2Def>("Definition");
    auto pickedV2 = Make<CIsItemPickedV2Condition>("PickedV2");
    pickedV2->m_ItemDefinition = reference_ptr<CHierarchyObject>(definition);

    // The held item (or instance) is not asked: the action's own check has decided.
    EXPECT_TRUE(picked->MatchesProbe());
    EXPECT_TRUE(pickedV2->MatchesProbe());
    SetPlayerInventory(nullptr);
    EXPECT_TRUE(picked->MatchesProbe());

    Reverse(picked);
    Reverse(pickedV2);
    EXPECT_FALSE(picked->MatchesProbe());
    EXPECT_FALSE(pickedV2->MatchesProbe());
    Reverse(picked, false);
    Reverse(pickedV2, false);

    picked->m_IsBadItemCondition = true;
    pickedV2->m_NotGPA = true;
    EXPECT_FALSE(picked->MatchesProbe());
    EXPECT_FALSE(pickedV2->MatchesProbe());
    picked->m_IsBadItemCondition = false;
    pickedV2->m_NotGPA = false;

    m_Map->RemoveObject(key);
    m_Map->RemoveObject(definition);
    EXPECT_FALSE(picked->MatchesProbe());
    EXPECT_FALSE(pickedV2->MatchesProbe());
}

TEST_F(ItemConditionsTest, InADryRunTheWrongHeldItemStopsAnAllModeActionButNotAnAnyModeOne)
{
    auto key = Make<CItem>("Key");
    m_Inventory->m_Held = Make<CItem>("Other");
    SetActionProbeMode(true);
    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "all" : "any");
        ResetActionProbe();
        auto action = Make<CRecordingAction>("Act");
        auto conditions = Make<CHierarchyObject>("Conditions", action);
        Make<CProbeCondition>("Holds", conditions);
        About<CItemPickedCondition>(key, "Picked", conditions);
        Property(action, "All conditions must be true")->SetBool(all);
        action->Fire();
        EXPECT_EQ(GetActionProbeResult(), !all);
        m_Map->RemoveObject(action);
    }
    SetActionProbeMode(false);
}

TEST_F(ItemConditionsTest, CompletedAsksTheTargetElseTheHeldItem)
{
    auto parts = Make<CItem>("Parts");
    Property(parts, "Type")->SetString("1");
    Property(parts, "Parts Needed")->SetString("2");
    Property(parts, "instances Collected")->SetString("1");
    auto whole = Make<CItem>("Whole");
    Property(whole, "Type")->SetString("1");
    Property(whole, "Parts Needed")->SetString("2");
    Property(whole, "instances Collected")->SetString("2");
    ASSERT_FALSE(parts->IsComplete());
    ASSERT_TRUE(whole->IsComplete());

    auto condition = Make<CItemIsCompletedCondition>("Completed");
    condition->m_Target = reference_ptr<CHierarchyObject>(parts);
    m_Inventory->m_Held = whole;
    EXPECT_EQ(BothWays(condition), "not/held");

    condition->m_Target = reference_ptr<CHierarchyObject>();
    EXPECT_EQ(BothWays(condition), "held/not");
    m_Inventory->m_Held = parts;
    EXPECT_EQ(BothWays(condition), "not/held");
    m_Inventory->m_Held.reset();
    EXPECT_EQ(BothWays(condition), "not/not");
    m_Inventory->m_Held = whole;
    SetPlayerInventory(nullptr);
    EXPECT_EQ(BothWays(condition), "not/not");
}

TEST_F(ItemConditionsTest, InBoxComparesTheInsertedItemOrTheGoodItemPattern)
{
    auto box = Make<CItemBoxStandIn>("Box");
    auto key = Make<CItem>("KeyRed");
    auto coin = Make<CItem>("Coin");
    auto condition = Make<CItemInBoxCondition>("InBox");
    condition->m_ItemBox = reference_ptr<CHierarchyObject>(box);

    condition->m_Item = reference_ptr<CHierarchyObject>(key);
    EXPECT_EQ(BothWays(condition), "not/held") << "an empty box";
    box->m_Inserted = coin;
    EXPECT_EQ(BothWays(condition), "not/held");
    box->m_Inserted = key;
    EXPECT_EQ(BothWays(condition), "held/not");

    // Without "Item" the box's pattern decides, over the shorter length.
    condition->m_Item = reference_ptr<CHierarchyObject>();
    struct Case
    {
        const char* pattern;
        const char* answers;
    };
    const Case cases[] = {
        {"Key", "held/not"}, {"KeyRed", "held/not"}, {"KeyRedBig", "held/not"},
        {"key", "not/held"}, {"Coin", "not/held"},   {"", "not/held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        box->m_GoodItemPattern = c.pattern;
        EXPECT_EQ(BothWays(condition), c.answers);
    }
    box->m_GoodItemPattern = "Key";
    box->m_Inserted.reset();
    EXPECT_EQ(BothWays(condition), "not/held");

    // An item that no longer resolves counts as unset.
    box->m_Inserted = key;
    condition->m_Item = reference_ptr<CHierarchyObject>(coin);
    m_Map->RemoveObject(coin);
    EXPECT_EQ(BothWays(condition), "held/not");

    m_Map->RemoveObject(box);
    EXPECT_EQ(BothWays(condition), "not/held");
}

TEST_F(ItemConditionsTest, PickedV2ComparesTheHeldInstancesDefinition)
{
    auto definition = Make<CItemV2Def>("Definition");
    auto twin = Make<CItemV2Def>("Definition", Make<CHierarchyObject>("Elsewhere"));
    auto instance = Make<CItemV2Instance>("Instance");
    auto ofTwin = Make<CItemV2Instance>("OfTwin");
    ASSERT_TRUE(instance->SetDefinition(definition));
    ASSERT_TRUE(ofTwin->SetDefinition(twin));
    auto condition = Make<CIsItemPickedV2Condition>("PickedV2");
    condition->m_ItemDefinition = reference_ptr<CHierarchyObject>(definition);

    EXPECT_EQ(BothWays(condition), "not/not") << "nothing held";
    m_ItemV2->m_Current = ofTwin;
    EXPECT_EQ(BothWays(condition), "not/held");
    m_ItemV2->m_Current = instance;
    EXPECT_EQ(BothWays(condition), "held/not");
    EXPECT_EQ(GetHeldItemV2Instance(), instance);

    SetItemV2Instances(nullptr);
    EXPECT_EQ(BothWays(condition), "not/not");
    SetItemV2Instances(m_ItemV2);
    m_Map->RemoveObject(definition);
    EXPECT_EQ(BothWays(condition), "not/not");
}

} // namespace
} // namespace Kelvo::Test
