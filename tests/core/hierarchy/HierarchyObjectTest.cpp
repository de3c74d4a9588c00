#include "tests/core/hierarchy/HierarchyTestSupport.h"

#include <functional>
#include <utility>

namespace Kelvo::Test {

namespace {

class HierarchyObjectTest : public EditorHierarchyTest
{
protected:
    void SetUp() override
    {
        EditorHierarchyTest::SetUp();
        m_Map = NewMap("Level1");
        m_Door = Make<CTestNode>(m_Map, "Door");
        m_Window = Make<CTestNode>(m_Map, "Window");
        m_Editor->m_Log.clear();
    }

    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CTestNode> m_Door;
    std::shared_ptr<CTestNode> m_Window;
};

TEST_F(HierarchyObjectTest, RenameChecksSiblingsOnly)
{
    auto knob = Make<CTestNode>(m_Map, "Knob", m_Door);
    m_Editor->m_Log.clear();

    EXPECT_FALSE(m_Door->SetName("Window"));
    EXPECT_EQ(m_Door->GetName(), "Door");
    // Window is no sibling of Knob.
    EXPECT_TRUE(knob->SetName("Window"));
    EXPECT_EQ(m_Editor->m_Log, std::vector<std::string>{"Renamed Window"});

    m_Editor->m_Log.clear();
    EXPECT_TRUE(m_Door->SetName("Door"));
    EXPECT_TRUE(m_Editor->m_Log.empty());
}

TEST_F(HierarchyObjectTest, FullPathStartsWithTheMapName)
{
    auto knob = Make<CTestNode>(m_Map, "Knob", m_Door);
    EXPECT_EQ(m_Door->GetFullName(), "Level1.Door");
    EXPECT_EQ(knob->GetFullName(), "Level1.Door.Knob");
    EXPECT_EQ(m_Map->GetRoot()->GetFullName(), "Level1");

    m_Map->SetName("");
    EXPECT_EQ(m_Door->GetFullName(), "Level1.Door") << "the root was named after the map when it was made";
}

TEST_F(HierarchyObjectTest, ChildLookupsAndIndices)
{
    auto root = m_Map->GetRoot();
    m_Window->SetNameRaw("Door");

    EXPECT_EQ(root->FindChild("Door"), m_Door);
    EXPECT_EQ(root->FindChild("door"), nullptr);
    EXPECT_EQ(root->GetChildIndex(m_Window), 1);
    EXPECT_EQ(root->GetChildIndex(root), -1);
    EXPECT_TRUE(m_Door->IsParent(root));
    EXPECT_TRUE(Make<CTestNode>(m_Map, "Knob", m_Door)->IsDescendantOf(root));
    EXPECT_FALSE(root->IsDescendantOf(m_Door));
    EXPECT_EQ(m_Door->GetSiblingIndex(m_Window), 1);
    EXPECT_EQ(root->GetSiblingIndex(root), 0);
    EXPECT_EQ(root->GetSiblingIndex(m_Door), -1);
    EXPECT_EQ(root->GetChild(1), m_Window);
    EXPECT_EQ(root->GetChild(2), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
}

TEST_F(HierarchyObjectTest, TheSchemaClassQueryAsksWhetherThisObjectIsOfTheOthersClass)
{
    auto plain = Make<CHierarchyObject>(m_Map, "Plain");
    ASSERT_TRUE(plain);

    // A test node is a hierarchy object; a plain hierarchy object is no test node.
    EXPECT_TRUE(m_Door->IsOfSchemaClass(plain));
    EXPECT_FALSE(plain->IsOfSchemaClass(m_Door));
    EXPECT_TRUE(m_Door->IsOfSchemaClass(m_Window->GetSelf()));
    EXPECT_FALSE(m_Door->IsOfSchemaClass(nullptr));
}

TEST_F(HierarchyObjectTest, SiblingMovesSwapNeighboursAndReportOnce)
{
    auto root = m_Map->GetRoot();
    auto outsider = std::make_shared<CTestNode>();

    EXPECT_FALSE(root->MoveChildEarlier(m_Door));
    EXPECT_FALSE(root->MoveChildLater(m_Window));
    EXPECT_FALSE(root->MoveChildEarlier(outsider));
    EXPECT_FALSE(root->MoveChildLater(outsider));
    EXPECT_TRUE(m_Editor->m_Log.empty());

    EXPECT_TRUE(m_Window->MoveUpInParent());
    EXPECT_EQ(root->GetChild(0), m_Window);
    EXPECT_TRUE(m_Window->MoveDownInParent());
    EXPECT_EQ(root->GetChild(1), m_Window);
    EXPECT_FALSE(root->MoveUpInParent());
    EXPECT_EQ(m_Editor->m_Log, (std::vector<std::string>{"Up Window", "Down Window"}));
}

TEST_F(HierarchyObjectTest, UpdateReachesChildrenAppendedDuringTheWalk)
{
    std::shared_ptr<CTestNode> late;
    m_Door->m_OnUpdate = [&](CTestNode&) {
        if (!late)
            late = Make<CTestNode>(m_Map, "Late");
    };
    m_Map->Update(0.1f);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"Door:Update", "Window:Update", "Late:Update"}));
}

TEST_F(HierarchyObjectTest, EveryChildPresentWhenTheWalkStartsAndStillThereIsUpdatedOnce)
{
    using Nodes = std::vector<std::shared_ptr<CTestNode>>;
    using Names = std::vector<std::string>;
    struct SCase
    {
        const char* what;
        // Run by the update of B, the second of the children A, B, C, D.
        std::function<void(CHierarchy&, const Nodes&)> edit;
        Names expected;
    };
    const SCase cases[] = {
        {"B removes itself", [](CHierarchy& map, const Nodes& n) { map.RemoveObject(n[1]); },
         {"A:Update", "B:Update", "C:Update", "D:Update"}},
        {"B removes the earlier A", [](CHierarchy& map, const Nodes& n) { map.RemoveObject(n[0]); },
         {"A:Update", "B:Update", "C:Update", "D:Update"}},
        {"B removes the later C", [](CHierarchy& map, const Nodes& n) { map.RemoveObject(n[2]); },
         {"A:Update", "B:Update", "D:Update"}},
        {"B removes A and itself",
         [](CHierarchy& map, const Nodes& n) {
             map.RemoveObject(n[0]);
             map.RemoveObject(n[1]);
         },
         {"A:Update", "B:Update", "C:Update", "D:Update"}},
        {"B moves to the front", [](CHierarchy&, const Nodes& n) { n[1]->MoveUpInParent(); },
         {"A:Update", "B:Update", "C:Update", "D:Update"}},
        {"B moves behind C", [](CHierarchy&, const Nodes& n) { n[1]->MoveDownInParent(); },
         {"A:Update", "B:Update", "C:Update", "D:Update"}},
        {"B moves D to the front",
         [](CHierarchy&, const Nodes& n) {
             for (int i = 0; i < 3; ++i)
                 n[3]->MoveUpInParent();
         },
         {"A:Update", "B:Update", "D:Update", "C:Update"}},
    };
    for (const SCase& c : cases) {
        auto map = NewMap("Walk");
        Nodes nodes;
        for (const char* name : {"A", "B", "C", "D"})
            nodes.push_back(Make<CTestNode>(map, name));
        bool edited = false;
        nodes[1]->m_OnUpdate = [&](CTestNode&) {
            if (!std::exchange(edited, true))
                c.edit(*map, nodes);
        };
        EventLog().clear();
        map->Update(0.1f);
        EXPECT_EQ(EventLog(), c.expected) << c.what;
    }
}

TEST_F(HierarchyObjectTest, CollectObjectsIsPreOrderByKind)
{
    auto knob = Make<CTestNode>(m_Map, "Knob", m_Door);
    Make<CTestVisible>(m_Map, "Lamp", m_Door);

    EXPECT_EQ(m_Door->CollectObjects(nullptr), nullptr);
    auto nodes = m_Map->GetRoot()->CollectObjects(CTestNode::GetStaticTypeInfo());
    ASSERT_EQ(nodes->GetCount(), 3);
    EXPECT_EQ(nodes->GetAt(0), m_Door);
    EXPECT_EQ(nodes->GetAt(1), knob);
    EXPECT_EQ(nodes->GetAt(2), m_Window);
    EXPECT_EQ(m_Door->CollectObjects(CHierarchyObject::GetStaticTypeInfo())->GetCount(), 3);
}

TEST_F(HierarchyObjectTest, NamedListsTakeTheGroupChildrenThenPrefixedSiblings)
{
    auto container = m_Door;
    auto group = Make<CTestNode>(m_Map, "Actions", container);
    auto inGroup = Make<CTestAction>(m_Map, "InGroup", group);
    auto first = Make<CTestAction>(m_Map, "Actions_1", container);
    Make<CTestAction>(m_Map, "Actions2", container);
    Make<CTestAction>(m_Map, "Actionsx", container);
    auto field = CTestNode::GetStaticTypeInfo()->FindField("Actions");

    auto list = FindObjectsByNamePrefix(container, field);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetAt(0), inGroup);
    EXPECT_EQ(list->GetAt(1), first);
    EXPECT_EQ(FindObjectsByNamePrefixOfType(container, field, nullptr)->GetCount(), 2);
    EXPECT_EQ(FindObjectsByNamePrefixOfType(container, field, CTestCondition::GetStaticTypeInfo())->GetCount(), 0);
    EXPECT_EQ(FindObjectsByNamePrefix(nullptr, field)->GetCount(), 0);
}

TEST_F(HierarchyObjectTest, ActionListsFireEveryActionAndReportAnySuccess)
{
    auto group = Make<CTestNode>(m_Map, "Actions", m_Door);
    auto a = Make<CTestAction>(m_Map, "A", group);
    auto b = Make<CTestAction>(m_Map, "Actions_B", m_Door);
    Make<CTestNode>(m_Map, "Actions_Plain", m_Door);
    a->m_Result = true;

    EXPECT_TRUE(m_Door->FireActionList("Actions"));
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"A:Fire", "Actions_B:Fire"}));
    a->m_Result = false;
    EXPECT_FALSE(m_Door->FireActionList("Actions"));
    EventLog().clear();
    EXPECT_FALSE(m_Door->FireActionList("NoSuchField"));
    EXPECT_TRUE(EventLog().empty());
}

TEST_F(HierarchyObjectTest, ConditionListsForAllAndAny)
{
    struct SCase
    {
        std::vector<bool> results;
        bool withPlainMember;
        bool all;
        bool any;
    };
    const SCase cases[] = {
        {{}, false, true, true},           // empty list
        {{}, true, true, false},           // members but no condition
        {{false}, false, false, false},    // the only condition fails
        {{true, false}, false, false, true},
        {{true, true}, false, true, true},
    };
    for (const SCase& c : cases) {
        auto owner = Make<CTestNode>(m_Map, "Owner");
        for (size_t i = 0; i < c.results.size(); ++i)
            Make<CTestCondition>(m_Map, "Conditions_" + std::to_string(i), owner)->m_Result = c.results[i];
        if (c.withPlainMember)
            Make<CTestNode>(m_Map, "Conditions_Plain", owner);
        EXPECT_EQ(owner->CheckConditionList("Conditions", true), c.all);
        EXPECT_EQ(owner->CheckConditionList("Conditions", false), c.any);
        m_Map->RemoveObject(owner);
    }
}

TEST_F(HierarchyObjectTest, GameEventsCarryTheirTimeOnlyWhenNotNegative)
{
    auto project = Make<CTestProject>(m_Map, "Project");
    m_Map->SetProject(project);

    m_Door->PostProjectMessage(GAME_EVENT_FINISH, GAME_EVENT_OBJECT_MINIGAME, m_Window, 0.0f);
    m_Door->PostProjectMessage(GAME_EVENT_ENTER, GAME_EVENT_OBJECT_LEVEL, m_Window, 12.5f);
    m_Door->PostProjectMessageNoSubject(GAME_EVENT_COLLECT, GAME_EVENT_OBJECT_ACHIEVEMENT, -1.0f);
    ASSERT_EQ(project->m_Messages.size(), 3u);
    const SGameEvent& first = project->m_Messages[0];
    EXPECT_EQ(first.Action, GAME_EVENT_FINISH);
    EXPECT_EQ(first.ObjectKind, GAME_EVENT_OBJECT_MINIGAME);
    EXPECT_EQ(first.Subject, m_Window);
    EXPECT_EQ(first.Outcome, GAME_EVENT_OUTCOME_NONE);
    EXPECT_TRUE(first.TimeGiven) << "a time of 0 is a time";
    EXPECT_EQ(first.Time, 0.0f);
    EXPECT_TRUE(project->m_Messages[1].TimeGiven);
    EXPECT_EQ(project->m_Messages[1].Time, 12.5f);
    EXPECT_FALSE(project->m_Messages[2].TimeGiven) << "left for the achievements to stamp";
    EXPECT_FALSE(project->m_Messages[2].Subject);
    EXPECT_EQ(project->m_Messages[2].Action, GAME_EVENT_COLLECT);
    EXPECT_EQ(project->m_Messages[2].ObjectKind, GAME_EVENT_OBJECT_ACHIEVEMENT);

    // An object in no project's map posts nothing.
    m_Map->SetProject(nullptr);
    m_Door->PostProjectMessageNoSubject(GAME_EVENT_FINISH, GAME_EVENT_OBJECT_MINIGAME, 1.0f);
    m_Door->PostProjectMessage(GAME_EVENT_FINISH, GAME_EVENT_OBJECT_MINIGAME, m_Window, 1.0f);
    EXPECT_EQ(project->m_Messages.size(), 3u);
}

TEST_F(HierarchyObjectTest, TheOutcomeTravelsBesideActionAndKindAndThePlainFormSendsNone)
{
    auto project = Make<CTestProject>(m_Map, "Project");
    m_Map->SetProject(project);

    m_Door->PostProjectMessageEx(GAME_EVENT_FINISH, GAME_EVENT_OUTCOME_SKIP, GAME_EVENT_OBJECT_MINIGAME, m_Window,
                                 -1.0f);
    m_Door->PostProjectMessage(GAME_EVENT_LEAVE, GAME_EVENT_OBJECT_MINIGAME, m_Window, -1.0f);
    ASSERT_EQ(project->m_Messages.size(), 2u);
    EXPECT_EQ(project->m_Messages[0].Action, GAME_EVENT_FINISH);
    EXPECT_EQ(project->m_Messages[0].Outcome, GAME_EVENT_OUTCOME_SKIP);
    EXPECT_EQ(project->m_Messages[0].ObjectKind, GAME_EVENT_OBJECT_MINIGAME);
    EXPECT_EQ(project->m_Messages[0].Subject, m_Window);
    EXPECT_FALSE(project->m_Messages[0].TimeGiven);
    EXPECT_EQ(project->m_Messages[1].Outcome, GAME_EVENT_OUTCOME_NONE);
    m_Map->SetProject(nullptr);
}

class CRecordingSounds : public IMechanicsSoundsHook
{
public:
    void EnsureSound(const std::string& name) override { m_Log.push_back("Ensure " + name); }
    bool PlaySound(const std::string& name) override
    {
        m_Log.push_back("Play " + name);
        return name == "Close_up";
    }
    std::vector<std::string> m_Log;
};

TEST_F(HierarchyObjectTest, MechanicsSoundsGoThroughTheProjectsObject)
{
    EXPECT_FALSE(m_Door->PlayMechanicsSound("Close_up"));

    auto sounds = std::make_shared<CRecordingSounds>();
    SetMechanicsSounds(sounds);
    auto project = Make<CTestProject>(m_Map, "Project");
    m_Map->SetProject(project);

    m_Door->RequestMechanicsSound("Item_Wrong_Use");
    EXPECT_TRUE(m_Door->PlayMechanicsSound("Close_up"));
    EXPECT_FALSE(m_Door->PlayMechanicsSound("Item_Finding"));
    project->m_Paused = true;
    EXPECT_TRUE(m_Door->PlayMechanicsSound("Item_Finding"));
    EXPECT_EQ(sounds->m_Log,
              (std::vector<std::string>{"Ensure Item_Wrong_Use", "Play Close_up", "Play Item_Finding"}));
    SetMechanicsSounds({});
}

TEST_F(HierarchyObjectTest, FontNameAndTextsComeFromTheirFields)
{
    m_Door->m_FontName = "serif";
    m_Door->m_Caption = "HelpText";
    std::vector<std::string> fonts;
    FontTextList texts;
    // The text forms of fields come with the property layer; until then the
    // lists only gain their entries.
    EXPECT_TRUE(m_Door->CollectFontName(fonts));
    EXPECT_EQ(fonts.size(), 1u);
    m_Door->CollectFontTexts(texts);
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_FALSE(Make<CTestVisible>(m_Map, "Lamp")->CollectFontName(fonts));
    EXPECT_FALSE(m_Door->HasPropertyState());
}

TEST_F(HierarchyObjectTest, TheTextKeyQueryNamesTheObjectsFontWhateverTheField)
{
    m_Door->m_FontName = "serif";
    std::vector<std::string> keys;
    EXPECT_TRUE(m_Door->CollectTextKeys("Caption", 1, keys));
    EXPECT_TRUE(m_Door->CollectTextKeys("Anything", 0, keys));
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_FALSE(Make<CTestVisible>(m_Map, "Lamp")->CollectTextKeys("Caption", 1, keys));
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(HierarchyObjectTest, SmallSharedHelpers)
{
    EXPECT_EQ(GetEditionSuffix(0), "_SE");
    EXPECT_EQ(GetEditionSuffix(1), "_CE");
    EXPECT_EQ(GetEditionSuffix(2), "_Extras");
    EXPECT_EQ(GetEditionSuffix(3), "");
    EXPECT_EQ(GetEditionSuffix(-1), "");
    EXPECT_EQ(Sign(-2.0f), -1.0f);
    EXPECT_EQ(Sign(0.0f), 0.0f);
    EXPECT_EQ(Sign(0.5f), 1.0f);
    EXPECT_EQ(MultiplyColor({0.5f, 1, 1, 0.5f}, {1, 0.5f, 1, 0.5f}), color(0.5f, 0.5f, 1, 0.25f));
    std::string text;
    EXPECT_TRUE(Vec2TextAdapter(text, {1.5f, -2}));
    EXPECT_EQ(text, "1.5:-2");
    EXPECT_TRUE(Vec4TextAdapter(text, {1, 0.5f, 0, 1}));
    EXPECT_EQ(text, "1:0.5:0:1");
    EXPECT_FALSE(IsDetached(*m_Door));
    EXPECT_TRUE(IsDetached(CTestNode()));
    EXPECT_EQ(PlaySoundByName(""), nullptr);
    EXPECT_EQ(PlaySoundByName("click"), nullptr) << "no sound manager";
}

TEST_F(HierarchyObjectTest, DestroyBreaksTheLinksAndFreesTheSubtree)
{
    const uint32_t liveBefore = CTestNode::GetStaticTypeInfo()->GetLiveCount();
    {
        auto box = Make<CTestNode>(m_Map, "Box");
        auto lid = Make<CTestNode>(m_Map, "Lid", box);
        Make<CTestNode>(m_Map, "Hinge", lid);
        EXPECT_TRUE(lid->IsFlag0Set());
        m_Map->RemoveObject(box);
        EXPECT_FALSE(lid->IsFlag0Set());
        EXPECT_EQ(lid->GetHierarchy(), nullptr);
        EXPECT_EQ(lid->GetParent(), nullptr);
        EXPECT_EQ(lid->GetChildCount(), 0);
    }
    EXPECT_EQ(CTestNode::GetStaticTypeInfo()->GetLiveCount(), liveBefore);
}

} // namespace
} // namespace Kelvo::Test
