// Gathering from the project's maps: which nodes are scanned in which order,
// what is read from each object, and the messages and progress of the scan.
#include "core/reflection/ClassField.h"
#include "tests/resources/info/ResourceInformationTestSupport.h"

namespace Kelvo::Test {
namespace {

class ResourceGatheringTest : public ResourceInformationTest
{
protected:
    void SetUp() override
    {
        ResourceInformationTest::SetUp();
        m_Manager->AddListener(&m_Listener);
    }

    // A map node whose scene holds one resource user naming the texture.
    std::shared_ptr<CHierarchyObject> Scene(const std::string& className, const std::string& name,
                                            const std::string& texture,
                                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        WriteTextureScene(name + ".meskmap", {texture});
        return MapNode(className, name, name + ".meskmap", parent);
    }

    std::vector<std::string> UsersOf(const std::string& key)
    {
        const std::shared_ptr<CResourceInfo> record = m_Manager->FindResourceInfo(key);
        return record ? record->GetUsers() : std::vector<std::string>{"(no record)"};
    }

    CRecordingListener m_Listener;
};

TEST_F(ResourceGatheringTest, NodesOutsideContentsComeFirstThenTheProjectsMapThenContentTypesZeroToTwo)
{
    Scene("CProject_Location", "cave", "shared.png", Content("Chapter", 1));
    Scene("CProject_Location", "lab", "shared.png", Content("Bonus", 0));
    Scene("CProject_HUD", "panel", "shared.png", Content("Extras", 2));
    Scene("CProject_Location", "vault", "shared.png", Content("Hidden", 3));
    Scene("CProject_Location", "attic", "shared.png", Content("Odd", 7));
    Scene("CProject_Location", "hall", "shared.png");
    Scene("CProject_CutScene", "intro", "shared.png");
    auto own = std::dynamic_pointer_cast<CResourceUser>(
        m_ProjectMap->CreateObject("own", CResourceUser::GetStaticTypeInfo(), m_Project));
    ASSERT_TRUE(own);
    own->m_Texture = "shared.png";

    m_Manager->GatherFromHierarchies(m_Project);
    EXPECT_EQ(UsersOf("shared.png"),
              (std::vector<std::string>{"hall.u0", "intro.u0", "Game.own", "lab.u0", "cave.u0", "panel.u0"}));
    EXPECT_EQ(m_Listener.m_Messages,
              (std::vector<std::string>{"Gathering data from hierarchies... [0/2]",
                                        "Gathering data from hierarchies... [1/2]",
                                        "Gathering data from hierarchies... [0/1]",
                                        "Gathering data from hierarchies... [0/1]",
                                        "Gathering data from hierarchies... [0/1]"}));
    // Each use from a node brings that node's content type.
    EXPECT_EQ(m_Manager->FindResourceInfo("shared.png")->GetContentTypes(), (std::vector<int32_t>{4, 0, 1, 2}));
}

TEST_F(ResourceGatheringTest, APassOfThreeCountsItsItemsAndTheLastReportIsExactlyOne)
{
    Scene("CProject_Location", "a", "a.png");
    Scene("CProject_Location", "b", "b.png");
    Scene("CProject_Location", "c", "c.png");
    // Counted in the total, but no item.
    MapNode("CProject_Location", "d", "");
    m_Manager->GatherFromHierarchies(m_Project);
    EXPECT_EQ(m_Listener.m_Messages, (std::vector<std::string>{"Gathering data from hierarchies... [0/3]",
                                                               "Gathering data from hierarchies... [1/3]",
                                                               "Gathering data from hierarchies... [2/3]"}));
    // Four locations, each also a map node: eight in all.
    EXPECT_EQ(m_Listener.m_Progress, (std::vector<float>{0.125f, 0.25f, 0.375f, 1.0f}));
    EXPECT_EQ(RecordStates(), (KeyStates{{"a.png", "missing"}, {"b.png", "missing"}, {"c.png", "missing"}}));
}

TEST_F(ResourceGatheringTest, ALocationFoundTwiceIsScannedOnce)
{
    std::shared_ptr<CHierarchyObject> panel = Scene("CProject_HUD", "panel", "panel.png");
    Scene("CProject_Location", "hall", "hall.png", panel);
    Scene("CProject_Zoom", "closeup", "closeup.png", panel);
    m_Manager->GatherFromHierarchies(m_Project);
    EXPECT_EQ(UsersOf("hall.png"), std::vector<std::string>{"hall.u0"});
    EXPECT_EQ(UsersOf("closeup.png"), std::vector<std::string>{"closeup.u0"});
    EXPECT_EQ(UsersOf("panel.png"), std::vector<std::string>{"panel.u0"});
    ASSERT_EQ(m_Listener.m_Messages.size(), 3u);
    EXPECT_EQ(m_Listener.m_Messages.back(), "Gathering data from hierarchies... [2/3]");
}

TEST_F(ResourceGatheringTest, ANodeMarkedNoResGroupIsCountedButNotScanned)
{
    std::shared_ptr<CHierarchyObject> skipped = Scene("CProject_Location", "skipped", "skipped.png");
    Property(*skipped, "No Res Group")->SetBool(true);
    Scene("CProject_Location", "kept", "kept.png");
    m_Manager->GatherFromHierarchies(m_Project);
    EXPECT_EQ(RecordStates(), (KeyStates{{"kept.png", "missing"}}));
    EXPECT_EQ(m_Listener.m_Messages.size(), 2u);
}

TEST_F(ResourceGatheringTest, AnUnreadableSceneIsCountedAndTheScanGoesOn)
{
    const std::string garbage = "<HIERARCHY><OBJECT NAME=";
    m_Disk->File("broken.meskmap").assign(garbage.begin(), garbage.end());
    MapNode("CProject_Location", "broken", "broken.meskmap");
    MapNode("CProject_Location", "nowhere", "nowhere.meskmap");
    Scene("CProject_Location", "fine", "fine.png");
    m_Manager->GatherFromHierarchies(m_Project);
    EXPECT_EQ(RecordStates(), (KeyStates{{"fine.png", "missing"}}));
    EXPECT_EQ(m_Listener.m_Messages.size(), 3u);
    EXPECT_EQ(m_Listener.m_Progress.back(), 1.0f);
}

TEST_F(ResourceGatheringTest, EveryElementOfAListOfFileNamesIsClassifiedWithItsObjectAndProperty)
{
    WriteScene("shelf.meskmap", [](IHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        auto user = std::dynamic_pointer_cast<CFontAndListUser>(
            map.CreateObject("shelf", CFontAndListUser::GetStaticTypeInfo(), root));
        ASSERT_TRUE(user);
        user->m_FontName = "Serif";
        user->m_Caption = "SHELF_CAPTION";
        user->m_Files = {"book.png", "page.ogg", "notes.txt", "book.png"};
    });
    MapNode("CProject_Location", "library", "shelf.meskmap");
    m_Manager->GatherFromHierarchies(m_Project);
    EXPECT_EQ(RecordStates(), (KeyStates{{"book.png", "missing"},
                                         {"page.ogg", "missing"},
                                         {"serif", "used"},
                                         {"SHELF_CAPTION", "missing"}}));
    EXPECT_EQ(UsersOf("book.png"), (std::vector<std::string>{"shelf.shelf", "shelf.shelf"}));
    EXPECT_EQ(UsersOf("SHELF_CAPTION"), std::vector<std::string>{"shelf.shelf"});
}

TEST_F(ResourceGatheringTest, OnlyTextFileFontAndKeyPropertiesAndTheirListsAreRead)
{
    const struct
    {
        uint32_t m_EditType;
        bool m_Read;
    } cases[] = {
        {EDIT_TYPE_INT, false},
        {EDIT_TYPE_FLOAT, false},
        {EDIT_TYPE_DOUBLE, false},
        {EDIT_TYPE_BOOL, false},
        {EDIT_TYPE_REFERENCE, false},
        {EDIT_TYPE_VEC2, false},
        {EDIT_TYPE_COLOR, false},
        {EDIT_TYPE_VECTOR | EDIT_TYPE_REFERENCE, false},
        {EDIT_TYPE_VECTOR | EDIT_TYPE_INT, false},
        {EDIT_TYPE_STRING, true},
        {EDIT_TYPE_FILE_NAME, true},
        {EDIT_TYPE_FONT_NAME, true},
        {EDIT_TYPE_STRING_14, true},
        {EDIT_TYPE_VECTOR | EDIT_TYPE_STRING, true},
        {EDIT_TYPE_VECTOR | EDIT_TYPE_FILE_NAME, true},
        {EDIT_TYPE_VECTOR | EDIT_TYPE_FONT_NAME, true},
        {EDIT_TYPE_VECTOR | EDIT_TYPE_STRING_14, true},
    };
    auto object = std::dynamic_pointer_cast<CScriptedObject>(
        m_SceneMap->CreateObject("scripted", CScriptedObject::GetStaticTypeInfo(), m_SceneRoot));
    ASSERT_TRUE(object);
    std::vector<std::shared_ptr<CScriptedProperty>> properties;
    for (const auto& c : cases) {
        const std::string code = std::to_string(c.m_EditType);
        properties.push_back(std::make_shared<CScriptedProperty>(
            c.m_EditType, "text" + code + ".png",
            std::vector<std::string>{"first" + code + ".png", "second" + code + ".png"}));
        object->m_Properties.push_back(properties.back());
    }
    m_Manager->ScanHierarchy(m_Project, nullptr, m_SceneMap);

    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const std::string code = std::to_string(c.m_EditType);
        const bool list = (c.m_EditType & EDIT_TYPE_VECTOR) != 0;
        EXPECT_EQ(properties[i]->m_Reads, c.m_Read ? (list ? 2 : 1) : 0) << code;
        EXPECT_EQ(bool(m_Manager->FindResourceInfo("text" + code + ".png")), c.m_Read && !list) << code;
        EXPECT_EQ(bool(m_Manager->FindResourceInfo("first" + code + ".png")), c.m_Read && list) << code;
        EXPECT_EQ(bool(m_Manager->FindResourceInfo("second" + code + ".png")), c.m_Read && list) << code;
    }
}

TEST_F(ResourceGatheringTest, ARefreshOverAProjectLeavesPresentUsedAbsentMissingAndUnnamedUnused)
{
    m_Disk->Add("present.png");
    m_Disk->Add("spare.png");
    WriteTextureScene("hall.meskmap", {"PRESENT.png", "absent.png"});
    MapNode("CProject_Location", "Hall", "hall.meskmap");
    m_Manager->Refresh(m_Project);
    EXPECT_EQ(RecordStates(), (KeyStates{{"absent.png", "missing"}, {"present.png", "used"}, {"spare.png", "unused"}}));
    EXPECT_EQ(m_Listener.m_Messages, std::vector<std::string>{"Gathering data from hierarchies... [0/1]"});
}

} // namespace
} // namespace Kelvo::Test
