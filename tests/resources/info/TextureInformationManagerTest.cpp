// The texture information manager's queries, its used-textures list and its
// report, over sets filled by a scan.
#include "core/engine/interface/EngineHooks.h"
#include "core/filesystem/MemoryStream.h"
#include "tests/support/MapForms.h"
#include "resources/info/TextureInformationInstall.h"
#include "tests/resources/info/TextureInformationTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Texts = std::vector<std::string>;

constexpr const char* kEmptyReport = "<h3>Texture raport</h3></br><br><h4>Missing textures</h4><ul>"
                                     "</ul><h4 color=\"darkorange\">Unused textures</h4><ul>"
                                     "</ul><h4 color=\"green\">Used textures</h4><ul></ul>";
constexpr const char* kReportFile = "dumps/texturesDump.html";

class TextureSetsTest : public TextureInformationTest
{
protected:
    std::string WrittenList()
    {
        auto writer = std::make_shared<CMemoryStreamWriter>();
        m_Manager->WriteUsedTextures(writer);
        const std::vector<uint8_t>& bytes = writer->GetData();
        return std::string(bytes.begin(), bytes.end());
    }

    void WriteDump(const std::string& text) { m_DataFiles->File("usedtextures.dump").assign(text.begin(), text.end()); }

    // A resources map whose "textures" group holds the given state groups with their entries.
    void WriteTree(const std::string& path, const std::map<std::string, Texts>& groups, bool secondRoot = false)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        std::shared_ptr<CHierarchyObject> root = map->CreateObjectEx("resources", "CProject_ResourcesRoot", nullptr);
        ASSERT_TRUE(root);
        std::shared_ptr<CHierarchyObject> textures = map->CreateObjectEx("textures", "CProject_TextureResources", root);
        for (const auto& [group, entries] : groups) {
            std::shared_ptr<CHierarchyObject> state = map->CreateObjectEx(group, "CProject_TextureResources", textures);
            for (const std::string& entry : entries)
                EXPECT_TRUE(map->CreateObjectEx(entry, "CProject_TextureResource", state)) << entry;
        }
        if (secondRoot)
            map->CreateObjectEx("again", "CProject_ResourcesRoot", root);
        m_DataFiles->File(path) = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
    }
};

TEST_F(TextureSetsTest, QueriesFoldOnlyTheLettersAToZ)
{
    Scan({"Images/Tree.PNG", "images/\xC3\xA4rger.png", "images/gone.png"},
         {"images/tree.png", "images/\xC3\xA4rger.png", "images/spare.png"});

    struct SCase
    {
        const char* m_Query;
        int32_t m_State;
        const char* m_Found;
    };
    const SCase cases[] = {
        {"Images/Tree.PNG", 0, "images/tree.png"},
        {"images/tree.png", 0, "images/tree.png"},
        {"IMAGES/\xC3\xA4rger.PNG", 0, "images/\xC3\xA4rger.png"},
        {"images/\xC3\x84rger.png", 2, nullptr},
        {"images/SPARE.png", 1, "images/spare.png"},
        {"images/Gone.png", 2, "images/gone.png"},
        {"never/seen.png", 2, nullptr},
        {"", 2, nullptr},
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(m_Manager->GetTextureState(c.m_Query), c.m_State) << c.m_Query;
        const TextureDescriptorPtr found = m_Manager->FindTexture(c.m_Query);
        if (!c.m_Found) {
            EXPECT_FALSE(found) << c.m_Query;
            continue;
        }
        ASSERT_TRUE(found) << c.m_Query;
        EXPECT_EQ(found, All(c.m_Found)) << c.m_Query;
    }
    EXPECT_EQ(Keys(m_Manager->GetUsedTextures()), (Texts{"images/tree.png", "images/\xC3\xA4rger.png"}));
}

TEST_F(TextureSetsTest, UsedTexturesAreAppendedInKeyOrder)
{
    Scan({"b.png", "a.png", "c.png"}, {"a.png", "b.png"});
    auto earlier = std::make_shared<TextureDescriptor>("earlier.png", true);
    std::vector<TextureDescriptorPtr> textures = {earlier};
    m_Manager->CollectUsedTextures(textures);
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures[0], earlier);
    EXPECT_EQ(textures[1], All("a.png"));
    EXPECT_EQ(textures[2], All("b.png"));
}

TEST_F(TextureSetsTest, ClearForgetsSetsMessagesAndListeners)
{
    Scan({"a.png", "gone.png"}, {"a.png", "spare.png"});
    ASSERT_FALSE(m_Manager->GetMessages().empty());
    m_Manager->Clear();
    EXPECT_TRUE(m_Manager->GetAllTextures().empty());
    EXPECT_TRUE(m_Manager->GetMessages().empty());
    for (const char* key : {"a.png", "gone.png", "spare.png"})
        EXPECT_EQ(m_Manager->GetTextureState(key), 2) << key;
    EXPECT_FLOAT_EQ(m_Manager->GetProgress().GetLastReported(), 0.0f);

    m_Listener = CTextureRecordingListener();
    Gather();
    EXPECT_TRUE(m_Listener.m_Calls.empty());
    EXPECT_TRUE(m_Listener.m_Messages.empty());
}

TEST_F(TextureSetsTest, TheUsedListNamesEveryUsedKeyInOrderAndTheReportFollows)
{
    Scan({"b/used.png", "a/used.png", "gone.png", "odd/x<y&z.png"},
         {"a/used.png", "b/used.png", "spare.png", "atlas/packed.png", "odd/x<y&z.png", "later/deleted.png"});
    m_DataFiles->m_Files.erase("data/later/deleted.png");

    EXPECT_EQ(WrittenList(), "<used_textures>\n"
                             "\t<texture name=\"a/used.png\"/>\n"
                             "\t<texture name=\"b/used.png\"/>\n"
                             "\t<texture name=\"odd/x&lt;y&amp;z.png\"/>\n"
                             "</used_textures>\n");
    // Unused files held in an atlas folder or no longer known are left out;
    // keys go out as they are.
    EXPECT_EQ(ReadFile(kReportFile), "<h3>Texture raport</h3></br><br>"
                                     "<h4>Missing textures</h4><ul><li>gone.png</li>"
                                     "</ul><h4 color=\"darkorange\">Unused textures</h4><ul><li>spare.png</li>"
                                     "</ul><h4 color=\"green\">Used textures</h4><ul><li>a/used.png</li>"
                                     "<li>b/used.png</li><li>odd/x<y&z.png</li></ul>");
}

TEST_F(TextureSetsTest, AnUnusedFileNamedWithCapitalsBeyondAsciiIsReported)
{
    Scan({}, {"images/\xC3\x84rger.png"}); // "Ärger.png"
    WrittenList();
    EXPECT_EQ(ReadFile(kReportFile), "<h3>Texture raport</h3></br><br><h4>Missing textures</h4><ul>"
                                     "</ul><h4 color=\"darkorange\">Unused textures</h4><ul>"
                                     "<li>images/\xC3\xA4rger.png</li>"
                                     "</ul><h4 color=\"green\">Used textures</h4><ul></ul>");
}

TEST_F(TextureSetsTest, WithEverySetEmptyTheListIsBareAndTheReportHoldsOnlyHeadings)
{
    EXPECT_EQ(WrittenList(), "<used_textures/>\n");
    EXPECT_EQ(ReadFile(kReportFile), kEmptyReport);
}

TEST_F(TextureSetsTest, WithoutAWriterOnlyTheReportIsWritten)
{
    Scan({"a.png"}, {"a.png"});
    m_Manager->WriteUsedTextures(nullptr);
    EXPECT_EQ(ReadFile(kReportFile), "<h3>Texture raport</h3></br><br><h4>Missing textures</h4><ul>"
                                     "</ul><h4 color=\"darkorange\">Unused textures</h4><ul>"
                                     "</ul><h4 color=\"green\">Used textures</h4><ul><li>a.png</li></ul>");
}

TEST_F(TextureSetsTest, TheDumpAddsItsNamesToTheUsedSetAtEveryLoad)
{
    WriteDump("<used_textures><texture name=\"Images/A.PNG\"/><other name=\"b.png\"/></used_textures>");
    m_Manager->LoadUsedTextures("resources.meskmap");
    WriteDump("<list><texture name=\"C/D.Png\"/><texture/><texture name=\"b.png\"/></list>");
    m_Manager->LoadUsedTextures("resources.meskmap");

    EXPECT_EQ(Keys(m_Manager->GetUsedTextures()), (Texts{"", "b.png", "c/d.png", "images/a.png"}));
    const TextureDescriptorPtr a = m_Manager->FindTexture("images/a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->m_Name, "images/a.png");
    EXPECT_FALSE(a->m_FromTextureField);
    EXPECT_TRUE(m_Manager->GetAllTextures().empty());
    EXPECT_EQ(m_Manager->GetTextureState("B.png"), 0);
}

TEST_F(TextureSetsTest, AMalformedDumpAddsNothingAndTheTreeIsNotAsked)
{
    WriteTree("resources.meskmap", {{"used", {"tree.png"}}});
    for (const char* text : {"<used_textures><texture name=\"a.png\"", "", "not xml at all"}) {
        WriteDump(text);
        m_Manager->LoadUsedTextures("resources.meskmap");
        EXPECT_TRUE(m_Manager->GetUsedTextures().empty()) << text;
    }
}

TEST_F(TextureSetsTest, WithoutADumpTheTreesUsedGroupReplacesTheUsedSet)
{
    WriteDump("<l><t name=\"earlier.png\"/></l>");
    m_Manager->LoadUsedTextures("resources.meskmap");
    m_DataFiles->m_Files.erase("data/usedtextures.dump");
    WriteTree("resources.meskmap", {{"used", {"Images/Tree.PNG", "b.png"}}, {"unused", {"spare.png"}}});
    m_Manager->LoadUsedTextures("resources.meskmap");
    EXPECT_EQ(Keys(m_Manager->GetUsedTextures()), (Texts{"b.png", "images/tree.png"}));
}

TEST_F(TextureSetsTest, ATreeWithoutOneRootOrAUsedGroupLeavesTheUsedSet)
{
    WriteDump("<l><t name=\"earlier.png\"/></l>");
    m_Manager->LoadUsedTextures("resources.meskmap");
    m_DataFiles->m_Files.erase("data/usedtextures.dump");

    WriteTree("two_roots.meskmap", {{"used", {"a.png"}}}, true);
    WriteTree("no_used.meskmap", {{"unused", {"a.png"}}});
    m_DataFiles->File("broken.meskmap") = {'<', 'x'};
    for (const char* file : {"two_roots.meskmap", "no_used.meskmap", "broken.meskmap", "absent.meskmap"}) {
        m_Manager->LoadUsedTextures(file);
        EXPECT_EQ(Keys(m_Manager->GetUsedTextures()), Texts{"earlier.png"}) << file;
    }
}

TEST(TextureInformationInstance, OneLivesWhileHeldAndEngineCreationTakesIt)
{
    std::shared_ptr<CTextureInformationManager> first = CTextureInformationManager::GetInstance();
    ASSERT_TRUE(first);
    EXPECT_EQ(CTextureInformationManager::GetInstance(), first);
    std::weak_ptr<CTextureInformationManager> gone = first;
    first.reset();
    EXPECT_TRUE(gone.expired());

    const SEngineHooks saved = EngineHooks();
    InstallTextureInformation();
    ASSERT_TRUE(EngineHooks().m_CreateTextureInformationManager);
    std::shared_ptr<CTextureInformationManager> made = EngineHooks().m_CreateTextureInformationManager();
    EXPECT_TRUE(made);
    EXPECT_EQ(made, CTextureInformationManager::GetInstance());
    EngineHooks() = saved;
}

} // namespace
} // namespace Kelvo::Test
