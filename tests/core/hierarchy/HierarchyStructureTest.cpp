#include "tests/core/hierarchy/HierarchyTestSupport.h"

#include "core/reflection/ObjectRegistry.h"

namespace Kelvo::Test {
namespace {

using Names = std::vector<std::string>;

class MapTest : public EditorHierarchyTest
{
protected:
    void SetUp() override
    {
        EditorHierarchyTest::SetUp();
        m_Map = NewMap("Room");
        m_Door = Make<CTestNode>(m_Map, "Door");
        m_Knob = Make<CTestNode>(m_Map, "Knob", m_Door);
        m_Editor->m_Log.clear();
    }

    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CTestNode> m_Door;
    std::shared_ptr<CTestNode> m_Knob;
};

TEST_F(MapTest, PathsNameTheRootOrAChildOfTheRootFirst)
{
    struct SCase
    {
        const char* path;
        std::shared_ptr<CHierarchyObject> expected;
    };
    const SCase cases[] = {
        {"Room", m_Map->GetRoot()}, {"Room.Door.Knob", m_Knob}, {"Door.Knob", m_Knob}, {"Door", m_Door},
        {"a..b", nullptr},          {"", nullptr},              {"Room.Knob", nullptr}, {"room", nullptr},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(m_Map->FindObjectByPath(c.path), c.expected) << c.path;
    EXPECT_EQ(m_Map->FindObjectByPathIgnoreRootCase("ROOM.Door"), m_Door);
    EXPECT_EQ(m_Map->FindObjectByPathIgnoreRootCase("room.DOOR"), nullptr);
}

TEST_F(MapTest, IdsAreFoundOnlyInTheirOwnMap)
{
    auto other = NewMap("Other");
    auto stranger = Make<CTestNode>(other, "Stranger");
    EXPECT_EQ(m_Map->FindObjectById(m_Knob->GetGUID()), m_Knob);
    EXPECT_EQ(m_Map->FindObjectById(stranger->GetGUID()), nullptr);
    EXPECT_EQ(m_Map->FindObjectById(MESK_GUID()), nullptr);
    EXPECT_EQ(m_Core.FindObjectByGuid(m_Knob->GetGUID()), m_Knob);
}

TEST_F(MapTest, CollectingLookups)
{
    auto empty = NewMap("Empty");
    EXPECT_EQ(empty->FindObjectsByType(nullptr)->GetCount(), 0);
    EXPECT_FALSE(empty->HasRoot()) << "no walk without a class record";
    auto roots = empty->FindObjectsByType(CHierarchyRoot::GetStaticTypeInfo());
    ASSERT_EQ(roots->GetCount(), 1);
    EXPECT_EQ(roots->GetAt(0)->GetName(), "Empty");

    auto nodes = m_Map->FindObjectsByClass(m_Door);
    ASSERT_EQ(nodes->GetCount(), 2);
    EXPECT_EQ(nodes->GetAt(1), m_Knob);
    EXPECT_EQ(m_Map->FindObjectsByClass(nullptr)->GetCount(), 0);

    std::vector<std::shared_ptr<CHierarchyObject>> all{m_Door};
    m_Map->CollectObjects(all);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], m_Map->GetRoot());
}

TEST_F(MapTest, NameRegistry)
{
    m_Map->RegisterName("");
    m_Map->RegisterName("B");
    m_Map->RegisterName("a");
    m_Map->RegisterName("A");
    m_Map->RegisterName("B");
    EXPECT_EQ(m_Map->GetRegisteredNameCount(), 3u);
    EXPECT_EQ(*m_Map->GetRegisteredNames(), (Names{"A", "B", "a"}));
}

TEST_F(MapTest, ClearingClosesTheMapAndLetsItGo)
{
    std::weak_ptr<CHierarchy> watch;
    {
        auto map = CHierarchy::Create(false);
        watch = map;
        Make<CTestNode>(map, "Thing");
        EXPECT_TRUE(map->IsOpen());
        map->Clear();
        EXPECT_FALSE(map->IsOpen());
        EXPECT_FALSE(map->HasRoot());
    }
    EXPECT_TRUE(watch.expired());
}

TEST_F(MapTest, UniqueNamesTakeTheTextAfterTheLastUnderscoreAsCounter)
{
    auto parent = m_Map->GetRoot();
    Make<CTestNode>(m_Map, "Door_1");
    Make<CTestNode>(m_Map, "Door_3");
    struct SCase
    {
        const char* wanted;
        const char* expected;
    };
    const SCase cases[] = {{"Door", "Door_2"},       {"Door_3", "Door_4"}, {"Door_Left", "Door_2"},
                           {"a_b_7", "a_b_8"},       {"Gate", "Gate_1"},   {"Gate_2147483647", "Gate_2147483648"}};
    for (const SCase& c : cases)
        EXPECT_EQ(m_Map->MakeUniqueName(parent, c.wanted), c.expected) << c.wanted;
}

TEST_F(MapTest, ALongChildListAnswersNameChecksAsALookAtEveryChildDoes)
{
    auto shelf = Make<CTestNode>(m_Map, "Shelf");
    auto other = Make<CTestNode>(m_Map, "Other");
    std::vector<std::string> probes = {"Item", "Spare", "Twin", "Moved", "Renamed", "Raw", ""};
    for (int i = 0; i < 40; ++i) {
        Make<CTestNode>(m_Map, "Item_" + std::to_string(i), shelf);
        probes.push_back("Item_" + std::to_string(i));
    }
    probes.push_back("Item_40");
    probes.push_back("Item_41");
    auto agree = [&](const char* step) {
        for (const std::string& name : probes)
            EXPECT_EQ(shelf->HasChildNamed(name), shelf->FindChild(name) != nullptr) << step << ": " << name;
    };
    agree("made");

    EXPECT_EQ(Make<CTestNode>(m_Map, "Item_3", shelf)->GetName(), "Item_40");
    EXPECT_EQ(Make<CTestNode>(m_Map, "Item_3", shelf)->GetName(), "Item_41");
    agree("clashes renamed");

    auto item = std::static_pointer_cast<CTestNode>(shelf->FindChild("Item_5"));
    EXPECT_FALSE(item->SetName("Item_6"));
    EXPECT_TRUE(item->SetName("Renamed"));
    EXPECT_EQ(Make<CTestNode>(m_Map, "Item_4", shelf)->GetName(), "Item_5") << "the old name is free again";
    agree("renamed");

    // Two children of one name, through the raw setter; one of them goes.
    auto twin = std::static_pointer_cast<CTestNode>(shelf->FindChild("Item_7"));
    twin->SetNameRaw("Twin");
    shelf->FindChild("Item_8")->SetNameRaw("Twin");
    m_Map->RemoveObject(twin);
    agree("one twin removed");
    EXPECT_TRUE(shelf->HasChildNamed("Twin"));

    auto moved = std::static_pointer_cast<CTestNode>(shelf->FindChild("Item_9"));
    ASSERT_TRUE(m_Map->MoveObject(moved, other, false));
    ASSERT_TRUE(moved->SetName("Moved"));
    agree("moved away");
    EXPECT_FALSE(shelf->HasChildNamed("Item_9"));
    ASSERT_TRUE(m_Map->MoveObject(moved, shelf, false));
    agree("moved back");

    std::shared_ptr<CHierarchyObject> changed = m_Map->ChangeObjectClass(shelf->FindChild("Item_10"), "CTestVisible");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->GetName(), "Item_10");
    agree("class changed");

    ASSERT_TRUE(shelf->MoveChildEarlier(changed));
    m_Map->RemoveObject(shelf->FindChild("Item_0"));
    agree("reordered and removed");
    EXPECT_EQ(Make<CTestNode>(m_Map, "Item", shelf)->GetName(), "Item");
    EXPECT_EQ(Make<CTestNode>(m_Map, "Item_0", shelf)->GetName(), "Item_0");
    agree("free names taken");
}

// Many children asking for one name, as a board makes its pieces: each gets
// the next counter, a freed name is given again first, and the search costs
// no look at every earlier counter per child (the run of 30000 took minutes).
TEST_F(MapTest, ManyChildrenOfOneNameAreNumberedInTurn)
{
    auto board = Make<CTestNode>(m_Map, "Board");
    constexpr int kPieces = 30000;
    ASSERT_EQ(Make<CTestNode>(m_Map, "Piece", board)->GetName(), "Piece");
    for (int i = 1; i < kPieces; ++i)
        ASSERT_EQ(Make<CTestNode>(m_Map, "Piece", board)->GetName(), "Piece_" + std::to_string(i));
    m_Map->RemoveObject(board->FindChild("Piece_7"));
    ASSERT_TRUE(board->FindChild("Piece_12")->SetName("Spare"));
    EXPECT_EQ(Make<CTestNode>(m_Map, "Piece", board)->GetName(), "Piece_7");
    EXPECT_EQ(Make<CTestNode>(m_Map, "Piece_3", board)->GetName(), "Piece_12");
    EXPECT_EQ(Make<CTestNode>(m_Map, "Piece", board)->GetName(), "Piece_" + std::to_string(kPieces));
    EXPECT_EQ(Make<CTestNode>(m_Map, "Piece_40000", board)->GetName(), "Piece_40000");
    EXPECT_EQ(Make<CTestNode>(m_Map, "Piece_40000", board)->GetName(), "Piece_40001");
}

TEST_F(MapTest, CreationRenamesAClashAndReportsAMissingClass)
{
    auto second = Make<CTestNode>(m_Map, "Door");
    EXPECT_EQ(second->GetName(), "Door_1");
    EXPECT_EQ(m_Map->CreateObjectEx("Ghost", "CNoSuchClass", nullptr), nullptr);
    ASSERT_EQ(m_Editor->Lines("1|").size(), 1u);
    EXPECT_EQ(m_Editor->Lines("1|")[0], "1|Missing class|Class: CNoSuchClassdoesn't exist.Object: Ghost would be deleted "
                                  "from map.\nProbably you have old program build.");
    auto child = m_Door->CreateChild("CTestNode", "Hinge");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), m_Door);
    EXPECT_EQ(child->GetHierarchy(), m_Map);
}

TEST_F(MapTest, AttachingRefusesNameClashesAndCycles)
{
    auto window = Make<CTestNode>(m_Map, "Window");
    auto otherKnob = Make<CTestNode>(m_Map, "Knob", window);

    EXPECT_FALSE(m_Map->MoveObject(otherKnob, m_Door, false));
    EXPECT_EQ(otherKnob->GetParent(), window);
    EXPECT_EQ(m_Door->GetChildCount(), 1);
    EXPECT_FALSE(m_Map->MoveObject(m_Door, m_Knob, false));
    EXPECT_FALSE(m_Map->MoveObject(m_Door, m_Door, false));
    EXPECT_EQ(m_Door->GetParent(), m_Map->GetRoot());

    EXPECT_TRUE(m_Map->MoveObject(window, m_Door, false));
    EXPECT_EQ(window->GetParent(), m_Door);
    EXPECT_EQ(m_Door->GetChild(1), window);
    EXPECT_EQ(otherKnob->m_ParentChangedDepths, std::vector<int>{1});
    EXPECT_TRUE(window->m_ParentChangedDepths.empty());

    EXPECT_TRUE(m_Map->AttachObject(window, nullptr));
    EXPECT_EQ(window->GetParent(), m_Map->GetRoot());
}

TEST_F(MapTest, MovingKeepsTheScreenPositionOnRequest)
{
    auto left = Make<CTest2D>(m_Map, "Left");
    auto right = Make<CTest2D>(m_Map, "Right");
    right->SetPosition({100, 0});
    auto thing = Make<CTest2D>(m_Map, "Thing", left);
    thing->SetPosition({10, 10});

    EXPECT_TRUE(thing->SetParent(right, true));
    EXPECT_EQ(thing->GetGlobalPosition(), vec2(10, 10));
    EXPECT_EQ(thing->GetPosition(), vec2(-90, 10));
    EXPECT_TRUE(thing->SetParent(left, false));
    EXPECT_EQ(thing->GetPosition(), vec2(-90, 10));
    EXPECT_EQ(thing->GetGlobalPosition(), vec2(-90, 10));
}

TEST_F(MapTest, MovingToAnotherMapTakesTheSubtreeAlong)
{
    auto started = NewMap("Started");
    started->StartObjects();
    auto shelf = Make<CTest2D>(started, "Shelf");
    auto box = Make<CTest2D>(m_Map, "Box");
    auto lid = Make<CTest2D>(m_Map, "Lid", box);
    auto drawable = Image(lid);
    EXPECT_FALSE(drawable->m_Active);

    EXPECT_TRUE(m_Map->MoveObject(box, shelf, false));
    EXPECT_EQ(lid->GetHierarchy(), started);
    EXPECT_EQ(started->FindObjectById(lid->GetGUID()), lid);
    EXPECT_EQ(m_Map->FindObjectById(lid->GetGUID()), nullptr);
    EXPECT_TRUE(drawable->m_Active) << "shown as the started map's objects are";
    EXPECT_EQ(m_Map->GetRoot()->FindChild("Box"), nullptr);

    EXPECT_TRUE(started->MoveObject(box, m_Door, false));
    EXPECT_FALSE(drawable->m_Active);
}

TEST_F(MapTest, RemovingTellsTheListenersChildrenFirstAndUnregisters)
{
    auto hinge = Make<CTestNode>(m_Map, "Hinge", m_Door);
    const MESK_GUID knobId = m_Knob->GetGUID();
    m_Map->RemoveObjectById(m_Door->GetGUID());
    EXPECT_EQ(m_Editor->Lines("Removed"), (Names{"Removed Door", "Removed Knob", "Removed Hinge"}));
    EXPECT_FALSE(GetObjectRegistry().Contains(knobId));
    EXPECT_FALSE(GetObjectRegistry().Contains(hinge->GetGUID()));
    EXPECT_EQ(m_Map->GetRoot()->GetChildCount(), 0);

    // Objects of other maps and removed objects are ignored.
    m_Editor->m_Log.clear();
    m_Map->RemoveObject(m_Door);
    EXPECT_TRUE(m_Editor->m_Log.empty());
}

class CTarget : public IHierarchyListener
{
public:
    std::shared_ptr<CHierarchyObject> GetTarget() const override { return m_Target; }
    std::shared_ptr<CHierarchyObject> m_Target;
};

TEST_F(MapTest, ListenersStandOnceAndDeadOnesArePurged)
{
    auto a = std::make_shared<CTarget>();
    auto b = std::make_shared<CTarget>();
    m_Map->AddListener(a);
    m_Map->AddListener(b);
    m_Map->AddListener(a);
    EXPECT_EQ(m_Map->GetListener(0), b);
    EXPECT_EQ(m_Map->GetListener(1), a);
    EXPECT_EQ(m_Map->GetListener(2), nullptr);
    b.reset();
    EXPECT_EQ(m_Map->GetListener(0), nullptr);
    EXPECT_EQ(m_Map->PurgeListeners(), 1u);
    m_Map->RemoveListener(a);
    EXPECT_EQ(m_Map->PurgeListeners(), 0u);
}

TEST_F(MapTest, InsertingWithoutAProjectOrTemplateMakesNothing)
{
    auto project = Make<CTestProject>(m_Map, "Project");
    EXPECT_EQ(m_Map->InsertObjectDefault("Copy", "Chest", m_Door), nullptr) << "no project";
    m_Map->SetProject(project);
    EXPECT_EQ(m_Map->InsertObjectDefault("Copy", "Chest", m_Door), nullptr) << "no template";
    EXPECT_EQ(m_Map->InsertObject("Copy", "Chest", m_Door, 1), nullptr);
    EXPECT_EQ(m_Map->InsertObject("Copy", "Chest", nullptr, 1), nullptr);
    EXPECT_EQ(project->m_Calls, (Names{"FindTemplate Chest", "FindTemplateForContent Chest 1"}));
    m_Map->ForwardToProject(m_Knob);
    EXPECT_EQ(project->m_Calls.back(), "Pending Knob");
}

TEST_F(MapTest, InsertingCopiesTheProjectsTemplateUnderTheParent)
{
    auto project = Make<CTestProject>(m_Map, "Project");
    m_Map->SetProject(project);
    auto templates = NewMap("Templates");
    auto chest = Make<CTestNode>(templates, "Chest");
    auto lid = Make<CTestNode>(templates, "Lid", chest);
    chest->m_Caption = "oak";
    project->m_Template = chest;

    auto copy = std::dynamic_pointer_cast<CTestNode>(m_Map->InsertObject("Copy", "Chest", m_Door, 1));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Copy");
    EXPECT_EQ(copy->GetParent(), m_Door);
    EXPECT_EQ(copy->GetHierarchy(), m_Map);
    EXPECT_EQ(copy->m_Caption, "oak");
    EXPECT_NE(copy->GetGUID(), chest->GetGUID());
    EXPECT_EQ(m_Map->FindObjectById(copy->GetGUID()), copy);
    ASSERT_EQ(copy->GetChildCount(), 1);
    EXPECT_EQ(copy->GetChild(0)->GetName(), "Lid");
    EXPECT_NE(copy->GetChild(0)->GetGUID(), lid->GetGUID());
    // The template stays where it was, as it was.
    EXPECT_EQ(chest->GetName(), "Chest");
    EXPECT_EQ(chest->GetParent(), templates->GetRoot());
    EXPECT_EQ(chest->GetChildCount(), 1);

    // The new name is taken: the copy keeps the name the clone gave it.
    auto second = m_Map->InsertObjectDefault("Copy", "Chest", m_Door);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetName(), "Chest");
    EXPECT_EQ(second->GetParent(), m_Door);
    EXPECT_EQ(m_Door->GetChildCount(), 3);
    EXPECT_EQ(project->m_Calls, (Names{"FindTemplateForContent Chest 1", "FindTemplate Chest"}));
}

class ModalTest : public MapTest
{
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        m_Project = Make<CTestProject>(m_Map, "Project");
        m_Map->SetProject(m_Project);
        for (const char* name : {"A", "B", "C"})
            m_Dialogs.push_back(Make<CTestWidget>(m_Map, name));
        EventLog().clear();
    }
    void PushAll()
    {
        for (const auto& dialog : m_Dialogs)
            m_Map->PushModal(dialog, 0.0f);
        EventLog().clear();
    }

    std::shared_ptr<CTestProject> m_Project;
    std::vector<std::shared_ptr<CTestWidget>> m_Dialogs;
};

TEST_F(ModalTest, PushingTwiceKeepsOneEntryAndOpensOnce)
{
    auto a = m_Dialogs[0];
    auto opener = Make<CTestAction>(m_Map, "OnOpen_Sound", a);
    a->SetAlpha(0.0f);
    a->Hide();
    EventLog().clear();
    m_Map->PushModal(a, 0.0f);
    m_Map->PushModal(a, 0.0f);
    EXPECT_EQ(m_Map->GetTopModal(), a);
    EXPECT_EQ(a->GetColor().a, 1.0f);
    EXPECT_TRUE(a->IsVisibleFlagSet());
    EXPECT_EQ(EventLog(), (Names{"A:OnShow", "OnOpen_Sound:Fire"}));
    m_Map->PushModal(m_Dialogs[1], 0.5f);
    EXPECT_EQ(EventLog().back(), "B:FadeIn 0.500000");
    EXPECT_EQ(m_Project->m_Calls, (Names{"Pushed first", "Pushed more"}));

    m_Map->RemoveModal(m_Dialogs[1]);
    m_Map->RemoveModal(m_Dialogs[2]);
    m_Map->RemoveModal(a);
    EXPECT_EQ(m_Map->GetTopModal(), nullptr);
    EXPECT_EQ(m_Project->m_Calls, (Names{"Pushed first", "Pushed more", "Changed not empty", "Changed empty"}));
}

TEST_F(ModalTest, CollectingStartsAtTheFirstDialogOfTheClassAndTakesAllAbove)
{
    auto other = Make<CTest2D>(m_Map, "X");
    const auto b = m_Dialogs[1];
    const auto c = m_Dialogs[2];
    struct SCase
    {
        std::vector<std::shared_ptr<CHierarchyObject>> stack; // bottom first
        const char* className;
        bool exact;
        Names expected;
    };
    const SCase cases[] = {
        {{other, b, c}, "CTestWidget", true, {"B", "C"}},
        {{other, b, c}, "CWidget", false, {"B", "C"}},
        {{other, b, c}, "CWidget", true, {}},
        {{other, b, c}, "CTest2D", true, {"X", "B", "C"}},
        {{other, b, c}, "CHierarchyObject2D", false, {"X", "B", "C"}},
        {{other, b, c}, "CHierarchyObject2D", true, {}},
        {{other, b, c}, "CNoSuchClass", false, {}},
        {{b, other, c}, "CTestWidget", true, {"B", "X", "C"}},
    };
    for (const SCase& one : cases) {
        for (const auto& dialog : one.stack)
            m_Map->PushModal(dialog, 0.0f);
        std::vector<std::shared_ptr<CHierarchyObject>> out;
        m_Map->CollectModalsFrom(one.className, one.exact, out);
        Names names;
        for (const auto& object : out)
            names.push_back(object->GetName());
        EXPECT_EQ(names, one.expected) << one.className << (one.exact ? " exact" : "");
        for (const auto& dialog : one.stack)
            m_Map->RemoveModal(dialog);
    }
}

TEST_F(ModalTest, ClosingDownToADialogClosesThoseAboveFirst)
{
    PushAll();
    m_Map->CloseModals(m_Dialogs[2], false, 0.5f);
    EXPECT_EQ(EventLog(), (Names{"C:FadeOut 0.500000", "C:OnAccept", "C:HandleAccept"}));

    EventLog().clear();
    m_Map->CloseModals(m_Dialogs[1], true, 0.5f);
    EXPECT_EQ(EventLog(), (Names{"C:FadeOut 0.000000", "C:OnCancel", "C:HandleCancel", "B:FadeOut 0.000000",
                                 "B:OnCancel", "B:HandleCancel"}));

    EventLog().clear();
    m_Dialogs[1]->m_Fading = true;
    m_Map->CloseModals(nullptr, false, 0.5f);
    EXPECT_EQ(EventLog(), (Names{"C:FadeOut 0.000000", "C:OnAccept", "C:HandleAccept", "A:FadeOut 0.000000",
                                 "A:OnAccept", "A:HandleAccept"}));
}

} // namespace
} // namespace Kelvo::Test
