#include "core/filesystem/PackageBuilder.h"
#include "core/filesystem/Stream.h"
#include "resources/interface/IMeskAtlasManager.h"
#include "resources/interface/IResourceInformationManager.h"
#include "tests/core/engine/CoreWithFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace Kelvo {
namespace {

class KnownResources : public IResourceInformationManager
{
public:
    explicit KnownResources(std::set<std::string> known) : m_Known(std::move(known)) {}
    int GetResourceState(const std::string& name) override { return m_Known.count(name) ? 0 : 2; }
    bool IsResourceKnown(const std::string& name) override { return GetResourceState(name) == 0; }
    void CollectHierarchyResources(const std::string&, bool, bool, bool) override {}
    void CollectAllHierarchyResources(const std::string&) override {}
    void LoadUsedTextures(const std::string&) override {}
    void WriteHoItemsReport(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&,
                            bool) override
    {
    }
    void WriteTextAndSoundReports(const std::string&, std::vector<std::string>&,
                                  const std::vector<std::string>&) override
    {
    }

private:
    std::set<std::string> m_Known;
};

class Atlases : public IMeskAtlasManager
{
public:
    void Init() override {}
    void Clear() override {}
    bool Contains(const std::string& name) override { return name == "atlased.png"; }
    int GetImageKind(const std::string& name) override { return name == "middle.png" ? 3 : 0; }
    // The package builder asks nothing more.
    const std::string& GetAtlasTextureName(const std::string&) override { return m_None; }
    const AtlasRect& GetAtlasRect(const std::string&) override { return m_Whole; }
    const AtlasRect& MapTexCoords(AtlasRect& out, const std::string&, const AtlasRect&) override
    {
        return out = m_Whole;
    }
    std::shared_ptr<uv_transformer> GetEntryInfo(const std::string&) override { return nullptr; }
    bool IsRotated(const std::string&) override { return false; }
    bool FindEntry(const std::string&, std::string&, AtlasRect&, bool&, int&, int&, int&, int&) override
    {
        return false;
    }
    void LoadAtlases() override {}
    bool GetImagePart(const std::string&, int, std::string (&)[3], AtlasRect (&)[3], int&, int&) override
    {
        return false;
    }

private:
    const std::string m_None;
    const AtlasRect m_Whole{0.0f, 0.0f, 1.0f, 1.0f};
};

struct RuleCase
{
    const char* name;
    bool accepted;
};

class PackageBuilderTest : public Kelvo::Test::CoreWithFiles
{
protected:
    PackageBuilderTest()
    {
        for (const char* name : {"fx.kelvoeffect", "clip.webm", "game.meskbinproj"})
            Data(name, "x");
        Data("Data.XML", R"(<group name="x"><item/></group>)");
        Data("plain.xml", R"(<root/>)");
        Data("tiny.xml", "<Group");
    }

    SPackageTarget Target(int deviceClass, const char* deviceName, bool withServices = true)
    {
        SPackageTarget target;
        target.deviceClass = deviceClass;
        target.deviceName = deviceName;
        if (withServices) {
            target.resources = std::make_shared<KnownResources>(std::set<std::string>{
                "a.png", "atlased.png", "middle.png", "s.snd", "s.wav", "s.caf", "s.ogg", "intro.webm", "menu.ogv",
                "clip.ogv", "solo.ogv", "m.kelvomovie"});
            target.atlases = std::make_shared<Atlases>();
        }
        return target;
    }

    void ExpectRule(const SPackageTarget& target, std::initializer_list<RuleCase> cases)
    {
        const CPackageFileRule rule(*m_FileSystem, target);
        for (const RuleCase& c : cases)
            EXPECT_EQ(rule.Accepts(c.name, m_Folder / ("Game/" + std::string(c.name))), c.accepted)
                << c.name << " on " << target.deviceName;
    }
};

TEST_F(PackageBuilderTest, DesktopRule)
{
    Start();
    ExpectRule(Target(0, "windows"),
               {{"font_main.dds", true}, {"font_main.pvr", false}, {"font_main.pkm", false}, {"FONT_Big.DDS", true},
                {"wall.pvr", true},      {"wall.pkm", true},        {"next.meskmap", false},  {"next.meskbin", true},
                {"intro_alpha.webm", true}, {"menu_alpha.webm", true}, {"outro_alpha.webm", false},
                {"intro.webm", true},    {"Data.XML", false},       {"plain.xml", true},      {"tiny.xml", true},
                {"missing.xml", true},   {"a.png", true},           {"atlased.png", false},   {"middle.png", false},
                {"unknown.png", false},  {"s.snd", true},           {"u.snd", false},         {"s.wav", true},
                {"s.caf", false},        {"s.ogg", true},           {"fx.mesk_effect", false},
                {"other.mesk_effect", true}, {"clip.ogv", false},   {"solo.ogv", true},       {"lost.ogv", false},
                {"m.kelvomovie", true},  {"n.kelvomovie", false},   {"game.meskproject", false},
                {"tool.meskproject", true}, {"any.desc", true},     {"a.meskimage", true},    {"a.kelvoeffect", true},
                {"f.meskfont", true},    {"l.lipbcha", true},       {"l.lipbtex", true},      {"a.kelvoatlas", true},
                {"g.meskbinproj", true}, {"readme.txt", false},     {"noextension", false}});
}

TEST_F(PackageBuilderTest, MobileRules)
{
    Start();
    ExpectRule(Target(2, "iphone"), {{"font_main.dds", false},
                                     {"font_main.pvr", true},
                                     {"font_main.pkm", false},
                                     {"s.wav", false},
                                     {"s.caf", true},
                                     {"s.ogg", false}});
    ExpectRule(Target(3, "android"),
               {{"font_main.dds", true}, {"font_main.pvr", true}, {"font_main.pkm", true}, {"s.wav", true},
                {"s.caf", false}, {"s.ogg", true}});
    for (const char* name : {"kindle_fire", "metro"})
        ExpectRule(Target(3, name), {{"s.wav", false}, {"s.caf", true}, {"s.ogg", true}});
}

TEST_F(PackageBuilderTest, WithoutServicesEveryNameIsKnownAndNoImageAtlased)
{
    Start();
    ExpectRule(Target(0, "windows", false),
               {{"unknown.png", true}, {"atlased.png", true}, {"u.snd", true}, {"lost.ogv", true},
                {"outro_alpha.webm", true}});
}

TEST_F(PackageBuilderTest, FoldersWithoutQualifyingFilesWriteNothing)
{
    Data("empty.png", "", "Empty");
    Data("sub/zero.meskbin", "", "Empty");
    Data("readme.txt", "text", "Empty");
    Start();
    const CPackageFileRule rule(*m_FileSystem, Target(0, "windows", false));
    EXPECT_TRUE(BuildFolderPackage(m_Folder / "Empty", rule, {".", ".."}));
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "Empty.mes"));
    EXPECT_TRUE(BuildFolderPackage(m_Folder / "Missing", rule, {".", ".."}));
    EXPECT_FALSE(BuildFolderPackage("", rule, {".", ".."}));
}

TEST_F(PackageBuilderTest, BuiltPackagesMountAndReadBack)
{
    m_Host->m_Config->m_Values["CURRENT_LANGUAGE"] = "de";
    Data("level.meskbin", "compiled");
    Data("level.meskmap", "source");
    Data("deep/inner/hero.meskimage", "hero");
    Data(".svn/ignored.meskbin", "hidden");
    Data("texts.meskbin", "german", "Game_de");
    Data("hd.meskbin", "large", "Game_hires");
    Data("lo.meskbin", "small", "Game_lores");
    Data("fr.meskbin", "french", "Game_fr");
    CFileSystem& fs = Start();
    Device("windows");

    EXPECT_TRUE(fs.BuildPackages(" de ,\tit ", true, true, true));
    for (const char* package : {"Game.mes", "Game_de.mes", "Game_hires.mes"})
        EXPECT_TRUE(std::filesystem::exists(m_Folder / package)) << package;
    // Not running with low resources, and French was not asked for.
    for (const char* package : {"Game_lores.mes", "Game_fr.mes", "Game_it.mes"})
        EXPECT_FALSE(std::filesystem::exists(m_Folder / package)) << package;

    // Only the packages remain: what reads back comes from them.
    for (const char* folder : {"Game", "Game_de", "Game_hires"})
        std::filesystem::rename(m_Folder / folder, m_Folder / (std::string("sources_") + folder));
    std::filesystem::create_directories(m_Folder / "Game");
    CFileSystem& packed = Start();
    auto read = [&](const std::string& name) {
        std::shared_ptr<IStreamReader> stream = packed.OpenFileEx(name, false);
        if (!stream)
            return std::string("<none>");
        std::string bytes(stream->GetSize(), '\0');
        stream->Read(bytes.data(), static_cast<int>(bytes.size()));
        return bytes;
    };
    EXPECT_EQ(read("level.meskbin"), "compiled");
    EXPECT_EQ(read("hero.meskimage"), "hero");
    EXPECT_EQ(read("texts.meskbin"), "german");
    EXPECT_EQ(read("hd.meskbin"), "large");
    EXPECT_EQ(read("level.meskmap"), "<none>");
    EXPECT_EQ(read("ignored.meskbin"), "<none>");
}

TEST_F(PackageBuilderTest, AllLanguagesWhenNoneAreGiven)
{
    Data("texts.meskbin", "german", "Game_de");
    Data("texts.meskbin", "french", "Game_fr");
    CFileSystem& fs = Start();
    EXPECT_TRUE(fs.BuildPackages("", true, false, false));
    for (const char* package : {"Game.mes", "Game_de.mes", "Game_fr.mes"})
        EXPECT_TRUE(std::filesystem::exists(m_Folder / package)) << package;
}

} // namespace
} // namespace Kelvo
