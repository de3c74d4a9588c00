// The texture resources tree kept in step with the texture sets: entries
// move between the state groups with their settings, vanish with their
// files, and hand their atlas settings to the records.
#include "core/engine/Config.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObjectCollection.h"
#include "tests/support/MapForms.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "tests/resources/info/TextureInformationTestSupport.h"
#include "tests/support/StandInClass.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Kelvo::Test {

// "CProject_Group".
class CGroupStandIn : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CGroupStandIn, CHierarchyObject)
};

KELVO_STAND_IN_RECORD(CGroupStandIn, "CProject_Group")

bool CGroupStandIn::DeclareClass(CClassDeclaration<CGroupStandIn>&)
{
    return true;
}

namespace {

using Texts = std::vector<std::string>;
using ObjectPtr = std::shared_ptr<CHierarchyObject>;

class TextureResourceTreeTest : public TextureInformationTest
{
protected:
    void SetUp() override
    {
        TextureInformationTest::SetUp();
        if (!FindClassByName("CProject_Group"))
            CGroupStandIn::GetStaticTypeInfo();
        CollectTypes();
        m_Root = m_Tree->CreateObjectEx("resources", "CProject_ResourcesRoot", nullptr);
        ASSERT_TRUE(m_Root);
    }

    void TearDown() override
    {
        m_Tree->Clear();
        TextureInformationTest::TearDown();
    }

    // "textures" with the three state groups.
    ObjectPtr MakeGroups()
    {
        ObjectPtr textures = m_Tree->CreateObjectEx("textures", "CProject_TextureResources", m_Root);
        for (const char* group : {"missing", "used", "unused"})
            m_Tree->CreateObjectEx(group, "CProject_TextureResources", textures);
        return textures;
    }

    // An entry at the end of a path below the root, "|" between levels; the
    // groups on the way that are absent are made as sub-groups.
    ObjectPtr AddEntry(const std::string& path, int32_t category = 0, int32_t downscale = 0)
    {
        ObjectPtr node = m_Root;
        std::string rest = path;
        for (size_t slash = rest.find('|'); slash != std::string::npos; slash = rest.find('|')) {
            const std::string name = rest.substr(0, slash);
            ObjectPtr next = node->FindChild(name);
            if (!next)
                next = m_Tree->CreateObjectEx(name, "CProject_Group", node);
            node = next;
            rest = rest.substr(slash + 1);
        }
        ObjectPtr entry = m_Tree->CreateObjectEx(rest, "CProject_TextureResource", node);
        EXPECT_TRUE(entry) << path;
        if (entry) {
            entry->FindProperty("Atlas category", "")->SetInt(category);
            entry->FindProperty("Atlas downscale factor", "")->SetInt(downscale);
        }
        return entry;
    }

    // Child names of the node at the path, "|" between levels.
    Texts Children(const std::string& path)
    {
        ObjectPtr node = m_Root;
        std::string rest = path + "|";
        for (size_t bar = rest.find('|'); node && bar != std::string::npos; bar = rest.find('|')) {
            node = node->FindChild(rest.substr(0, bar));
            rest = rest.substr(bar + 1);
        }
        Texts names;
        for (int i = 0; node && i < node->GetChildCount(); ++i)
            names.push_back(node->GetChild(i)->GetName());
        return names;
    }

    static int32_t Int(const ObjectPtr& object, const char* field)
    {
        int32_t value = -1;
        object->FindProperty(field, "")->GetInt(value);
        return value;
    }

    static bool Bool(const ObjectPtr& object, const char* field)
    {
        bool value = true;
        object->FindProperty(field, "")->GetBool(value);
        return value;
    }

    std::shared_ptr<CHierarchy> m_Tree = CHierarchy::Create(true);
    ObjectPtr m_Root;
};

TEST_F(TextureResourceTreeTest, AFreshTreeHoldsEverySetInItsGroupWithCleanSettings)
{
    Scan({"images/b.png", "images/a.png", "images/gone.png"}, {"images/a.png", "images/b.png", "images/spare.png"});

    m_Listener.m_Messages.clear();
    m_Manager->SynchronizeTextureResources(m_Root);

    EXPECT_EQ(Children("textures"), (Texts{"missing", "used", "unused"}));
    EXPECT_EQ(Children("textures|used"), (Texts{"images/a.png", "images/b.png"}));
    EXPECT_EQ(Children("textures|missing"), (Texts{"images/gone.png"}));
    EXPECT_EQ(Children("textures|unused"), (Texts{"images/spare.png"}));
    for (const char* group : {"used", "missing", "unused"}) {
        ObjectPtr state = m_Root->FindChild("textures")->FindChild(group);
        for (int i = 0; i < state->GetChildCount(); ++i) {
            ObjectPtr entry = state->GetChild(i);
            EXPECT_EQ(Int(entry, "Atlas category"), 0) << entry->GetName();
            EXPECT_FALSE(Bool(entry, "Force common group")) << entry->GetName();
            EXPECT_FALSE(Bool(entry, "Exclude from atlas")) << entry->GetName();
        }
    }
    EXPECT_EQ(m_Listener.m_Messages, (Texts{"Synchronizing texture resource hierarchies..."}));
}

TEST_F(TextureResourceTreeTest, AnEntryWhoseTextureWentMissingMovesWithItsSettingsAndSubGroup)
{
    Scan({"images/a.png", "images/b.png"}, {"images/a.png"});
    MakeGroups();
    ObjectPtr moving = AddEntry("textures|used|Location01|images/b.png", 2, 4);
    AddEntry("textures|used|images/a.png");

    m_Manager->SynchronizeTextureResources(m_Root);

    EXPECT_EQ(Children("textures|used"), (Texts{"Location01", "images/a.png"}));
    EXPECT_TRUE(Children("textures|used|Location01").empty());
    EXPECT_EQ(Children("textures|missing"), (Texts{"Location01"}));
    EXPECT_EQ(Children("textures|missing|Location01"), (Texts{"images/b.png"}));
    ObjectPtr group = m_Root->FindChild("textures")->FindChild("missing")->FindChild("Location01");
    EXPECT_TRUE(group->IsKindOfType(FindClassByName("CProject_Group")));
    EXPECT_EQ(moving->GetParent(), group);
    EXPECT_EQ(Int(moving, "Atlas category"), 2);
    EXPECT_EQ(Int(moving, "Atlas downscale factor"), 4);
    EXPECT_EQ(m_Manager->FindTexture("images/b.png")->m_AtlasCategory, 3);
}

TEST_F(TextureResourceTreeTest, DeeperSubGroupsKeepTheirOrderWhenMoved)
{
    Scan({"images/b.png"}, {});
    MakeGroups();
    ObjectPtr moving = AddEntry("textures|used|A|B|images/b.png");

    m_Manager->SynchronizeTextureResources(m_Root);

    EXPECT_EQ(Children("textures|missing|A"), (Texts{"B"}));
    EXPECT_EQ(Children("textures|missing|A|B"), (Texts{"images/b.png"}));
    EXPECT_EQ(moving->GetParent()->GetName(), "B");
}

TEST_F(TextureResourceTreeTest, EntriesOfFilesNoSetHoldsAreRemoved)
{
    Scan({"images/a.png"}, {"images/a.png"});
    MakeGroups();
    AddEntry("textures|used|images/a.png");
    AddEntry("textures|used|images/vanished.png");
    AddEntry("textures|missing|Location01|images/old.png");

    m_Manager->SynchronizeTextureResources(m_Root);

    EXPECT_EQ(Children("textures|used"), (Texts{"images/a.png"}));
    EXPECT_EQ(Children("textures|missing"), (Texts{"Location01"}));
    EXPECT_TRUE(Children("textures|missing|Location01").empty());
}

TEST_F(TextureResourceTreeTest, AClashRenamesTheChildAlreadyThere)
{
    struct SCase
    {
        Texts m_Taken;
        Texts m_Missing;
    };
    const SCase cases[] = {
        {{}, {"images/b.png", "images/b.png_1"}},
        {{"images/b.png_1"}, {"images/b.png", "images/b.png_1", "images/b.png_2"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Taken.size());
        m_Tree->Clear();
        m_Tree = CHierarchy::Create(true);
        m_Root = m_Tree->CreateObjectEx("resources", "CProject_ResourcesRoot", nullptr);
        m_Manager->Clear();
        Scan({"images/b.png"}, {});
        MakeGroups();
        ObjectPtr there = m_Tree->CreateObjectEx("images/b.png", "CProject_Group",
                                                 m_Root->FindChild("textures")->FindChild("missing"));
        for (const std::string& name : c.m_Taken)
            m_Tree->CreateObjectEx(name, "CProject_Group", m_Root->FindChild("textures")->FindChild("missing"));
        ObjectPtr moving = AddEntry("textures|used|images/b.png");

        m_Manager->SynchronizeTextureResources(m_Root);

        Texts names = Children("textures|missing");
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.m_Missing);
        EXPECT_EQ(moving->GetName(), "images/b.png");
        EXPECT_EQ(there->GetName(), c.m_Missing.back());
        EXPECT_TRUE(Children("textures|used").empty());
    }
}

TEST_F(TextureResourceTreeTest, EntrySettingsReachTheRecords)
{
    struct SCase
    {
        int32_t m_Category;
        int32_t m_Downscale;
        int32_t m_RecordCategory;
        float m_Factor;
    };
    const SCase cases[] = {
        {0, 4, 1, 0.5f}, {2, 0, 3, 1.0f}, {1, 1, 2, 2.0f}, {0, 6, 1, 0.125f}, {0, 7, 1, 1.0f},
    };
    Scan({"images/a.png"}, {"images/a.png"});
    MakeGroups();
    ObjectPtr entry = AddEntry("textures|used|images/a.png");
    entry->FindProperty("Force common group", "")->SetBool(true);
    entry->FindProperty("Exclude from atlas", "")->SetBool(true);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Downscale);
        entry->FindProperty("Atlas category", "")->SetInt(c.m_Category);
        entry->FindProperty("Atlas downscale factor", "")->SetInt(c.m_Downscale);

        m_Manager->SynchronizeTextureResources(m_Root);

        const TextureDescriptorPtr record = m_Manager->FindTexture("images/a.png");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->m_AtlasCategory, c.m_RecordCategory);
        EXPECT_FLOAT_EQ(record->m_AtlasDownscale, c.m_Factor);
        EXPECT_TRUE(record->m_ForceCommonGroup);
        EXPECT_TRUE(record->m_ExcludeFromAtlas);
    }
}

TEST_F(TextureResourceTreeTest, NewTexturesJoinTheirGroupsAndMissingGroupsAreMade)
{
    Scan({"images/a.png", "images/new.png", "images/gone.png"}, {"images/a.png", "images/new.png"});
    ObjectPtr textures = m_Tree->CreateObjectEx("textures", "CProject_TextureResources", m_Root);
    m_Tree->CreateObjectEx("used", "CProject_TextureResources", textures);
    AddEntry("textures|used|images/a.png", 1);

    m_Manager->SynchronizeTextureResources(m_Root);

    EXPECT_EQ(Children("textures"), (Texts{"used", "missing", "unused"}));
    EXPECT_EQ(Children("textures|used"), (Texts{"images/a.png", "images/new.png"}));
    EXPECT_EQ(Children("textures|missing"), (Texts{"images/gone.png"}));
    EXPECT_EQ(Int(textures->FindChild("used")->FindChild("images/a.png"), "Atlas category"), 1);
}

TEST_F(TextureResourceTreeTest, AnEntryDifferingOnlyInLetterCaseKeepsItsSettingsAndGetsALowerCaseTwin)
{
    Scan({"images/a.png"}, {"images/a.png"});
    MakeGroups();
    AddEntry("textures|used|Images/A.png", 2);

    m_Manager->SynchronizeTextureResources(m_Root);

    EXPECT_EQ(Children("textures|used"), (Texts{"Images/A.png", "images/a.png"}));
    EXPECT_EQ(m_Manager->FindTexture("images/a.png")->m_AtlasCategory, 3);
}

// Resources maps as files: loaded only with one root, made and saved for a
// project, or brought in step without saving.
class ResourcesMapTest : public TextureResourceTreeTest
{
protected:
    void SetUp() override
    {
        TextureResourceTreeTest::SetUp();
        m_SavedConfig = MeskServices().m_Config;
        MeskServices().m_Config = m_Config;
    }

    void TearDown() override
    {
        MeskServices().m_Config = m_SavedConfig;
        TextureResourceTreeTest::TearDown();
    }

    // Saves the test's tree into the data folder.
    void WriteTree(const std::string& path) { m_DataFiles->File(path) = WriteMapForm(*m_Tree, EMapForm::Source); }

    static Texts EntriesOf(IHierarchy& map, const std::string& group)
    {
        Texts names;
        const std::shared_ptr<IHierarchyObjectCollection> roots =
            map.FindObjectsByType(FindClassByName("CProject_ResourcesRoot"));
        ObjectPtr node = roots && roots->GetCount() == 1 ? roots->GetAt(0)->FindChild("textures") : nullptr;
        node = node ? node->FindChild(group) : nullptr;
        for (int i = 0; node && i < node->GetChildCount(); ++i)
            names.push_back(node->GetChild(i)->GetName());
        return names;
    }

    std::shared_ptr<CConfig> m_Config = std::make_shared<CConfig>("/nonexistent/kelvo-texture-tree-test");
    std::shared_ptr<IConfig> m_SavedConfig;
};

TEST_F(ResourcesMapTest, OnlyAFileWithOneResourcesRootLoads)
{
    MakeGroups();
    AddEntry("textures|used|images/a.png");
    WriteTree("one.meskresources");
    m_Tree->CreateObjectEx("again", "CProject_ResourcesRoot", m_Root);
    WriteTree("two.meskresources");
    m_DataFiles->File("broken.meskresources") = {'<', 'x'};

    const std::shared_ptr<IHierarchy> loaded = m_Manager->LoadResourcesHierarchy("one.meskresources");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(EntriesOf(*loaded, "used"), (Texts{"images/a.png"}));
    loaded->Clear();
    for (const char* file : {"two.meskresources", "broken.meskresources", "absent.meskresources"})
        EXPECT_FALSE(m_Manager->LoadResourcesHierarchy(file)) << file;
}

TEST_F(ResourcesMapTest, AMadeMapIsSavedBesideTheStartUpProject)
{
    AddFile("Game.meskproject");
    m_Config->SetString("STARTUP_PROJECT", "Game.meskproject");
    Scan({"images/a.png", "images/gone.png"}, {"images/a.png"});
    m_Listener.m_Calls.clear();

    const std::shared_ptr<IHierarchy> made = m_Manager->CreateResourcesHierarchy("Game.meskresources", m_ProjectMap);

    ASSERT_TRUE(made);
    EXPECT_EQ(EntriesOf(*made, "used"), (Texts{"images/a.png"}));
    EXPECT_EQ(EntriesOf(*made, "missing"), (Texts{"images/gone.png"}));
    ASSERT_TRUE(m_DataFiles->Has("Game.meskresources"));
    EXPECT_EQ(m_Listener.m_Calls.front(), "started");
    EXPECT_EQ(std::count(m_Listener.m_Calls.begin(), m_Listener.m_Calls.end(), "finished"), 1);
    const std::shared_ptr<IHierarchy> loaded = m_Manager->LoadResourcesHierarchy("Game.meskresources");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(EntriesOf(*loaded, "missing"), (Texts{"images/gone.png"}));
    loaded->Clear();
    made->Clear();
}

TEST_F(ResourcesMapTest, SynchronizingGivesARootToAMapWithoutOneAndSavesNothing)
{
    Scan({"images/a.png"}, {"images/a.png"});
    const std::map<std::string, std::vector<uint8_t>> before = m_DataFiles->m_Files;
    const std::shared_ptr<IHierarchy> empty = CHierarchy::Create(true);

    EXPECT_EQ(m_Manager->SynchronizeResourcesHierarchy(empty, m_ProjectMap), empty);

    EXPECT_EQ(EntriesOf(*empty, "used"), (Texts{"images/a.png"}));
    const std::shared_ptr<IHierarchyObjectCollection> roots =
        empty->FindObjectsByType(FindClassByName("CProject_ResourcesRoot"));
    EXPECT_EQ(roots->GetAt(0)->GetName(), "resources");
    EXPECT_EQ(m_DataFiles->m_Files, before);
    empty->Clear();
}

} // namespace
} // namespace Kelvo::Test
