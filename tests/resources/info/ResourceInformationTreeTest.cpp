// The resource information tree: where its file lies, the default tree, how a
// refresh brings it in step with the records, the listeners and the file
// system's automatic map refresh.
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "resources/info/ResourceInformationInstall.h"
#include "tests/resources/info/ResourceInformationTestSupport.h"

#include <algorithm>

namespace Kelvo::Test {
namespace {

// A loaded map's root bears the file's title.
TreeLines AsLoaded(TreeLines lines)
{
    for (std::string& line : lines)
        if (line.starts_with("resources"))
            line.replace(0, 9, "Game");
    return lines;
}

const TreeLines kDefaultResourceTree = {
    "resources: CProject_ResourcesRoot",
    "resources|textures: CProject_TextureResources",
    "resources|textures|missing: CProject_TextureResources",
    "resources|textures|used: CProject_TextureResources",
    "resources|textures|unused: CProject_TextureResources",
};

// One texture, "present.png", used.
const TreeLines kPresentUsedTree = {
    "resources: CProject_ResourcesRoot",
    "resources|textures: CProject_TextureResources",
    "resources|textures|used: CProject_TextureResources",
    "resources|textures|used|present.png: CProject_TextureResource",
};

TreeLines Joined(TreeLines first, const TreeLines& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

class ResourceTreeTest : public ResourceInformationTest
{
protected:
    // A location "Hall" whose scene names the textures.
    void HallNaming(const std::vector<std::string>& textures)
    {
        WriteTextureScene("hall.meskmap", textures);
        MapNode("CProject_Location", "Hall", "hall.meskmap");
    }

    // A tree file of the objects the filler makes below a "resources" root.
    void WriteTreeFile(const std::function<void(const std::shared_ptr<CHierarchyObject>& root)>& fill)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        std::shared_ptr<CHierarchyObject> root = map->CreateObjectEx("resources", "CProject_ResourcesRoot", nullptr);
        ASSERT_TRUE(root);
        fill(root);
        ASSERT_TRUE(map->SaveXmlFile(kTreeFile, CMemoryFileSystem::kDataFolder, root, true));
        map->Clear();
    }
};

TEST_F(ResourceTreeTest, TheEngineCoreMakesANewManagerOnEveryRequest)
{
    MeskFactories().m_CreateNewResourceInformationManager = nullptr;
    EXPECT_FALSE(m_Core.CreateNewResourceInformationManager());
    InstallResourceInformation();
    std::shared_ptr<CNewResourceInformationManager> first = m_Core.CreateNewResourceInformationManager();
    std::shared_ptr<CNewResourceInformationManager> second = m_Core.CreateNewResourceInformationManager();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->GetTree());
    EXPECT_TRUE(first->GetResourceInfos().empty());
}

TEST_F(ResourceTreeTest, TheTreeFileReplacesTheLastSevenCharactersOfTheStartupProject)
{
    const struct
    {
        const char* m_Project;
        const char* m_TreeFile;
    } cases[] = {
        {nullptr, nullptr},
        {"project", nullptr},
        {"Xproject", "Xresources"},
        {"Game.meskproject", "Game.meskresources"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Project ? c.m_Project : "(absent)");
        const std::map<std::string, std::vector<uint8_t>> before = m_Disk->m_Files;
        CNewResourceInformationManager manager;
        if (c.m_Project)
            SetConfig("STARTUP_PROJECT", c.m_Project);
        if (!c.m_TreeFile) {
            EXPECT_FALSE(manager.GetTree());
            manager.Save();
            EXPECT_EQ(m_Disk->m_Files, before);
            continue;
        }
        std::shared_ptr<IHierarchy> tree = manager.GetTree();
        ASSERT_TRUE(tree);
        EXPECT_EQ(DescribeTree(*tree), kDefaultResourceTree);
        EXPECT_TRUE(m_Disk->Has(c.m_TreeFile));
        EXPECT_EQ(m_Disk->m_Files.size(), before.size() + 1);
        m_Disk->m_Files = before;
    }
}

TEST_F(ResourceTreeTest, AFirstRebuildWritesTheDefaultTreeAtOnce)
{
    UseStartupProject();
    m_Manager->Rebuild();
    EXPECT_EQ(SavedTree(), AsLoaded(kDefaultResourceTree));
    // Asking again neither rebuilds nor writes.
    std::shared_ptr<IHierarchy> tree = m_Manager->GetTree();
    m_Disk->m_Files.clear();
    EXPECT_EQ(m_Manager->GetTree(), tree);
    EXPECT_TRUE(m_Disk->m_Files.empty());
}

TEST_F(ResourceTreeTest, AnExistingTreeFileIsLoadedAndLeftAsItIs)
{
    UseStartupProject();
    WriteTreeFile([](const std::shared_ptr<CHierarchyObject>& root) {
        auto sounds = root->CreateChild("CProject_Resources", "sounds");
        sounds->CreateChild("CProject_Resources", "used")->CreateChild("CProject_SoundResource", "door.ogg");
    });
    const std::vector<uint8_t> file = m_Disk->File(kTreeFile);
    std::shared_ptr<IHierarchy> tree = m_Manager->GetTree();
    ASSERT_TRUE(tree);
    EXPECT_EQ(DescribeTree(*tree), AsLoaded({
                                       "resources: CProject_ResourcesRoot",
                                       "resources|sounds: CProject_Resources",
                                       "resources|sounds|used: CProject_Resources",
                                       "resources|sounds|used|door.ogg: CProject_SoundResource",
                                   }));
    EXPECT_EQ(m_Disk->File(kTreeFile), file);
}

TEST_F(ResourceTreeTest, ARefreshSortsPresentAbsentAndUnnamedFilesUnderTheirStates)
{
    UseStartupProject();
    m_Disk->Add("present.png");
    m_Disk->Add("spare.png");
    HallNaming({"present.png", "absent.png"});
    m_Manager->Refresh(m_Project);
    EXPECT_EQ(RecordStates(), (KeyStates{{"absent.png", "missing"}, {"present.png", "used"}, {"spare.png", "unused"}}));
    m_Manager->Save();
    EXPECT_EQ(SavedTree(), AsLoaded({
                               "resources: CProject_ResourcesRoot",
                               "resources|textures: CProject_TextureResources",
                               "resources|textures|missing: CProject_TextureResources",
                               "resources|textures|missing|absent.png: CProject_TextureResource",
                               "resources|textures|used: CProject_TextureResources",
                               "resources|textures|used|present.png: CProject_TextureResource",
                               "resources|textures|unused: CProject_TextureResources",
                               "resources|textures|unused|spare.png: CProject_TextureResource",
                           }));
}

TEST_F(ResourceTreeTest, GroupsAreMadeForEveryKindAndAChildlessStateGoes)
{
    UseStartupProject();
    m_Disk->Add("present.png");
    m_Disk->Add("door.ogg");
    HallNaming({"present.png", "clip.ogv"});
    m_Manager->Refresh(m_Project);
    m_Manager->Save();
    const TreeLines otherKinds = {
        "resources|videos: CProject_Resources",
        "resources|videos|missing: CProject_Resources",
        "resources|videos|missing|clip.ogv: CProject_VideoResource",
        "resources|sounds: CProject_Resources",
        "resources|sounds|unused: CProject_Resources",
        "resources|sounds|unused|door.ogg: CProject_SoundResource",
    };
    EXPECT_EQ(SavedTree(), AsLoaded(Joined(kPresentUsedTree, otherKinds)));
}

TEST_F(ResourceTreeTest, ANodeUnderTheWrongStateMovesAtTheNextRefreshKeepingItsSettings)
{
    UseStartupProject();
    m_Disk->Add("later.png");
    m_Manager->Refresh(m_Project);
    std::shared_ptr<IHierarchy> tree = m_Manager->GetTree();
    ASSERT_TRUE(tree);
    std::shared_ptr<CHierarchyObject> unused = tree->GetRoot()->FindChild("textures")->FindChild("unused");
    ASSERT_TRUE(unused);
    std::shared_ptr<CHierarchyObject> node = unused->FindChild("later.png");
    ASSERT_TRUE(node);
    Property(*node, "Exclude from atlas")->SetBool(true);

    HallNaming({"later.png"});
    m_Manager->Refresh(m_Project);
    std::shared_ptr<CHierarchyObject> used = tree->GetRoot()->FindChild("textures")->FindChild("used");
    ASSERT_TRUE(used);
    EXPECT_EQ(used->FindChild("later.png"), node);
    EXPECT_EQ(node->GetParent(), used);
    EXPECT_TRUE(Property(*node, "Exclude from atlas")->GetBoolValue());
    EXPECT_EQ(m_Manager->FindResourceInfo("later.png")->GetState(), RESOURCE_STATE_USED);
}

TEST_F(ResourceTreeTest, KeysThatDifferOnlyInLetterCaseAreOneRecordAndOneNode)
{
    UseStartupProject();
    m_Disk->Add("Door.png");
    HallNaming({"DOOR.PNG", "door.png"});
    m_Manager->Refresh(m_Project);
    EXPECT_EQ(RecordStates(), (KeyStates{{"Door.png", "used"}}));
    EXPECT_EQ(m_Manager->FindResourceInfo("dOOR.pNG"), m_Manager->FindResourceInfo("Door.png"));
    m_Manager->Save();
    EXPECT_EQ(SavedTree(), AsLoaded({
                               "resources: CProject_ResourcesRoot",
                               "resources|textures: CProject_TextureResources",
                               "resources|textures|used: CProject_TextureResources",
                               "resources|textures|used|Door.png: CProject_TextureResource",
                           }));
    // A second refresh binds the node by its name and makes no other.
    m_Manager->Refresh(m_Project);
    m_Manager->Save();
    EXPECT_EQ(SavedTree().size(), 4u);
    EXPECT_TRUE(m_Manager->FindResourceInfo("door.png")->GetNode());
}

TEST_F(ResourceTreeTest, ANodeNamedWithCapitalsBeyondAsciiKeepsItsSettingsThroughRefreshes)
{
    UseStartupProject();
    m_Disk->Add("\xC3\x84rger.png"); // "Ärger.png"
    m_Manager->Refresh(m_Project);
    std::shared_ptr<IHierarchy> tree = m_Manager->GetTree();
    ASSERT_TRUE(tree);
    std::shared_ptr<CHierarchyObject> unused = tree->GetRoot()->FindChild("textures")->FindChild("unused");
    ASSERT_TRUE(unused);
    std::shared_ptr<CHierarchyObject> node = unused->FindChild("\xC3\x84rger.png");
    ASSERT_TRUE(node);
    Property(*node, "Exclude from atlas")->SetBool(true);

    m_Manager->Refresh(m_Project);
    EXPECT_EQ(unused->FindChild("\xC3\x84rger.png"), node);
    EXPECT_TRUE(Property(*node, "Exclude from atlas")->GetBoolValue());
    const std::shared_ptr<CResourceInfo> record = m_Manager->FindResourceInfo("\xC3\x84rger.png");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->GetNode(), node);
}

TEST_F(ResourceTreeTest, AKeyNamedLikeAGroupOrStateLeavesTheTreesShapeAlone)
{
    UseStartupProject();
    m_Disk->Add("present.png");
    HallNaming({"present.png"});
    WriteScene("sign.meskmap", [this](IHierarchy& map, const std::shared_ptr<CHierarchyObject>& root) {
        for (const char* key : {"USED", "Textures"}) {
            auto user = map.CreateObject(key, CResourceUser::GetStaticTypeInfo(), root);
            ASSERT_TRUE(user);
            Property(*user, "Text")->SetString(key);
        }
    });
    MapNode("CProject_Location", "Sign", "sign.meskmap");
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        m_Manager->Refresh(m_Project);
        m_Manager->Save();
        const TreeLines texts = {
            "resources|texts: CProject_Resources",
            "resources|texts|missing: CProject_Resources",
            "resources|texts|missing|Textures: CProject_Resource",
            "resources|texts|missing|USED: CProject_Resource",
        };
        EXPECT_EQ(SavedTree(), AsLoaded(Joined(kPresentUsedTree, texts)));
    }
}

TEST_F(ResourceTreeTest, GroupStateAndResourceNodesOfAnotherClassAreConverted)
{
    UseStartupProject();
    WriteTreeFile([](const std::shared_ptr<CHierarchyObject>& root) {
        auto textures = root->CreateChild("CProject_Resources", "textures");
        auto used = textures->CreateChild("CProject_Resources", "used");
        used->CreateChild("CProject_Resource", "present.png");
    });
    m_Disk->Add("present.png");
    HallNaming({"present.png"});
    m_Manager->Refresh(m_Project);
    const std::shared_ptr<CHierarchyObject> node = m_Manager->FindResourceInfo("present.png")->GetNode();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetClassName(), "CProject_TextureResource");
    m_Manager->Save();
    EXPECT_EQ(SavedTree(), AsLoaded(kPresentUsedTree));
}

TEST_F(ResourceTreeTest, WithoutAStartupProjectARefreshFillsTheRecordsAndWritesNoTree)
{
    m_Disk->Add("present.png");
    HallNaming({"present.png"});
    m_Manager->Refresh(m_Project);
    EXPECT_EQ(RecordStates(), (KeyStates{{"present.png", "used"}}));
    EXPECT_FALSE(m_Manager->GetTree());
    EXPECT_FALSE(m_Manager->FindResourceInfo("present.png")->GetNode());
}

TEST_F(ResourceTreeTest, AnUnreadableTreeFileLeavesTheMapEmptyAndTheRefreshGoesOn)
{
    UseStartupProject();
    const std::string garbage = "<HIERARCHY><OBJECT";
    m_Disk->File(kTreeFile).assign(garbage.begin(), garbage.end());
    m_Disk->Add("present.png");
    HallNaming({"present.png"});
    std::shared_ptr<IHierarchy> tree = m_Manager->GetTree();
    ASSERT_TRUE(tree);
    EXPECT_FALSE(tree->HasRoot());

    m_Manager->Refresh(m_Project);
    EXPECT_EQ(RecordStates(), (KeyStates{{"present.png", "used"}}));
    const TreeLines lines = DescribeTree(*tree);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines.back().ends_with("|textures|used|present.png: CProject_TextureResource")) << lines.back();
    // Loading wrote nothing over the file.
    EXPECT_EQ(std::string(m_Disk->File(kTreeFile).begin(), m_Disk->File(kTreeFile).end()), garbage);
}

TEST_F(ResourceTreeTest, ListenersHearTheRefreshFromStartToTheFinalProgress)
{
    CRecordingListener first;
    CRecordingListener second;
    m_Manager->AddListener(&first);
    m_Manager->AddListener(&second);
    m_Manager->AddListener(&first);
    m_Manager->Refresh(m_Project);
    for (const CRecordingListener* listener : {&first, &second}) {
        EXPECT_EQ(listener->m_Calls, (TreeLines{"started", "progress", "progress", "finished", "progress"}));
        EXPECT_EQ(listener->m_Progress, (std::vector<float>{0.0f, 1.0f, 1.0f}));
    }
}

TEST_F(ResourceTreeTest, RemovingAListenerKeepsTheOthersAndClearingLeavesNone)
{
    CRecordingListener a, b, c, stranger;
    for (CRecordingListener* listener : {&a, &b, &c})
        m_Manager->AddListener(listener);
    m_Manager->RemoveListener(&stranger);
    m_Manager->RemoveListener(&b);
    m_Manager->Refresh(m_Project);
    EXPECT_FALSE(a.m_Calls.empty());
    EXPECT_TRUE(b.m_Calls.empty());
    EXPECT_EQ(c.m_Calls, a.m_Calls);
    EXPECT_TRUE(stranger.m_Calls.empty());

    m_Manager->ClearListeners();
    a.m_Calls.clear();
    m_Manager->Refresh(m_Project);
    EXPECT_TRUE(a.m_Calls.empty());
}

TEST_F(ResourceTreeTest, OnlyTheText1SwitchesTheAutomaticMapRefreshOnAgain)
{
    const struct
    {
        const char* m_Value;
        bool m_OnAfter;
    } cases[] = {
        {"1", true}, {"01", false}, {"true", false}, {"", false}, {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Value ? c.m_Value : "(absent)");
        m_Config = std::make_shared<CConfig>("/nonexistent/kelvo-resource-information-test");
        MeskServices().m_Config = m_Config;
        if (c.m_Value)
            SetConfig("FileSystem.AutoRefreshMap", c.m_Value);
        m_Disk->m_AutoRefresh.clear();
        m_Disk->m_Rebuilds = 0;
        CNewResourceInformationManager manager;
        manager.Refresh(m_Project);
        EXPECT_EQ(m_Disk->m_AutoRefresh, (std::vector<bool>{false, c.m_OnAfter}));
        EXPECT_EQ(m_Disk->m_Rebuilds, 1);
    }
}

} // namespace
} // namespace Kelvo::Test
