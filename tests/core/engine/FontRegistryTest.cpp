#include "core/engine/interface/ILocaleSystem.h"
#include "tests/core/engine/CoreWithFiles.h"
#include "tests/core/engine/XMLTestStreams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Kelvo {
namespace {

using ::testing::_;
using ::testing::Invoke;

class MockLocaleSystem : public ILocaleSystem
{
public:
    MOCK_METHOD(void, LoadDictionaryFiles, (const std::vector<std::string>&), (override));
    MOCK_METHOD(void, LoadDictionaries, (const std::string&), (override));
    MOCK_METHOD(bool, GetText, (const char*, std::string&), (override));
    MOCK_METHOD(std::string, Translate, (const char*), (override));
    MOCK_METHOD(std::string, ExpandReferences, (const std::string&), (override));
    MOCK_METHOD(bool, HasText, (const char*), (override));
    MOCK_METHOD(void, GetUsedCharacters, (std::set<uint32_t>&), (override));
    MOCK_METHOD(std::shared_ptr<ILocaleEditor>, GetEditor, (), (override));
    MOCK_METHOD(void, SetLocaleFlag, (uint32_t), (override));
    MOCK_METHOD(uint8_t, GetLocaleFlag, (), (override));
};

std::string Script(const std::string& body)
{
    return "<fontscript>" + body + "</fontscript>";
}

SFontDescription Font(CMesk& core, const std::string& name)
{
    SFontDescription font;
    EXPECT_TRUE(core.GetFontDescription(name, font)) << name;
    return font;
}

std::set<uint32_t> Range(uint32_t first, uint32_t last)
{
    std::set<uint32_t> codes;
    for (uint32_t code = first; code <= last; ++code)
        codes.insert(code);
    return codes;
}

class FontRegistryTest : public Test::CoreWithFiles
{
protected:
    FontRegistryTest()
    {
        MeskServices().m_LocaleSystem = m_Locale;
        ON_CALL(*m_Locale, GetUsedCharacters(_)).WillByDefault(Invoke([this](std::set<uint32_t>& codes) {
            codes = m_UsedCharacters;
        }));
    }

    // Reads one "font" element written as text.
    bool ReadElement(const std::string& element, float scale)
    {
        CXMLNodeEx node;
        node.Load(Kelvo::Test::TextStream(element), 0);
        return m_Core.ReadFontElement(node, scale);
    }

    std::shared_ptr<::testing::NiceMock<MockLocaleSystem>> m_Locale =
        std::make_shared<::testing::NiceMock<MockLocaleSystem>>();
    std::set<uint32_t> m_UsedCharacters{0x416, 0x2014};
};

TEST_F(FontRegistryTest, NamesIgnoreCaseAndAreStoredInLowerCase)
{
    Data("game.meskfont", Script(R"(<font name="Arial" size="20"/><font name="ARIAL" size="30"/>)"));
    Start();
    EXPECT_TRUE(m_Core.LoadFonts("game.meskfont", "en", 1.0f));
    EXPECT_EQ(m_Core.GetFontNames(), std::vector<std::string>{"arial"});
    EXPECT_EQ(Font(m_Core, "Arial").m_Size, 30);
    EXPECT_EQ(Font(m_Core, "ARIAL").m_Size, 30);
    EXPECT_FALSE(m_Core.AddFontDescription("aRiAl", SFontDescription()));
}

TEST_F(FontRegistryTest, FontAttributes)
{
    struct Case
    {
        const char* element;
        float scale;
        int32_t size, genSize;
        vec2 shadowOffset;
        bool hasShadow, dynamic;
    };
    const Case cases[] = {
        {R"(<font name="a"/>)", 1.0f, 12, 12, {}, false, false},
        {R"(<font name="a" size="20"/>)", 0.9375f, 20, 19, {}, false, false},
        {R"(<font name="a" size="12"/>)", 0.46875f, 12, 6, {}, false, false},
        {R"(<font name="a" size="0" gensize="30"/>)", 0.5f, 12, 30, {}, false, false},
        {R"(<font name="a" size="x7"/>)", 1.0f, 12, 12, {}, false, false},
        {R"(<font name="a" size="2147483647"/>)", 2.0f, 2147483647, 2147483647, {}, false, false},
        {R"(<font name="a" shadowoffset="0:0"/>)", 1.0f, 12, 12, {}, false, false},
        {R"(<font name="a" shadowoffset="2:0"/>)", 1.0f, 12, 12, {2, 0}, true, false},
        {R"(<font name="a" shadowoffset="3"/>)", 1.0f, 12, 12, {}, false, false},
        {R"(<font name="a" dynamic="true"/>)", 1.0f, 12, 12, {}, false, true},
        {R"(<font name="a" dynamic="1"/>)", 1.0f, 12, 12, {}, false, true},
        {R"(<font name="a" dynamic="yes"/>)", 1.0f, 12, 12, {}, false, false},
        {R"(<font name="a" dynamic="0"/>)", 1.0f, 12, 12, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        ASSERT_TRUE(ReadElement(c.element, c.scale));
        const SFontDescription font = Font(m_Core, "a");
        EXPECT_EQ(font.m_Size, c.size);
        EXPECT_EQ(font.m_GenSize, c.genSize);
        EXPECT_EQ(font.m_ShadowOffset, c.shadowOffset);
        EXPECT_EQ(font.m_HasShadow, c.hasShadow);
        EXPECT_EQ(font.m_Dynamic, c.dynamic);
        EXPECT_EQ(font.m_ShadowColor, color(0, 0, 0, 1));
        EXPECT_FALSE(font.m_HasLineHeight);
    }
}

TEST_F(FontRegistryTest, MetricsShadowColourAndSource)
{
    ASSERT_TRUE(ReadElement(R"(<font name="Title" source="Fonts/a.ttf" lineheight="30" ascender="junk")"
                            R"( shadowcolor="1:0.5:0:0.25"/>)",
                            1.0f));
    const SFontDescription font = Font(m_Core, "title");
    EXPECT_EQ(font.m_Source, "Fonts/a.ttf");
    EXPECT_TRUE(font.m_HasLineHeight);
    EXPECT_EQ(font.m_LineHeight, 30);
    EXPECT_TRUE(font.m_HasAscender);
    EXPECT_EQ(font.m_Ascender, 0);
    EXPECT_FALSE(font.m_HasDescender);
    EXPECT_EQ(font.m_ShadowColor, color(1.0f, 0.5f, 0.0f, 0.25f));

    // A later element replaces the whole entry, not only what it names.
    ASSERT_TRUE(ReadElement(R"(<font name="TITLE" size="14"/>)", 1.0f));
    EXPECT_FALSE(Font(m_Core, "title").m_HasLineHeight);
    EXPECT_EQ(Font(m_Core, "title").m_Source, "");
}

TEST_F(FontRegistryTest, ElementsThatRegisterNothing)
{
    for (const char* element : {R"(<font size="3"/>)", R"(<font name="" size="3"/>)", R"(<fnt name="a"/>)"}) {
        SCOPED_TRACE(element);
        EXPECT_FALSE(ReadElement(element, 1.0f));
    }
    EXPECT_TRUE(m_Core.GetFontNames().empty());
}

TEST_F(FontRegistryTest, LanguageGroupsOfTheCurrentLanguageOverrideInDocumentOrder)
{
    Data("game.meskfont",
         Script(R"(<font name="body" size="10"/>)"
                R"(<language name="DE"><font name="body" size="20"/><font size="5"/><other name="x"/></language>)"
                R"(<language name="fr"><font name="body" size="30"/><font name="frOnly"/></language>)"
                R"(<font name="late" size="11"/>)"
                R"(<language name="de"><font name="late" size="21"/></language>)"));
    Start();
    ASSERT_TRUE(m_Core.LoadFonts("game.meskfont", "de", 1.0f));
    EXPECT_EQ(m_Core.GetFontNames(), (std::vector<std::string>{"body", "late"}));
    EXPECT_EQ(Font(m_Core, "body").m_Size, 20);
    EXPECT_EQ(Font(m_Core, "late").m_Size, 21);

    ASSERT_TRUE(m_Core.LoadFonts("game.meskfont", "it", 1.0f));
    EXPECT_EQ(Font(m_Core, "body").m_Size, 10);
    EXPECT_EQ(Font(m_Core, "late").m_Size, 11);
}

TEST_F(FontRegistryTest, FilesThatAreNotFontScripts)
{
    Data("mesk.meskfont", Script(R"(<font name="engine"/>)"));
    Data("wrong.meskfont", R"(<fonts><font name="x"/></fonts>)");
    Data("upper.meskfont", R"(<FontScript><font name="upper"/></FontScript>)");
    Data("broken.meskfont", "<fontscript><font name=");
    Start();
    EXPECT_FALSE(m_Core.LoadFonts("missing.meskfont", "en", 1.0f));
    EXPECT_EQ(m_Core.GetFontNames(), std::vector<std::string>{"engine"});
    EXPECT_FALSE(m_Core.LoadFonts("wrong.meskfont", "en", 1.0f));
    EXPECT_EQ(m_Core.GetFontNames(), std::vector<std::string>{"engine"});
    m_Core.LoadFonts("broken.meskfont", "en", 1.0f);
    EXPECT_EQ(m_Core.GetFontNames().front(), "engine");
    EXPECT_TRUE(m_Core.LoadFonts("upper.meskfont", "en", 1.0f));
    EXPECT_EQ(m_Core.GetFontNames(), (std::vector<std::string>{"engine", "upper"}));
}

TEST_F(FontRegistryTest, WithoutAFontFileTheDeviceChoosesVariantAndScale)
{
    struct Case
    {
        const char* device;
        bool variantPresent;
        const char* expectedFile;
        int32_t genSize;
    };
    const Case cases[] = {
        {"iphone", true, "variant", 9},
        {"iphone", false, "plain", 9},
        {"iphone4", false, "plain", 19},
        {"windows", true, "variant", 20},
        {"windows", false, "plain", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.variantPresent ? " with variant" : ""));
        Kelvo::Test::TempFolder folder;
        m_Host->m_Config->m_Values["FileSystem.RootPaths"] = folder / "Game";
        m_Host->m_Config->m_Values["FONT_FILE"] = "fonts.meskfont";
        folder.Write("Game/mesk.meskfont", Script(R"(<font name="body" size="8"/><font name="engine"/>)"));
        folder.Write("Game/fonts.meskfont", Script(R"(<font name="body" size="20" source="plain"/>)"));
        if (c.variantPresent)
            folder.Write("Game/" + std::string(c.device) + "_fonts.meskfont",
                         Script(R"(<font name="body" size="20" source="variant"/>)"));
        Start();
        Device(c.device);
        EXPECT_TRUE(m_Core.LoadFonts("", "", 1.0f));
        const SFontDescription body = Font(m_Core, "body");
        EXPECT_EQ(body.m_Source, c.expectedFile);
        EXPECT_EQ(body.m_GenSize, c.genSize);
        EXPECT_EQ(m_Core.GetFontNames(), (std::vector<std::string>{"body", "engine"}));
    }
}

TEST_F(FontRegistryTest, WithoutAFontFileTheCurrentLanguageApplies)
{
    m_Host->m_Config->m_Values["CURRENT_LANGUAGE"] = "de";
    Data("x.txt", "x", "Game_de");
    Data("mesk.meskfont", Script(R"(<language name="de"><font name="german"/></language>)"));
    Start();
    // No "FONT_FILE": the engine's file alone decides.
    EXPECT_TRUE(m_Core.LoadFonts("", "fr", 2.0f));
    EXPECT_EQ(m_Core.GetFontNames(), std::vector<std::string>{"german"});
    EXPECT_EQ(Font(m_Core, "german").m_GenSize, 12);
}

TEST_F(FontRegistryTest, GlyphSetsAccumulatePerSourceAndSize)
{
    Data("a.meskfont", Script(R"(<font name="one" source="f.ttf" size="10"/><font name="two" source="f.ttf" gensize="10"/>)"
                              R"(<font name="big" source="f.ttf" size="40"/>)"));
    Start();
    ASSERT_TRUE(m_Core.LoadFonts("a.meskfont", "en", 1.0f));

    std::set<uint32_t> expected = Range(32, 687);
    expected.insert({0x416, 0x2014});
    EXPECT_EQ(Font(m_Core, "one").m_GlyphSet, expected);

    std::set<uint32_t> codes{7};
    EXPECT_TRUE(m_Core.GetFontGlyphSet("f.ttf", 10, codes));
    std::set<uint32_t> withSeven = expected;
    withSeven.insert(7);
    EXPECT_EQ(codes, withSeven);

    std::set<uint32_t> untouched{1, 2};
    EXPECT_FALSE(m_Core.GetFontGlyphSet("f.ttf", 11, untouched));
    EXPECT_FALSE(m_Core.GetFontGlyphSet("F.TTF", 10, untouched));
    EXPECT_EQ(untouched, (std::set<uint32_t>{1, 2}));

    // Removing an entry leaves its codes recorded.
    EXPECT_TRUE(m_Core.RemoveFontDescription("BIG"));
    EXPECT_FALSE(m_Core.RemoveFontDescription("big"));
    EXPECT_TRUE(m_Core.GetFontGlyphSet("f.ttf", 40, codes));
}

TEST_F(FontRegistryTest, SetKeepsTheGlyphSetAndRecordsItUnderTheNewSize)
{
    ASSERT_TRUE(ReadElement(R"(<font name="a" source="f.ttf"/>)", 1.0f));
    const std::set<uint32_t> registered = Font(m_Core, "a").m_GlyphSet;

    SFontDescription changed;
    changed.m_Source = "g.ttf";
    changed.m_GenSize = 33;
    changed.m_GlyphSet = {1, 2, 3};
    EXPECT_FALSE(m_Core.SetFontDescription("b", changed));
    EXPECT_TRUE(m_Core.SetFontDescription("A", changed));
    EXPECT_EQ(Font(m_Core, "a").m_GlyphSet, registered);
    EXPECT_EQ(Font(m_Core, "a").m_Source, "g.ttf");
    std::set<uint32_t> codes;
    EXPECT_TRUE(m_Core.GetFontGlyphSet("g.ttf", 33, codes));
    EXPECT_EQ(codes, registered);
}

TEST_F(FontRegistryTest, AddRefillsTheDefaultSetWithPrintableAscii)
{
    ASSERT_TRUE(ReadElement(R"(<font name="fromfile"/>)", 1.0f));
    m_UsedCharacters = {0x500};
    SFontDescription added;
    added.m_GlyphSet = {1};
    EXPECT_TRUE(m_Core.AddFontDescription("Added", added));
    std::set<uint32_t> expected = Range(32, 126);
    expected.insert(0x500);
    EXPECT_EQ(Font(m_Core, "added").m_GlyphSet, expected);
    // An added font records no glyphs of its own.
    std::set<uint32_t> codes;
    EXPECT_FALSE(m_Core.GetFontGlyphSet("", 12, codes));

    // The refilled default set is what later file fonts get: it is not empty.
    ASSERT_TRUE(ReadElement(R"(<font name="later"/>)", 1.0f));
    EXPECT_EQ(Font(m_Core, "later").m_GlyphSet, expected);
}

TEST_F(FontRegistryTest, WithoutLocalisationTheDefaultSetIsTheRange)
{
    MeskServices().m_LocaleSystem.reset();
    ASSERT_TRUE(ReadElement(R"(<font name="a"/>)", 1.0f));
    EXPECT_EQ(Font(m_Core, "a").m_GlyphSet, Range(32, 687));
}

TEST_F(FontRegistryTest, FontKey)
{
    SFontDescription font;
    font.m_Source = "Fonts/arial.ttf";
    font.m_GenSize = 24;
    EXPECT_EQ(m_Core.MakeFontKey(font), "FONTS/ARIAL_TTF_24");
    font.m_Source = "a.b.c";
    font.m_GenSize = -3;
    EXPECT_EQ(m_Core.MakeFontKey(font), "A_B_C_-3");
}

TEST_F(FontRegistryTest, ScaledFontScriptFillsMissingGenerationSizes)
{
    Data("fonts.meskfont",
         Script(R"(<font name="a" size="24"/><font name="b" size="24" gensize="30"/><font name="c"/>)"
                R"(<language name="de"><font name="d" size="40"/><font name="e" size="9" gensize="4"/></language>)"
                R"(<language name="fr"><FONT name="f" size="11"/><text name="g" size="8"/></language>)"
                R"(<other size="8"/>)"));
    Start();
    ASSERT_TRUE(m_Core.WriteScaledFontScript("fonts.meskfont", m_Folder / "out", 0.5f));

    CXMLNodeEx written;
    written.Load(Kelvo::Test::TextStream(Kelvo::Test::TempFolder::Read(m_Folder / "out/fonts.meskfont")), 0);
    ASSERT_TRUE(written.IsNamed("fontscript"));
    auto gensize = [&](int child, int grandChild = -1) {
        std::shared_ptr<IXMLNode> node = written.GetChild(child);
        if (grandChild >= 0)
            node = node->GetChild(grandChild);
        return node->HasAttribute("gensize") ? std::string(node->GetAttribute("gensize")) : "<none>";
    };
    EXPECT_EQ(gensize(0), "12");
    EXPECT_EQ(gensize(1), "30");
    EXPECT_EQ(gensize(2), "0");
    EXPECT_EQ(gensize(3, 0), "20");
    EXPECT_EQ(gensize(3, 1), "4");
    EXPECT_EQ(gensize(4, 0), "6");
    EXPECT_EQ(gensize(4, 1), "<none>");
    EXPECT_EQ(gensize(5), "<none>");
}

TEST_F(FontRegistryTest, ScaledFontScriptRefusals)
{
    Data("fonts.meskfont", Script(R"(<font name="a" size="24"/>)"));
    Data("wrong.meskfont", "<fonts/>");
    Start();
    EXPECT_FALSE(m_Core.WriteScaledFontScript("missing.meskfont", m_Folder / "out", 0.5f));
    EXPECT_FALSE(m_Core.WriteScaledFontScript("wrong.meskfont", m_Folder / "out", 0.5f));
    // The output must lie outside the data folders.
    EXPECT_FALSE(m_Core.WriteScaledFontScript("fonts.meskfont", m_Folder / "Game", 0.5f));
    EXPECT_FALSE(m_Core.WriteScaledFontScript("fonts.meskfont", "", 0.5f));
    EXPECT_EQ(Kelvo::Test::TempFolder::Read(m_Folder / "Game/fonts.meskfont"), Script(R"(<font name="a" size="24"/>)"));
}

} // namespace
} // namespace Kelvo
