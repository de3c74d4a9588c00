// The resource report manager's walk through a project: the sounds its
// scenes, its own map and its songs make known, what the walk gathers for
// the reports, and which reports it writes.
#include "tests/resources/info/ResourceReportTestSupport.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Texts = std::vector<std::string>;

class ResourceCollectionTest : public ResourceReportTest
{
protected:
    void ExpectKnown(const Texts& known, const Texts& unknown)
    {
        for (const std::string& name : known)
            EXPECT_TRUE(m_Reports->IsResourceKnown(name)) << name;
        for (const std::string& name : unknown)
            EXPECT_EQ(m_Reports->GetResourceState(name), 2) << name;
    }
};

TEST_F(ResourceCollectionTest, ScenesAndTheProjectsOwnMapMakeTheirSoundScriptsAndSamplesKnown)
{
    Script("voice_01.snd", {"voices/voice_01.ogg"});
    Script("sfx/door.snd", {"door.wav", "creak.wav"});
    Script("own.snd", {"own.ogg"});
    WriteScene("first.meskmap", {{{"voice_01", ""}, {"plain_key", "sfx/door.snd"}, {"", "sfx/gone.snd"}}, {}});
    WriteScene("second.meskmap", {{{"", "music/loose.ogg"}, {"", "first.meskmap"}}, {}});
    WriteProject({"first.meskmap", "second.meskmap", ""}, {}, true, {{{"own", ""}}, {}});

    m_Reports->CollectHierarchyResources(kProject, false, false, false);

    ExpectKnown({"voice_01.snd", "VOICES/Voice_01.ogg", "sfx/door.snd", "door.wav", "creak.wav", "own.snd",
                 "own.ogg"},
                {"plain_key.snd", "sfx/gone.snd", "music/loose.ogg", "first.meskmap", "second.meskmap", "",
                 "voice_01", "own", kProject});
    EXPECT_EQ(Reports(), Texts());
}

TEST_F(ResourceCollectionTest, SongsMarkedForTheCollectorsEditionCountOnlyInIt)
{
    struct SCase
    {
        bool m_CollectorsEdition;
        Texts m_Known;
        Texts m_Unknown;
    };
    const SCase cases[] = {
        {true, {"music/main.ogg", "music/bonus.ogg"}, {""}},
        {false, {"music/main.ogg"}, {"music/bonus.ogg", ""}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_CollectorsEdition);
        m_Reports = CResourceInformationManager::Create();
        WriteProject({}, {{"music/main.ogg", false}, {"music/bonus.ogg", true}, {"", false}}, c.m_CollectorsEdition);

        m_Reports->CollectHierarchyResources(kProject, false, false, false);

        ExpectKnown(c.m_Known, c.m_Unknown);
    }
}

TEST_F(ResourceCollectionTest, AProjectThatDoesNotLoadCollectsNothingAndWritesNoReport)
{
    Script("voice_01.snd", {"voice_01.ogg"});
    WriteScene("scene.meskmap", {{{"voice_01", ""}}, {{"ITEM", "item.png"}}});
    Data("item.png", "picture");
    struct SCase
    {
        const char* m_Name;
        const char* m_File;
    };
    const SCase cases[] = {
        {"no such file", "absent.meskproject"},
        {"a scene instead of a project", "scene.meskmap"},
        {"no name", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Name);

        m_Reports->CollectAllHierarchyResources(c.m_File);

        ExpectKnown({}, {"voice_01.snd", "voice_01.ogg"});
        EXPECT_EQ(Reports(), Texts());
    }
}

TEST_F(ResourceCollectionTest, OnlyScenesWithMissingTextsKeepTheirHeader)
{
    m_Locale->m_Texts = {{"KNOWN", "Known"}, {"GAME_TITLE", "The Game"}};
    Data("text.xml", "<Data ss:Type=\"String\">MISS_1</Data><Data ss:Type=\"String\">KNOWN</Data>"
                     "<Data ss:Type=\"String\">GAME_TITLE</Data>");
    WriteScene("a.meskmap", {{{"KNOWN", ""}, {"MISS_1", ""}, {"", ""}, {"MISS_2", ""}}, {}});
    WriteScene("b.meskmap", {{{"KNOWN", ""}}, {}});
    WriteProject({"a.meskmap", "b.meskmap", "gone.meskmap"}, {}, true, {{{"MISS_P", ""}, {"KNOWN", ""}}, {}});

    m_Reports->CollectHierarchyResources(kProject, false, false, true);

    // The project's own map has no header.
    EXPECT_EQ(Report("missingTexts.html"), "<h3>Missing texts</h3><h4>File: a.meskmap</h4>"
                                           "<b>MISS_1</b> (a.User1)</br><b>MISS_2</b> (a.User3)</br>"
                                           "<b>MISS_P</b> (Game.User0)</br>");
    const std::string usedTexts = Report("usedTexts.xml");
    EXPECT_NE(usedTexts.find("<Data ss:Type=\"String\">KNOWN</Data>"), std::string::npos);
    EXPECT_NE(usedTexts.find("<Data ss:Type=\"String\">GAME_TITLE</Data>"), std::string::npos);
    EXPECT_EQ(usedTexts.find("MISS_1"), std::string::npos);
    EXPECT_EQ(Reports(), (Texts{"missingTexts.html", "usedSoundsAndMusic.html", "usedTexts.xml"}));
}

TEST_F(ResourceCollectionTest, TheFlagsChooseTheReportsAndThePictureCopies)
{
    m_Locale->m_Texts = {{"ITEM_A", "Apple"}};
    Data("items/a.png", "apple picture");
    Data("items/b.png", "pear picture");
    WriteScene("first.meskmap", {{}, {{"ITEM_A", "items/a.png"}, {"ITEM_B", "items/b.png"}}});
    WriteScene("second.meskmap", {{}, {{"ITEM_A", "items/a.png"}, {"", "items/c.png"}, {"ITEM_C", ""}}});
    WriteProject({"first.meskmap", "second.meskmap"});
    const std::string items =
        "<html><head></head><body><table border=\"1\" CELLPADDING=\"1\" CELLSPACING=\"0\">\n"
        "<tr><td>ITEM_A</td><td>Apple</td><td><img src=\"images/_items/a.png\" /></td></tr>\n"
        "<tr><td>ITEM_B</td><td>ITEM_B</td><td><img src=\"images/_items/b.png\" /></td></tr>\n"
        "</table></body></html>";
    const Texts textReports = {"missingTexts.html", "usedSoundsAndMusic.html", "usedTexts.xml"};
    struct SCase
    {
        bool m_Items;
        bool m_Copies;
        bool m_Texts;
        Texts m_Written;
    };
    const SCase cases[] = {
        {false, false, false, {}},
        {true, false, false, {"hoItems.html"}},
        {true, true, false, {"hoItems.html", "images/_items/a.png", "images/_items/b.png"}},
        {false, true, false, {}},
        {false, false, true, textReports},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.m_Items << c.m_Copies << c.m_Texts);
        for (const std::string& name : Reports())
            m_DataFiles->m_Files.erase("dumps/" + name);

        m_Reports->CollectHierarchyResources(kProject, c.m_Items, c.m_Copies, c.m_Texts);

        EXPECT_EQ(Reports(), c.m_Written);
        if (c.m_Items) {
            EXPECT_EQ(Report("hoItems.html"), items);
        }
    }

    for (const std::string& name : Reports())
        m_DataFiles->m_Files.erase("dumps/" + name);
    m_Reports->CollectAllHierarchyResources(kProject);
    EXPECT_EQ(Reports(), (Texts{"hoItems.html", "images/_items/a.png", "images/_items/b.png", "missingTexts.html",
                                "usedSoundsAndMusic.html", "usedTexts.xml"}));
    EXPECT_EQ(Report("hoItems.html"), items);
    EXPECT_EQ(Report("images/_items/b.png"), "pear picture");
}

TEST_F(ResourceCollectionTest, EveryCollectionOnlyAdds)
{
    Script("first.snd", {"first.ogg"});
    Script("second.snd", {"second.ogg"});
    Data("usedtextures.dump", "<used><texture name=\"images/tree.png\"/></used>");
    m_Reports->LoadUsedTextures("absent.meskresources");
    WriteScene("scene.meskmap", {{{"first", ""}}, {}});
    WriteProject({"scene.meskmap"});
    m_Reports->CollectHierarchyResources(kProject, false, false, false);
    WriteScene("scene.meskmap", {{{"second", ""}}, {}});

    m_Reports->CollectHierarchyResources(kProject, false, false, false);

    ExpectKnown({"images/tree.png", "first.snd", "first.ogg", "second.snd", "second.ogg"}, {});
}

} // namespace
} // namespace Kelvo::Test
