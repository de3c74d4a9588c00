// The set of resource files a project uses, as the package builder asks it:
// filled from the used-textures list, or the resources tree without one.
#include "core/hierarchy/Hierarchy.h"
#include "resources/info/ResourceInformationManager.h"
#include "tests/resources/info/TextureInformationTestSupport.h"
#include "tests/support/MapForms.h"

#include <gtest/gtest.h>

namespace Kelvo::Test {
namespace {

using Texts = std::vector<std::string>;

class KnownResourcesTest : public TextureInformationTest
{
protected:
    void WriteData(const std::string& name, const std::string& text)
    {
        m_DataFiles->File(name).assign(text.begin(), text.end());
    }

    void WriteDump(const Texts& names)
    {
        std::string text = "<used_textures>";
        for (const std::string& name : names)
            text += "<texture name=\"" + name + "\"/>";
        WriteData("usedtextures.dump", text + "</used_textures>");
    }

    // A resources tree file whose "used" group holds the entries.
    void WriteTree(const std::string& path, const Texts& used)
    {
        std::shared_ptr<CHierarchy> map = CHierarchy::Create(true);
        auto root = map->CreateObjectEx("resources", "CProject_ResourcesRoot", nullptr);
        auto textures = map->CreateObjectEx("textures", "CProject_TextureResources", root);
        auto group = map->CreateObjectEx("used", "CProject_TextureResources", textures);
        for (const std::string& entry : used)
            EXPECT_TRUE(map->CreateObjectEx(entry, "CProject_TextureResource", group)) << entry;
        m_DataFiles->File(path) = WriteMapForm(*map, EMapForm::Source);
        map->Clear();
    }

    void ExpectKnown(const Texts& known, const Texts& unknown)
    {
        for (const std::string& name : known) {
            EXPECT_EQ(m_Known->GetResourceState(name), 0) << name;
            EXPECT_TRUE(m_Known->IsResourceKnown(name)) << name;
        }
        for (const std::string& name : unknown) {
            EXPECT_EQ(m_Known->GetResourceState(name), 2) << name;
            EXPECT_FALSE(m_Known->IsResourceKnown(name)) << name;
        }
    }

    std::shared_ptr<CResourceInformationManager> m_Known = CResourceInformationManager::Create();
};

TEST_F(KnownResourcesTest, AFreshManagerKnowsNothing)
{
    ExpectKnown({}, {"", "textures/a.png", "sounds/a.snd"});
}

TEST_F(KnownResourcesTest, DumpNamesAreKnownInAnyLetterCase)
{
    WriteDump({"sounds/A.snd", "Textures/Intro.PNG", "images/\xC3\x84rger.png"});

    m_Known->LoadUsedTextures("absent.meskresources");

    // The package builder asks with the file's own spelling, "Ärger.png" too.
    ExpectKnown({"SOUNDS/a.SND", "sounds/a.snd", "textures/intro.png", "TEXTURES/INTRO.png",
                 "images/\xC3\xA4rger.png", "images/\xC3\x84rger.png"},
                {"sounds/b.snd", "textures/intro.png.bak"});
}

TEST_F(KnownResourcesTest, AMovieDescriptionMakesItsMovieKnownWhenItResolves)
{
    WriteData("movies/intro.kelvomovie", "<movie source=\"movies/Intro_Main.webm\"/>");
    WriteDump({"Movies/Intro.kelvomovie", "movies/lost.kelvomovie"});

    m_Known->LoadUsedTextures("absent.meskresources");

    ExpectKnown({"movies/intro.kelvomovie", "movies/intro_main.webm", "movies/lost.kelvomovie"},
                {"movies/lost.webm", "movies/lost.ogv"});
}

TEST_F(KnownResourcesTest, WithTheDumpPresentTheTreeIsNotRead)
{
    WriteTree("game.meskresources", {"images/tree.png"});
    struct SCase
    {
        bool m_Dump;
        Texts m_Known;
        Texts m_Unknown;
    };
    const SCase cases[] = {
        {true, {"images/dumped.png"}, {"images/tree.png"}},
        {false, {"images/tree.png"}, {"images/dumped.png"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_Dump);
        m_DataFiles->m_Files.erase(std::string(CMemoryFileSystem::kDataFolder) + "/usedtextures.dump");
        if (c.m_Dump)
            WriteDump({"images/dumped.png"});
        m_Known = CResourceInformationManager::Create();

        m_Known->LoadUsedTextures("game.meskresources");

        ExpectKnown(c.m_Known, c.m_Unknown);
    }
}

TEST_F(KnownResourcesTest, ATreeWithoutItsUsedGroupAddsNothingAndLoadsOnlyAdd)
{
    WriteData("bare.meskresources", "<broken");
    m_Known->LoadUsedTextures("bare.meskresources");
    ExpectKnown({}, {"images/a.png"});

    WriteTree("game.meskresources", {"Images/A.png"});
    m_Known->LoadUsedTextures("game.meskresources");
    WriteTree("game.meskresources", {"images/b.png"});
    m_Known->LoadUsedTextures("game.meskresources");

    ExpectKnown({"images/a.png", "images/b.png"}, {"images/c.png"});
}

} // namespace
} // namespace Kelvo::Test
