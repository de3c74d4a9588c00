#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/MeskServices.h"
#include "core/reflection/ObjectRegistry.h"
#include "core/reflection/Trigger.h"
#include "sound/interface/ISoundManager.h"
#include "tests/core/hierarchy/HierarchyTestSupport.h"
#include "tests/core/hierarchy/MaintenanceTestClasses.h"
#include "tests/core/hierarchy/MapTestClasses.h"
#include "tests/support/MemoryFileSystem.h"

#include <set>

namespace Kelvo::Test {
namespace {

class CTestLocale : public ILocaleSystem
{
public:
    void LoadDictionaryFiles(const std::vector<std::string>&) override {}
    void LoadDictionaries(const std::string&) override {}
    bool GetText(const char* id, std::string& out) override
    {
        out = id;
        return HasText(id);
    }
    std::string Translate(const char* id) override { return id; }
    std::string ExpandReferences(const std::string& text) override { return text; }
    bool HasText(const char* id) override { return id && *id && m_Known.count(id); }
    void GetUsedCharacters(std::set<uint32_t>&) override {}
    std::shared_ptr<ILocaleEditor> GetEditor() override { return {}; }
    void SetLocaleFlag(uint32_t) override {}
    uint8_t GetLocaleFlag() override { return 0; }

    std::set<std::string> m_Known;
};

class CTestSounds : public ISoundManager
{
public:
    void SetActive(bool) override {}
    bool CollectScriptFileNames(const std::string& scriptName, std::vector<std::string>& sampleFiles) override
    {
        sampleFiles.push_back(scriptName + ".ogg");
        return true;
    }
};

enum class ECloneKind
{
    Source,
    Stream,
};

class CloningTest : public EditorHierarchyTest, public ::testing::WithParamInterface<ECloneKind>
{
protected:
    // Level: Door (refers to its child Handle and to Key; OnShow calls
    // Handle and Key) with Handle (refers to Door); then Key.
    void SetUp() override
    {
        EditorHierarchyTest::SetUp();
        m_Map = NewMap("Level");
        m_Door = Make<CMapThing>(m_Map, "Door");
        m_Handle = Make<CMapThing>(m_Map, "Handle", m_Door);
        m_Key = Make<CMapThing>(m_Map, "Key");
        m_Door->m_Target = reference_ptr<CHierarchyObject>(m_Handle->GetGUID());
        m_Door->m_Targets = {reference_ptr<CHierarchyObject>(m_Handle->GetGUID()),
                             reference_ptr<CHierarchyObject>(m_Key->GetGUID())};
        m_Door->ConnectTrigger("OnShow", m_Handle, "Show");
        m_Door->ConnectTrigger("OnShow", m_Key, "Hide");
        m_Handle->m_Target = reference_ptr<CHierarchyObject>(m_Door->GetGUID());
    }

    std::shared_ptr<CHierarchyObject> Clone(const std::shared_ptr<CHierarchyObject>& object,
                                            const std::shared_ptr<CHierarchyObject>& parent,
                                            SMapLoadResult* result = nullptr)
    {
        SMapLoadResult local;
        SMapLoadResult* used = result ? result : &local;
        return GetParam() == ECloneKind::Source ? m_Map->CloneObject(object, parent, used)
                                                : m_Map->CloneObjectDeep(object, parent, used);
    }

    std::shared_ptr<CHierarchy> m_Map;
    std::shared_ptr<CMapThing> m_Door;
    std::shared_ptr<CMapThing> m_Handle;
    std::shared_ptr<CMapThing> m_Key;
};

TEST_P(CloningTest, CopiesUnderTheSameParentGetFreeNames)
{
    std::shared_ptr<CHierarchyObject> root = m_Map->GetRoot();
    EXPECT_EQ(Clone(m_Door, root)->GetName(), "Door_cloned");
    EXPECT_EQ(Clone(m_Door, root)->GetName(), "Door_1");
    EXPECT_EQ(m_Door->GetName(), "Door");
    EXPECT_EQ(Clone(m_Door, m_Key)->GetName(), "Door");
    EXPECT_FALSE(Clone(nullptr, root));
    EXPECT_FALSE(Clone(m_Door, nullptr));
}

TEST_P(CloningTest, ReferencesInsideTheCopyPointIntoTheCopy)
{
    SMapLoadResult result;
    result.m_WantIdMap = true;
    auto copy = std::dynamic_pointer_cast<CMapThing>(Clone(m_Door, m_Map->GetRoot(), &result));
    ASSERT_TRUE(copy);
    auto handle = std::dynamic_pointer_cast<CMapThing>(copy->GetChild(0));
    EXPECT_NE(copy->GetGUID(), m_Door->GetGUID());
    EXPECT_EQ(copy->m_Target.GetId(), handle->GetGUID());
    ASSERT_EQ(copy->m_Targets.size(), 2u);
    EXPECT_EQ(copy->m_Targets[0].GetId(), handle->GetGUID());
    EXPECT_EQ(copy->m_Targets[1].GetId(), m_Key->GetGUID());
    EXPECT_EQ(handle->m_Target.GetId(), copy->GetGUID());
    std::shared_ptr<CTrigger> shown = copy->FindTrigger("OnShow");
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->GetConnectionCount(), 2);
    EXPECT_EQ(shown->GetConnection(0)->GetTargetId(), handle->GetGUID());
    EXPECT_EQ(shown->GetConnection(1)->GetTargetId(), m_Key->GetGUID());
    ASSERT_TRUE(result.m_IdMap);
    EXPECT_EQ(*result.m_IdMap,
              (GuidMap{{m_Door->GetGUID(), copy->GetGUID()}, {m_Handle->GetGUID(), handle->GetGUID()}}));
    // The source is untouched.
    EXPECT_EQ(m_Door->m_Target.GetId(), m_Handle->GetGUID());
}

TEST_P(CloningTest, ActiveMapsActivateTheCopyAndSourceSavesClearTheModifiedFlag)
{
    auto node = Make<CTestNode>(m_Map, "Node");
    Make<CTestNode>(m_Map, "Inner", node);
    m_Map->SetModified(true);
    Clone(node, m_Key);
    EXPECT_EQ(m_Map->IsModified(), GetParam() == ECloneKind::Stream);
    EXPECT_TRUE(EventLog().empty());

    m_Map->Activate();
    EventLog().clear();
    Clone(node, m_Key);
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"Node_1:Activated", "Inner:Activated"}));
}

std::string CloneKindName(const ::testing::TestParamInfo<ECloneKind>& info)
{
    return info.param == ECloneKind::Source ? "Source" : "Stream";
}

INSTANTIATE_TEST_SUITE_P(Kinds, CloningTest, ::testing::Values(ECloneKind::Source, ECloneKind::Stream),
                         CloneKindName);

class MapDumpTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        MeskServices().m_LocaleSystem = m_Locale;
        MeskServices().m_FileSystem = m_Files;
        MeskServices().m_SoundManager = std::make_shared<CTestSounds>();
        m_Map = std::make_shared<CMaintenanceMap>(false);
        m_Map->SetSelfReference(m_Map);
        m_Map->SetName("Map");
        m_Maps.push_back(m_Map);
    }

    std::shared_ptr<CTestLocale> m_Locale = std::make_shared<CTestLocale>();
    std::shared_ptr<CMemoryFileSystem> m_Files = std::make_shared<CMemoryFileSystem>();
    std::shared_ptr<CHierarchy> m_Map;
};

TEST_F(MapDumpTest, MissingTexts)
{
    auto object = Make<CTestOwner>(m_Map, "Obj");
    object->m_Caption = "KEY";
    Make<CTestOwner>(m_Map, "Empty");
    std::string text = "before";
    m_Map->DumpToText(text);
    EXPECT_EQ(text, "beforeMap.Obj;\tTexts.Caption;\tKEY\n\n\n");

    m_Locale->m_Known = {"KEY"};
    text.clear();
    m_Map->DumpToText(text);
    EXPECT_EQ(text, "\n\n");
}

TEST_F(MapDumpTest, TextsAndSounds)
{
    auto voiced = Make<CTestOwner>(m_Map, "Voiced");
    voiced->m_Caption = "K";
    voiced->m_Sound = "music/door.snd";
    auto silent = Make<CTestOwner>(m_Map, "Silent");
    silent->m_Caption = "KNOWN";
    silent->m_Sound = "music/missing.snd";
    m_Locale->m_Known = {"KNOWN"};
    m_Files->File("K.snd");
    m_Files->File("music/door.snd");

    std::vector<std::string> sounds;
    std::vector<std::string> texts;
    std::vector<std::string> missing;
    m_Map->CollectTextsAndSounds(sounds, texts, missing);
    // The root has no such fields; every text key is listed, empty ones too.
    EXPECT_EQ(texts, (std::vector<std::string>{"K", "KNOWN"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"K.snd.ogg", "K.snd", "music/door.snd.ogg", "music/door.snd"}));
    EXPECT_EQ(missing, std::vector<std::string>{"<b>K</b> (Map.Voiced)</br>"});
}

TEST_F(MapDumpTest, HiddenObjectItemsStayAligned)
{
    auto item = [this](const char* name, const char* itemName, const char* texture) {
        auto object = Make<CTestItem>(m_Map, name);
        object->m_ItemName = itemName;
        object->m_Texture = texture;
    };
    item("A", "Apple", "apple.png");
    item("B", "Bell", "");
    item("C", "", "cup.png");
    item("D", "Dice", "dice.png");
    std::vector<std::string> names{"kept"};
    std::vector<std::string> textures{"kept.png"};
    m_Map->CollectHOItems(names, textures);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "Apple", "Dice"}));
    EXPECT_EQ(textures, (std::vector<std::string>{"kept.png", "apple.png", "dice.png"}));
}

} // namespace
} // namespace Kelvo::Test
