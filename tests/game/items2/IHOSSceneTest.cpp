#include "tests/game/items2/ItemsV2TestSupport.h"

#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/MemoryStream.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/RTTISystem.h"
#include "game/hidden_object/HintLogic.h"
#include "game/items2/IHOSInstance.h"
#include "game/items2/IHOSInventory.h"
#include "game/items2/IHOSItemSlot.h"
#include "game/items2/IHOSItems.h"
#include "game/items2/ItemV2Appearance.h"
#include "game/items2/ItemV2Pickup.h"
#include "game/project/Project.h"
#include "logic/actions/ActionLogic.h"
#include "logic/actions/SwitcherTargets.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MapForms.h"
#include "tests/support/ProfileDoubles.h"
#include "tests/support/StandInClass.h"
#include "widgets/input/WidgetInputFactories.h"

#include <algorithm>
#include <cstdio>

namespace Kelvo::Test {

// "CBackSwitcher" while the program has none: notes "back switch".
class CIHOSBackSwitcherStandIn : public CWidget, public ISwitchStarter
{
    KELVO_DECLARE_CLASS(CIHOSBackSwitcherStandIn, CWidget)

public:
    void SwitchToTarget() override { ItemsV2Journal().push_back("back switch"); }
    void MarkActiveSwitch() override {}
};

KELVO_PLAIN_STAND_IN(CIHOSBackSwitcherStandIn, "CBackSwitcher")

namespace {

using SceneNotes = std::vector<std::string>;

class IHOSSceneTest : public ItemsV2Fixture
{
protected:
    void SetUp() override
    {
        ItemsV2Fixture::SetUp();
        m_Inventory = Make<CIHOSInventory>("Inventory", "CIHOSInventory");
        m_Inventory->SetWidth(800.0f);
        m_Inventory->SetHeight(100.0f);
        m_Scene = Make<CIHOSInstance>("Scene", "CIHOSInstance");
    }

    std::shared_ptr<CIHOSItemDef> MakeItemDef(const std::string& name)
    {
        auto definition = Make<CIHOSItemDef>(name, "CIHOSItemDef");
        SetText(definition, "Item Name", name + " name");
        return definition;
    }
    // A pickup of a new definition of that name, below the parent (the scene by default).
    std::shared_ptr<CItemV2Pickup> MakeItemPickup(const std::string& name,
                                                 std::shared_ptr<CHierarchyObject> parent = nullptr)
    {
        auto pickup = Make<CItemV2Pickup>(name + "Pickup", "CItemV2Pickup", parent ? parent : m_Scene);
        Refer(pickup, "Definition", MakeItemDef(name));
        return pickup;
    }
    std::vector<std::shared_ptr<CIHOSItemSlot>> Slots() const
    {
        std::vector<std::shared_ptr<CIHOSItemSlot>> slots;
        if (std::shared_ptr<CItemInvSlotsLayout> layout = m_Inventory->GetLayout())
            for (const reference_ptr<CItemV2Owner>& slot : layout->GetSlots())
                slots.push_back(std::dynamic_pointer_cast<CIHOSItemSlot>(slot.Get()));
        return slots;
    }
    // The item names the slots list, "-" for a free slot.
    std::vector<std::string> Listed() const
    {
        std::vector<std::string> names;
        for (const std::shared_ptr<CIHOSItemSlot>& slot : Slots()) {
            std::shared_ptr<CIHOSItemDef> definition = slot ? slot->GetSlotDefinition() : nullptr;
            names.push_back(definition ? definition->GetItemName() : "-");
        }
        return names;
    }

    std::shared_ptr<CIHOSInventory> m_Inventory;
    std::shared_ptr<CIHOSInstance> m_Scene;
};

TEST_F(IHOSSceneTest, StartingBuildsOneTemplateCopyWithAnItemSlotPerItemSpreadAlongTheInventory)
{
    m_Scene->OnHierarchyActivated();
    ASSERT_TRUE(m_Scene->IsRunning());
    EXPECT_TRUE(m_Inventory->IsReady());
    EXPECT_TRUE(m_Inventory->IsVisibleFlagSet());
    std::shared_ptr<CItemInvSlotsLayout> layout = m_Inventory->GetLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->GetName(), "__Layout");
    EXPECT_EQ(layout->GetWidth(), 800.0f);

    const float xs[] = {100.0f, 300.0f, 500.0f, 700.0f};
    std::vector<std::shared_ptr<CIHOSItemSlot>> slots = Slots();
    ASSERT_EQ(slots.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "__Slot_%03d", i);
        auto copy = std::dynamic_pointer_cast<CWidget>(m_Inventory->FindChild(name));
        ASSERT_TRUE(copy) << name;
        EXPECT_EQ(copy->GetPosition(), (vec2{xs[i], 50.0f})) << name;
        EXPECT_TRUE(copy->IsNoInput());
        ASSERT_TRUE(slots[i]);
        EXPECT_EQ(slots[i]->GetName(), "InvItemSlot");
        EXPECT_EQ(slots[i]->GetParent(), copy);
        EXPECT_EQ(slots[i]->GetWidth(), 100.0f);
        EXPECT_EQ(slots[i]->GetInventory(), m_Inventory);
    }
    EXPECT_EQ(m_Scene->Start(), false) << "already running";
}

TEST_F(IHOSSceneTest, WithNoItemsToFindTheAttachStillSucceedsAndOnlyAnActionEndsTheScene)
{
    SetInt(m_Scene, "Items Count", 0);
    AddToList<CHierarchyObject>(m_Scene, "OnFinished", "Note", "CItemsV2NoteActive");
    m_Scene->OnHierarchyActivated();
    EXPECT_TRUE(m_Scene->IsRunning());
    EXPECT_TRUE(Slots().empty());
    EXPECT_FALSE(m_Inventory->FindChild("__Slot_000"));

    m_Scene->Finish();
    EXPECT_TRUE(m_Scene->IsFinished());
    EXPECT_EQ(TakeItemsV2Journal(), (SceneNotes{"use -"})) << "at once without a back switcher";
    EXPECT_FALSE(m_Inventory->IsVisibleFlagSet());
    EXPECT_FALSE(m_Scene->Start());
    m_Scene->OnHierarchyActivated();
    EXPECT_FALSE(m_Scene->IsRunning()) << "a finished scene never starts again";
}

// A stored items count is bounded where the slots are made (logged): a slot
// is a copy of the template each, and one of 2e9 made copies until memory
// ran out.
TEST_F(IHOSSceneTest, TheStoredItemsCountIsBoundedWhereTheSlotsAreMade)
{
    struct SCase
    {
        const char* stored;
        size_t slots;
        bool logged;
    };
    for (const SCase& c : {SCase{"4", 4, false}, SCase{"64", 64, false}, SCase{"65", 64, true},
                           SCase{"2000000000", 64, true}, SCase{"-3", 0, false}}) {
        SCOPED_TRACE(c.stored);
        auto inventory = Make<CIHOSInventory>(std::string("Inventory") + c.stored, "CIHOSInventory");
        inventory->SetWidth(800.0f);
        inventory->SetHeight(100.0f);
        auto scene = Make<CIHOSInstance>(std::string("Scene") + c.stored, "CIHOSInstance");
        SetText(scene, "Items Count", c.stored);
        Refer(scene, "Inventory", inventory);
        Kelvo::Test::CLogCapture log;
        scene->OnHierarchyActivated();
        ASSERT_TRUE(inventory->GetLayout());
        EXPECT_EQ(inventory->GetLayout()->GetSlots().size(), c.slots);
        const std::vector<std::string> lines = log.Lines();
        EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                              [](const std::string& line) {
                                  return line.find("at most 64 slots are made") != std::string::npos;
                              }),
                  c.logged);
        scene->Finish();
    }
}

TEST_F(IHOSSceneTest, StartRequestsWithoutAnInventoryOnlyMarkTheScene)
{
    m_Map->RemoveObject(m_Inventory);
    SetText(m_Scene, "Auto Start", "0");
    m_Scene->OnHierarchyActivated();
    EXPECT_FALSE(m_Scene->IsEnabled()) << "no automatic start";
    EXPECT_FALSE(m_Scene->Start());
    EXPECT_TRUE(m_Scene->IsEnabled());
    EXPECT_FALSE(m_Scene->IsRunning());
}

TEST_F(IHOSSceneTest, TheSlotsListTheFirstListedCandidatesInCollectionOrderAndRefillWhenAnItemIsDestroyed)
{
    auto extraRoot = Make<CWidget>("Room", "CWidget");
    m_Scene->FindProperty("Additional Items Roots", "")->InsertElementId(0, extraRoot->GetGUID());
    auto a = MakeItemPickup("A", extraRoot);
    auto b = MakeItemPickup("B");
    auto shelf = Make<CWidget>("Shelf", "CWidget", m_Scene);
    auto c = MakeItemPickup("C", shelf);
    auto hidden = MakeItemPickup("Hidden");
    std::static_pointer_cast<CIHOSItemDef>(hidden->GetDefinition())->SetListed(false);
    auto d = MakeItemPickup("D");
    auto e = MakeItemPickup("E", extraRoot);
    auto f = MakeItemPickup("F", extraRoot);

    m_Scene->OnHierarchyActivated();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"B name", "C name", "D name", "A name"}));
    EXPECT_FALSE(hidden->GetItemInstance()->CanBePicked()) << "unlisted";
    EXPECT_FALSE(hidden->IsUsable());
    EXPECT_FALSE(e->GetItemInstance()->CanBePicked()) << "listed but no slot waits for it";
    EXPECT_TRUE(b->GetItemInstance()->CanBePicked());
    for (const auto& slot : Slots())
        EXPECT_TRUE(slot->IsActive());

    // The found item settles in the slot listing its definition.
    std::shared_ptr<CItemV2Instance> found = c->GetItemInstance();
    EXPECT_TRUE(c->SendToInventory(false));
    std::shared_ptr<CIHOSItemSlot> second = Slots()[1];
    EXPECT_EQ(second->GetItemInstance(), found);
    EXPECT_FALSE(c->HasInstance()) << "a pickup of one";
    EXPECT_FALSE(m_Inventory->CanAcceptInstance(found)) << "its slot is full now";

    // Destroying it frees the slot, which lists the next candidate.
    CItemV2Instance::DestroyItemInstance(found);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"B name", "E name", "D name", "A name"}));
    EXPECT_FALSE(second->HasInstance());
    EXPECT_FALSE(second->GetItemWidget()) << "the slot lets go of the widget waiting for removal";
    EXPECT_TRUE(e->GetItemInstance()->CanBePicked());
    EXPECT_FALSE(f->GetItemInstance()->CanBePicked());
}

TEST_F(IHOSSceneTest, AFoundItemDraggedOutFreesItsSlotWithoutRefillAndDropsOnSlotsChangeNothing)
{
    auto a = MakeItemPickup("A");
    auto b = MakeItemPickup("B");
    MakeItemPickup("Spare");
    SetInt(m_Scene, "Items Count", 2);
    m_Scene->OnHierarchyActivated();
    std::shared_ptr<CItemV2Instance> found = a->GetItemInstance();
    ASSERT_TRUE(a->SendToInventory(false));
    std::shared_ptr<CIHOSItemSlot> first = Slots()[0];

    auto table = MakeOwner("Table", {0.0f, 0.0f});
    EXPECT_FALSE(first->DropInstance(b->GetItemInstance())) << "a hidden-object slot refuses drops";
    EXPECT_EQ(b->GetItemInstance()->GetOwner(), b);
    EXPECT_TRUE(first->TransferTo(found, table, false, false));
    EXPECT_EQ(found->GetOwner(), table);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"-", "B name"})) << "free, not refilled";
}

TEST_F(IHOSSceneTest, TheFinalItemFinishesTheSceneAndABackSwitcherDelaysOnFinishedToTheNextDeactivation)
{
    if (!FindClassByName("CBackSwitcher"))
        CIHOSBackSwitcherStandIn::GetStaticTypeInfo();
    CollectTypes();
    Make<CWidget>("Back", "CBackSwitcher");
    auto a = MakeItemPickup("A");
    auto last = MakeItemPickup("Last");
    Refer(m_Scene, "Final Item", last->GetDefinition());
    AddToList<CHierarchyObject>(m_Scene, "OnFinished", "Note", "CItemsV2NoteActive");
    m_Scene->OnHierarchyActivated();
    std::shared_ptr<CItemInvSlotsLayout> layout = m_Inventory->GetLayout();
    ASSERT_TRUE(layout);
    std::vector<std::shared_ptr<CIHOSItemSlot>> slots = Slots();

    ASSERT_TRUE(last->SendToInventory(false));
    EXPECT_TRUE(m_Scene->IsFinished()) << "other items were not found";
    EXPECT_FALSE(m_Scene->IsRunning());
    EXPECT_FALSE(m_Inventory->GetLayout());
    EXPECT_FALSE(m_Inventory->IsVisibleFlagSet());
    for (const auto& slot : slots)
        EXPECT_NE(std::find(m_Project->m_Pending.begin(), m_Project->m_Pending.end(), slot),
                  m_Project->m_Pending.end());
    EXPECT_NE(std::find(m_Project->m_Pending.begin(), m_Project->m_Pending.end(), layout),
              m_Project->m_Pending.end());
    SceneNotes notes = TakeItemsV2Journal();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "use -"), 0) << "waits for the deactivation";

    m_Scene->OnHierarchyDeactivated();
    m_Scene->OnHierarchyDeactivated();
    notes = TakeItemsV2Journal();
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "use -"), 1) << "once";
    EXPECT_FALSE(m_Scene->Start());
}

// The player clicks the items in the picture through the real input queue;
// each flies into its slot over the frames that follow.
class IHOSScenePlayTest : public IHOSSceneTest
{
protected:
    static void SetUpTestSuite() { InstallWidgetInputFactories(); }
    void SetUp() override
    {
        IHOSSceneTest::SetUp();
        m_Inventory->SetPosition({100.0f, 650.0f});
    }
    // A frame of play, and the project's removals at its end.
    void Frame()
    {
        PlayFrame();
        m_Project->RemovePending();
    }
    void Click(const std::shared_ptr<CItemV2Pickup>& pickup)
    {
        Pointer([this] { Frame(); }).Click(pickup->GetItemWidget()->GetGlobalPosition());
    }
    std::shared_ptr<CItemV2Pickup> PlacedPickup(const std::string& name, const vec2& at)
    {
        std::shared_ptr<CItemV2Pickup> pickup = MakeItemPickup(name);
        pickup->SetPosition(at);
        pickup->SetWidth(60.0f);
        pickup->SetHeight(60.0f);
        return pickup;
    }
};

TEST_F(IHOSScenePlayTest, ClickedItemsFlyIntoTheirSlotsAndTheFinalOnesArrivalFinishesTheScene)
{
    SetInt(m_Scene, "Items Count", 2);
    auto a = PlacedPickup("A", {200.0f, 200.0f});
    auto last = PlacedPickup("Last", {600.0f, 300.0f});
    Refer(m_Scene, "Final Item", last->GetDefinition());
    PlayThroughInput();
    Frame();
    ASSERT_TRUE(m_Scene->IsRunning());
    ASSERT_EQ(Listed(), (std::vector<std::string>{"A name", "Last name"}));
    std::vector<std::shared_ptr<CIHOSItemSlot>> slots = Slots();

    std::shared_ptr<CItemV2Instance> found = a->GetItemInstance();
    Click(a);
    EXPECT_EQ(slots[0]->GetItemInstance(), found) << "the slot listing it holds it";
    std::shared_ptr<CItemV2Widget> widget = found->GetWidget(false);
    EXPECT_TRUE(widget->IsItemFlying());
    EXPECT_TRUE(slots[0]->GetHelpAppearance()) << "the help picture stays until the item lands";
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_FALSE(widget->IsItemFlying());
    EXPECT_EQ(widget->GetPosition(), (vec2{0.0f, 0.0f}));
    EXPECT_EQ(widget->GetSelectedAppearance(), 2) << "shown as in an inventory slot";
    EXPECT_FALSE(slots[0]->GetHelpAppearance());
    EXPECT_FALSE(m_Scene->IsFinished());

    Click(last);
    EXPECT_FALSE(m_Scene->IsFinished()) << "still in flight";
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_TRUE(m_Scene->IsFinished());
    EXPECT_FALSE(m_Inventory->IsVisibleFlagSet());
}

// A game saved while the final item flies into its slot: the save lands it,
// the scene hears it arrive and finishes, and the game read back is finished.
TEST_F(IHOSScenePlayTest, ASceneSavedWhileItsFinalItemFliesIsReadBackFinished)
{
    SetInt(m_Scene, "Items Count", 1);
    auto last = PlacedPickup("Last", {600.0f, 300.0f});
    Refer(m_Scene, "Final Item", last->GetDefinition());
    PlayThroughInput();
    Frame();
    ASSERT_TRUE(m_Scene->IsRunning());
    Click(last);
    for (int i = 0; i < 5; ++i)
        Frame();
    ASSERT_FALSE(m_Scene->IsFinished()) << "still in flight";

    // Saved as the project saves: the map left and written compiled.
    CProject::LeaveMapForSwitch(*m_Map);
    const std::vector<uint8_t> bytes = WriteMapForm(*m_Map, EMapForm::Compiled);
    ASSERT_FALSE(bytes.empty());
    m_Map->Clear();
    m_Scene.reset();
    m_Inventory.reset();
    last.reset();
    m_Map = ReadMapForm(bytes, EMapForm::Compiled, false, m_Project);
    m_Map->StartObjects();
    m_Map->Activate();
    for (int i = 0; i < 180; ++i)
        Frame();
    auto scene = std::dynamic_pointer_cast<CIHOSInstance>(m_Map->FindObjectByPath("Scene"));
    ASSERT_TRUE(scene);
    EXPECT_EQ(std::string("scene finished ") + (scene->IsFinished() ? "1" : "0") + ", running " +
                  (scene->IsRunning() ? "1" : "0"),
              "scene finished 1, running 0");
}

TEST_F(IHOSSceneTest, ASuspendedSceneKeepsItsSlotsAndFoundItemsForItsResumption)
{
    auto a = MakeItemPickup("A");
    MakeItemPickup("B");
    SetInt(m_Scene, "Items Count", 2);
    m_Scene->OnHierarchyActivated();
    std::shared_ptr<CItemV2Instance> found = a->GetItemInstance();
    ASSERT_TRUE(a->SendToInventory(false));
    std::shared_ptr<CItemInvSlotsLayout> layout = m_Inventory->GetLayout();

    m_Inventory->OnHierarchyDeactivated();
    EXPECT_FALSE(m_Scene->IsRunning());
    EXPECT_TRUE(m_Scene->IsEnabled());
    EXPECT_EQ(m_Scene->GetSlotsLayout(), layout);
    EXPECT_EQ(layout->GetParent(), m_Scene);
    EXPECT_FALSE(layout->IsVisibleFlagSet());
    EXPECT_FALSE(m_Inventory->GetScene());
    m_Inventory->OnHierarchyActivated();
    EXPECT_FALSE(m_Inventory->GetLayout()) << "nothing to show until the scene comes back";

    SetText(m_Scene, "Auto Start", "0");
    m_Scene->OnHierarchyActivated();
    EXPECT_TRUE(m_Scene->IsRunning()) << "still enabled";
    EXPECT_EQ(m_Inventory->GetLayout(), layout);
    EXPECT_EQ(layout->GetParent(), m_Inventory);
    EXPECT_TRUE(layout->IsVisibleFlagSet());
    EXPECT_FALSE(m_Scene->GetSlotsLayout());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A name", "B name"}));
    EXPECT_EQ(Slots()[0]->GetItemInstance(), found);
}

// An instance destroyed on its way to its slot, before it lands, takes its
// help picture with it: the refilled slot shows the next item's help picture
// alone. The reference used to be cleared before the picture was dropped,
// which left the old one under the slot.
TEST_F(IHOSSceneTest, AnItemDestroyedBeforeItLandsTakesItsHelpPictureFromTheRefilledSlot)
{
    auto withHelp = [this](const std::string& name) {
        auto pickup = MakeItemPickup(name);
        auto look = Make<CItemV2Appearance>(name + "Look", "CItemV2Appearance");
        look->SetWidth(50.0f);
        look->SetHeight(25.0f);
        auto preset = Make<CItemAppearancePreset>(name + "Help", "CItemAppearancePreset",
                                                  Make<CHierarchyObject>("Appearances", "CHierarchyObject",
                                                                         pickup->GetDefinition()));
        SetInt(preset, "AppearanceState", 3);
        Refer(preset, "Appearance", look);
        return pickup;
    };
    auto a = withHelp("A");
    withHelp("B");
    SetInt(m_Scene, "Items Count", 1);
    m_Scene->OnHierarchyActivated();
    std::shared_ptr<CIHOSItemSlot> slot = Slots().at(0);
    std::shared_ptr<CItemV2Appearance> first = slot->GetHelpAppearance();
    ASSERT_TRUE(first);
    std::shared_ptr<CItemV2Instance> found = a->GetItemInstance();
    ASSERT_TRUE(a->SendToInventory(true));
    ASSERT_EQ(slot->GetHelpAppearance(), first) << "still on its way";

    CItemV2Instance::DestroyItemInstance(found);
    EXPECT_EQ(Listed(), std::vector<std::string>{"B name"});
    std::shared_ptr<CItemV2Appearance> next = slot->GetHelpAppearance();
    ASSERT_TRUE(next);
    EXPECT_NE(next, first);
    EXPECT_FALSE(m_Map->FindObjectById(first->GetGUID())) << "the first help picture is gone";
    int pictures = 0;
    for (int i = 0; i < slot->GetChildCount(); ++i)
        pictures += std::dynamic_pointer_cast<CItemV2Appearance>(slot->GetChild(i)) ? 1 : 0;
    EXPECT_EQ(pictures, 1) << "help pictures below the refilled slot";
}

TEST_F(IHOSSceneTest, AWaitingSlotShowsAScaledHelpPictureAndTheItemsNameUnderThePointer)
{
    auto a = MakeItemPickup("A");
    auto look = Make<CItemV2Appearance>("Look", "CItemV2Appearance");
    look->SetWidth(50.0f);
    look->SetHeight(25.0f);
    auto preset = Make<CItemAppearancePreset>("Help", "CItemAppearancePreset",
                                              Make<CHierarchyObject>("Appearances", "CHierarchyObject",
                                                                     a->GetDefinition()));
    SetInt(preset, "AppearanceState", 3);
    Refer(preset, "Appearance", look);
    SetInt(m_Scene, "Items Count", 1);
    m_Scene->OnHierarchyActivated();
    std::shared_ptr<CIHOSItemSlot> slot = Slots().at(0);
    std::shared_ptr<CItemV2Appearance> help = slot->GetHelpAppearance();
    ASSERT_TRUE(help);
    EXPECT_NE(help, look);
    EXPECT_EQ(help->GetParent(), slot);
    EXPECT_EQ(help->GetScale(), (vec2{2.0f, 4.0f}));
    TakeItemsV2Journal();

    slot->OnMouseEnter(slot, {});
    slot->OnMouseLeave(slot, {});
    EXPECT_EQ(TakeItemsV2Journal(), (SceneNotes{"context A name white", "context off"}));

    ASSERT_TRUE(a->SendToInventory(false));
    EXPECT_FALSE(slot->GetHelpAppearance());
    EXPECT_FALSE(m_Map->FindObjectById(help->GetGUID())) << "the found item replaces the help picture";
    TakeItemsV2Journal();
    slot->OnMouseEnter(slot, {});
    EXPECT_EQ(TakeItemsV2Journal(), SceneNotes{}) << "a slot holding its item shows nothing";
}

TEST_F(IHOSSceneTest, TheListedStateActionTakesEffectAtTheRefillItRuns)
{
    auto a = MakeItemPickup("A");
    auto b = MakeItemPickup("B");
    SetInt(m_Scene, "Items Count", 2);
    auto bDef = std::static_pointer_cast<CIHOSItemDef>(b->GetDefinition());
    bDef->SetListed(false);
    m_Scene->OnHierarchyActivated();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A name", "-"}));

    auto action = Make<CActionLogic>("List", "CChangeIHOSListedStateAction");
    Refer(action, "Definition", bDef);
    EXPECT_TRUE(action->Execute());
    EXPECT_TRUE(bDef->IsListed());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A name", "B name"}));

    // Unlisting keeps the slots that list it.
    auto unlist = Make<CActionLogic>("Unlist", "CChangeIHOSListedStateAction");
    Refer(unlist, "Definition", bDef);
    SetText(unlist, "Listed", "0");
    EXPECT_TRUE(unlist->Execute());
    EXPECT_FALSE(bDef->IsListed());
    EXPECT_EQ(Listed(), (std::vector<std::string>{"A name", "B name"}));
    auto nothing = Make<CActionLogic>("Nothing", "CChangeIHOSListedStateAction");
    EXPECT_TRUE(nothing->Execute()) << "nothing resolved";
}

TEST_F(IHOSSceneTest, TheRegistryListsTheLoadedScenesUntilTheyAreDestroyed)
{
    const int before = CIHOSInstance::GetInstanceCount();
    auto other = Make<CIHOSInstance>("Other", "CIHOSInstance");
    ASSERT_EQ(CIHOSInstance::GetInstanceCount(), before + 1);
    EXPECT_EQ(CIHOSInstance::GetInstanceAt(before), other);
    EXPECT_FALSE(CIHOSInstance::GetInstanceAt(before + 1));
    EXPECT_FALSE(CIHOSInstance::GetInstanceAt(-1));
    m_Map->RemoveObject(other);
    EXPECT_EQ(CIHOSInstance::GetInstanceCount(), before);
}

TEST_F(IHOSSceneTest, HintsPointAtAPickableItemThenAtTheObjectItsFoundItemOpens)
{
    auto key = MakeItemPickup("Key");
    auto hidden = MakeItemPickup("Hidden");
    std::static_pointer_cast<CIHOSItemDef>(hidden->GetDefinition())->SetListed(false);
    SetInt(m_Scene, "Items Count", 1);
    auto lock = Make<CItemsV2UsableObject>("Lock", "CItemsV2UsableObject");
    auto open = AddToList<CHierarchyObject>(lock, "OnUseItem", "Open", "CDestroyItemV2Action");
    auto wantsKey = AddToList<CHierarchyObject>(open, "Conditions", "WantsKey", "CIsItemPickedV2Condition");
    Refer(wantsKey, "Item Definition", key->GetDefinition());
    m_Scene->OnHierarchyActivated();
    std::shared_ptr<CItemV2Instance> found = key->GetItemInstance();
    ASSERT_TRUE(found);

    CPAHintLogic logic;
    HintSteps steps;
    ASSERT_TRUE(logic.Search(m_Map->GetRoot(), true, steps, false));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.back()->m_Kind, SHintData::KIND_PICK_UP_ITEM_V2);
    EXPECT_EQ(steps.back()->m_ItemV2, found) << "the unlisted item cannot be picked";
    EXPECT_TRUE(found->IsExcludedFromHintUse()) << "not found yet";

    ASSERT_TRUE(key->SendToInventory(false));
    EXPECT_FALSE(found->IsExcludedFromHintUse()) << "held in the scene's slot";
    steps.clear();
    ASSERT_TRUE(logic.Search(m_Map->GetRoot(), true, steps, false));
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.back()->m_Kind, SHintData::KIND_USE_ITEM_V2);
    EXPECT_EQ(steps.back()->m_Object, lock);
    EXPECT_EQ(steps.back()->m_ItemV2, found);
    EXPECT_EQ(Slots()[0]->GetItemInstance(), found) << "the probe used nothing up";
    EXPECT_FALSE(CItemV2Instance::GetCurrentInstance());

    // An ordinary instance is never hinted for use.
    auto plain = Make<CItemV2Instance>("Plain", "CItemV2Instance");
    EXPECT_TRUE(plain->IsExcludedFromHintUse());
}

// How often the registry lists the scene.
int IHOSRegistryEntriesOf(const std::shared_ptr<CIHOSInstance>& scene)
{
    int entries = 0;
    for (int i = 0; i < CIHOSInstance::GetInstanceCount(); ++i)
        entries += CIHOSInstance::GetInstanceAt(i) == scene ? 1 : 0;
    return entries;
}

TEST_F(IHOSSceneTest, EachSceneIsListedOnceThroughActivationsReloadsCopiesAndClassChanges)
{
    const int before = CIHOSInstance::GetInstanceCount();
    for (int round = 0; round < 2; ++round) {
        m_Map->Activate();
        m_Map->Deactivate();
    }
    EXPECT_EQ(IHOSRegistryEntriesOf(m_Scene), 1);

    std::shared_ptr<CHierarchyObject> copy = m_Map->CloneObject(m_Scene, m_Scene->GetParent(), nullptr);
    auto copied = std::dynamic_pointer_cast<CIHOSInstance>(copy);
    ASSERT_TRUE(copied);
    EXPECT_EQ(IHOSRegistryEntriesOf(copied), 1);
    EXPECT_EQ(CIHOSInstance::GetInstanceCount(), before + 1);
    m_Map->RemoveObject(copy);
    copied.reset();
    copy.reset();
    EXPECT_EQ(CIHOSInstance::GetInstanceCount(), before);

    // Reloads of the map, over it and after a reset: the map's scene is listed once.
    auto stream = std::make_shared<CMemoryStreamWriter>();
    ASSERT_TRUE(m_Map->SaveBinary(stream));
    const std::vector<uint8_t> bytes = stream->GetData();
    std::shared_ptr<CIHOSInstance> reloaded;
    for (bool reset : {false, true}) {
        m_Map->ReloadFromMemory(
            std::make_shared<CMemoryStreamReader>(bytes.data(), static_cast<uint32_t>(bytes.size())), reset);
        reloaded = std::dynamic_pointer_cast<CIHOSInstance>(m_Map->FindObjectByPath("Scene"));
        ASSERT_TRUE(reloaded);
        m_Map->Activate();
        EXPECT_EQ(IHOSRegistryEntriesOf(reloaded), 1) << reset;
        EXPECT_EQ(CIHOSInstance::GetInstanceCount(), before) << reset;
    }

    std::shared_ptr<CHierarchyObject> plain = m_Map->ChangeObjectClass(reloaded, "CHierarchyObject");
    EXPECT_EQ(IHOSRegistryEntriesOf(reloaded), 0) << "the replaced scene leaves";
    auto again = std::dynamic_pointer_cast<CIHOSInstance>(m_Map->ChangeObjectClass(plain, "CIHOSInstance"));
    ASSERT_TRUE(again);
    EXPECT_EQ(IHOSRegistryEntriesOf(again), 1);
    EXPECT_EQ(CIHOSInstance::GetInstanceCount(), before);
    m_Map->Clear();
    EXPECT_EQ(CIHOSInstance::GetInstanceCount(), before - 1) << "the map's scene leaves with it";
}

// Reports one key as released in this frame.
class CIHOSReleasingInput : public test::FakeInput
{
public:
    bool WasReleased(uint32_t keyCode) override { return keyCode == m_Released; }
    uint32_t m_Released = 0;
};

TEST_F(IHOSSceneTest, InCheatModeReleasingF1OrSpaceFinishesAnUnfinishedSceneWhateverItsState)
{
    struct Case
    {
        const char* name;
        bool cheat;
        uint32_t key;
        bool activate;
        bool finished;
    };
    const Case cases[] = {
        {"RunningF1", true, CIHOSInstance::kCheatKeyF1, true, true},
        {"IdleSpace", true, CIHOSInstance::kCheatKeySpace, false, true},
        {"OtherKey", true, 5, true, false},
        {"NoCheatMode", false, CIHOSInstance::kCheatKeyF1, true, false},
    };
    auto input = std::make_shared<CIHOSReleasingInput>();
    auto profiles = std::make_shared<test::CFakeProfiles>();
    MeskServices().m_Input = input;
    MeskServices().m_ProfileManager = profiles;
    for (const Case& c : cases) {
        auto scene = Make<CIHOSInstance>(c.name, "CIHOSInstance");
        SetText(scene, "Auto Start", "0");
        if (c.activate) {
            EXPECT_TRUE(scene->Start()) << c.name;
        }
        profiles->m_CheatMode = c.cheat;
        input->m_Released = c.key;
        scene->Update(0.1f);
        EXPECT_EQ(scene->IsFinished(), c.finished) << c.name;
        // Another scene may hold the inventory: closing it leaves the next one free.
        m_Inventory->Close();
    }
    MeskServices().m_Input.reset();
    MeskServices().m_ProfileManager.reset();
}

} // namespace
} // namespace Kelvo::Test
