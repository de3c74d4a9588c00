#include "tests/game/items2/ItemsV2TestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "game/items2/ItemV2Inventory.h"
#include "game/items2/ItemV2Pickup.h"
#include "tests/widgets/input/RecordingRenderer.h"

namespace Kelvo::Test {

// Takes every instance sent to it into a fresh plain slot of its own.
class CPickupTestSinkInventory : public CItemV2Inventory
{
    KELVO_DECLARE_CLASS(CPickupTestSinkInventory, CItemV2Inventory)

public:
    bool AddInstance(const std::shared_ptr<CItemV2Instance>& instance, bool fly) override
    {
        std::shared_ptr<IHierarchy> map = GetHierarchy();
        auto slot = map ? std::dynamic_pointer_cast<CItemV2Owner>(map->CreateObjectEx("Kept", "CItemV2Slot", GetSelf()))
                        : nullptr;
        std::shared_ptr<CItemV2Owner> from = instance ? instance->GetOwner() : nullptr;
        if (!slot || !from || !from->TransferTo(instance, slot, fly, false))
            return false;
        m_Taken.push_back(instance);
        return true;
    }
    std::vector<std::shared_ptr<CItemV2Instance>> m_Taken;
};

KELVO_REGISTER_CLASS(CPickupTestSinkInventory, 0)

bool CPickupTestSinkInventory::DeclareClass(CClassDeclaration<CPickupTestSinkInventory>&)
{
    return true;
}

namespace {

using PickupNotes = std::vector<std::string>;

class ItemV2PickupTest : public ItemsV2Fixture
{
protected:
    void SetUp() override
    {
        ItemsV2Fixture::SetUp();
        MeskServices().m_Renderer = m_Renderer;
        m_Def = MakeDef("Def", "Coin");
        m_Sink = Make<CPickupTestSinkInventory>("Sink", "CPickupTestSinkInventory");
    }
    void TearDown() override
    {
        ItemsV2Fixture::TearDown();
        MeskServices().m_Renderer.reset();
    }

    std::shared_ptr<CItemV2Pickup> MakePickup(const std::string& name, int32_t count)
    {
        auto pickup = std::dynamic_pointer_cast<CItemV2Pickup>(MakeOwner(name, {50.0f, 50.0f}, "CItemV2Pickup"));
        if (!pickup)
            return nullptr;
        Refer(pickup, "Definition", m_Def);
        SetInt(pickup, "Pickups Count", count);
        return pickup;
    }
    static void SetFlag(const std::shared_ptr<CHierarchyObject>& object, const std::string& field, bool value)
    {
        object->FindProperty(field, "")->SetBool(value);
    }
    // A click on the held item, as the player makes it.
    static void ClickItem(const std::shared_ptr<CItemV2Pickup>& pickup)
    {
        std::shared_ptr<CItemV2Widget> widget = pickup->GetItemWidget();
        ASSERT_TRUE(widget);
        widget->OnClick(CLICK_LEFT, {});
    }

    std::shared_ptr<test::CRecordingRenderer> m_Renderer = std::make_shared<test::CRecordingRenderer>();
    std::shared_ptr<CItemV2Def> m_Def;
    std::shared_ptr<CPickupTestSinkInventory> m_Sink;
};

TEST_F(ItemV2PickupTest, ThreePickupsAreHandedOutOneAfterTheOtherAndThenThePickupFadesForGood)
{
    auto pickup = MakePickup("Coins", 3);
    pickup->OnHierarchyActivated();
    std::shared_ptr<CItemV2Instance> first = pickup->GetItemInstance();
    ASSERT_TRUE(first);
    pickup->OnHierarchyActivated();
    EXPECT_EQ(pickup->GetItemInstance(), first) << "a second activation makes no second instance";
    EXPECT_EQ(m_Def->GetCreatedInstances(), 1);
    EXPECT_TRUE(pickup->IsUsable());
    EXPECT_TRUE(pickup->IsHintable());

    for (int handed = 1; handed <= 3; ++handed) {
        EXPECT_FALSE(pickup->IsFading()) << handed;
        ClickItem(pickup);
        ASSERT_EQ(m_Sink->m_Taken.size(), static_cast<size_t>(handed));
        EXPECT_NE(pickup->GetItemInstance(), m_Sink->m_Taken.back());
    }
    EXPECT_EQ(m_Sink->m_Taken[0], first);
    EXPECT_EQ(pickup->GetPickupsCount(), 0);
    EXPECT_FALSE(pickup->HasInstance());
    EXPECT_FALSE(pickup->IsUsable());
    EXPECT_TRUE(pickup->IsFading());
    EXPECT_FALSE(pickup->IsInputEnabled());

    Step(0.3f);
    EXPECT_TRUE(pickup->IsFading()) << "half a second";
    Step(0.3f);
    EXPECT_FALSE(pickup->IsFading());
    EXPECT_FALSE(pickup->IsInputEnabled()) << "the fade's end does not switch input back on";
    EXPECT_EQ(m_Def->GetCreatedInstances(), 3);
}

TEST_F(ItemV2PickupTest, TheCountDecidesWhetherThePickupRunsOutAndTheFadeSettingWhatFollows)
{
    struct Case
    {
        const char* name;
        int32_t count;
        bool autoFade;
        int sends;
        bool holdsAfter;
        int32_t countAfter;
        bool fadingAfter;
    };
    const Case cases[] = {
        {"NeverRunsOut", -1, true, 5, true, -1, false},
        {"NoFade", 1, false, 1, false, 0, false},
        {"EmptyAtActivation", 0, true, 0, false, 0, true},
        {"EmptyWithoutFade", 0, false, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        auto pickup = MakePickup(c.name, c.count);
        SetFlag(pickup, "Auto Fade Out", c.autoFade);
        pickup->OnHierarchyActivated();
        for (int i = 0; i < c.sends; ++i)
            EXPECT_TRUE(pickup->SendToInventory(false)) << c.name << " " << i;
        EXPECT_EQ(pickup->HasInstance(), c.holdsAfter) << c.name;
        EXPECT_EQ(pickup->GetPickupsCount(), c.countAfter) << c.name;
        EXPECT_EQ(pickup->IsFading(), c.fadingAfter) << c.name;
        EXPECT_EQ(pickup->IsInputEnabled(), !c.fadingAfter) << c.name;
        EXPECT_TRUE(pickup->IsVisibleFlagSet()) << c.name;
    }
}

TEST_F(ItemV2PickupTest, TheItemShowsItsAppearanceOnlyWithShowItem)
{
    auto hidden = MakePickup("Hidden", 1);
    auto shown = MakePickup("Shown", 1);
    SetFlag(shown, "Show Item", true);
    hidden->OnHierarchyActivated();
    shown->OnHierarchyActivated();
    ASSERT_TRUE(hidden->GetItemWidget() && shown->GetItemWidget());
    EXPECT_FALSE(hidden->GetItemWidget()->IsAppearanceVisible());
    EXPECT_TRUE(shown->GetItemWidget()->IsAppearanceVisible());
    EXPECT_EQ(hidden->GetDefinition(), m_Def);
}

TEST_F(ItemV2PickupTest, NothingToHandOutLeavesThePickupEmptyWithoutStrayInstances)
{
    auto undefined = MakePickup("Undefined", 2);
    Refer(undefined, "Definition", nullptr);
    undefined->OnHierarchyActivated();
    EXPECT_FALSE(undefined->HasInstance());
    EXPECT_EQ(undefined->GetPickupsCount(), 2);

    SetInt(m_Def, "Max Instances", 1);
    auto first = MakePickup("First", 2);
    auto second = MakePickup("Second", 2);
    first->OnHierarchyActivated();
    second->OnHierarchyActivated();
    EXPECT_TRUE(first->HasInstance());
    EXPECT_FALSE(second->HasInstance()) << "the definition's limit is reached";
    EXPECT_EQ(second->GetPickupsCount(), 2);
    EXPECT_FALSE(second->IsFading());

    // A refused take removes the instance it was made for.
    auto inactive = MakePickup("Inactive", 1);
    SetInt(m_Def, "Max Instances", 0);
    Held(m_Def, inactive);
    const int before = m_Def->GetChildCount();
    inactive->Refill();
    EXPECT_EQ(m_Def->GetChildCount(), before);
}

TEST_F(ItemV2PickupTest, PickRaisesOnPickAndSendsOnlyWhenItCanPick)
{
    auto pickup = MakePickup("Coins", 2);
    AddToList<CHierarchyObject>(pickup, "OnPick", "Note", "CItemsV2NoteActive");
    EXPECT_FALSE(pickup->Pick()) << "nothing held yet";
    EXPECT_EQ(TakeItemsV2Journal(), PickupNotes{});

    pickup->OnHierarchyActivated();
    pickup->SetActive(false);
    EXPECT_FALSE(pickup->Pick());
    EXPECT_EQ(TakeItemsV2Journal(), PickupNotes{});

    pickup->SetActive(true);
    EXPECT_TRUE(pickup->Pick());
    EXPECT_EQ(TakeItemsV2Journal(), (PickupNotes{"use -"}));
    EXPECT_EQ(m_Sink->m_Taken.size(), 1u);
    EXPECT_TRUE(pickup->HasInstance()) << "refilled";
}

TEST_F(ItemV2PickupTest, ThePicturesImageFollowsTheTextureTheSizeAndTheVisibility)
{
    auto pickup = MakePickup("Coins", 1);
    auto image = std::dynamic_pointer_cast<test::CRecordedDrawable>(pickup->GetImage());
    ASSERT_TRUE(image) << "made when the map attached the pickup";
    EXPECT_EQ(image->m_BlendMode, 1);
    EXPECT_EQ(image->m_Scale, (vec2{80.0f, 60.0f})) << "sized after it was made";

    SetText(pickup, "Texture Name", "coin.png");
    EXPECT_EQ(image->m_Image, "coin.png");
    EXPECT_TRUE(image->m_Visible);
    pickup->FindProperty("Width", "")->SetFloat(40.0f);
    EXPECT_EQ(image->m_Scale, (vec2{40.0f, pickup->GetHeight()}));
    pickup->OnLoad();
    EXPECT_EQ(image->m_Scale, (vec2{40.0f, pickup->GetHeight()}));

    pickup->SetVisible(false);
    EXPECT_FALSE(image->m_Visible);
    pickup->SetVisible(true);
    EXPECT_TRUE(image->m_Visible);
    SetText(pickup, "Texture Name", "");
    EXPECT_FALSE(image->m_Visible) << "an empty texture hides the picture";
}

} // namespace
} // namespace Kelvo::Test
