#include "core/engine/LocaleSystem.h"

#include "core/engine/interface/ILoadInfo.h"
#include "core/engine/interface/IPortingManager.h"
#include "core/engine/LocaleEditor.h"
#include "core/engine/Spreadsheet.h"
#include "core/filesystem/MemoryStream.h"
#include "core/base/Log.h"
#include "tests/core/engine/DataServicesTest.h"
#include "tests/support/PortingManagerMock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace Kelvo {
namespace {

using ::testing::NiceMock;
using ::testing::Return;
using ::testing::ReturnRef;

using Kelvo::test::MockPortingManager;

class MockLoadInfo : public ILoadInfo
{
public:
    MOCK_METHOD(bool, ReadBinary, (std::shared_ptr<IStreamReader>), (override));
    MOCK_METHOD(bool, ParseXml, (std::shared_ptr<IXMLNode>), (override));
    MOCK_METHOD(void, ApplyBuild, (const SBuildLoadValues&), (override));
    MOCK_METHOD(bool, IsLoaded, (), (override));
    MOCK_METHOD(const LanguagePacks&, GetLanguagePacks, (), (override));
    MOCK_METHOD(const std::vector<std::string>&, GetPackages, (), (override));
    MOCK_METHOD(const std::vector<std::string>&, GetLocalizedPackages, (), (override));
    MOCK_METHOD(const std::vector<std::string>&, GetAtlases, (), (override));
    MOCK_METHOD(const std::vector<std::string>&, GetTextFiles, (), (override));
    MOCK_METHOD(const std::vector<std::string>&, GetMultivalueGroups, (), (override));
    MOCK_METHOD(const std::string&, GetFontDescription, (), (override));
    MOCK_METHOD(float, GetMaxZoomFactor, (unsigned), (override));
    MOCK_METHOD(const std::string&, GetVideoExtension, (), (override));
    MOCK_METHOD(int, GetAtlasFormat, (), (override));
};

class LocaleSystemTest : public Kelvo::Test::DataServicesTest
{
protected:
    // A dictionary file in the data folder.
    void Dictionary(const std::string& name, const TextDictionary& texts)
    {
        auto writer = std::make_shared<CMemoryStreamWriter>();
        ASSERT_TRUE(WriteSpreadsheet(writer, texts));
        Data(name, std::string(writer->GetData().begin(), writer->GetData().end()));
    }

    // The platform's dictionaries, as the device description names them.
    void PlatformDictionaries(const std::string& names)
    {
        auto porting = std::make_shared<NiceMock<MockPortingManager>>();
        ON_CALL(*porting, GetDictionaries()).WillByDefault(Return(names));
        MeskFactories().m_CreatePortingManager = [porting] { return porting; };
    }

    CLocaleSystem& StartLocale()
    {
        Start();
        m_System = CLocaleSystem::Create();
        EXPECT_TRUE(m_System);
        return *m_System;
    }

    CLocaleSystem& WithTexts(const TextDictionary& texts)
    {
        CLocaleSystem& system = StartLocale();
        system.GetEditor()->ReplaceTexts(texts);
        return system;
    }

    std::string Text(const char* id)
    {
        std::string out = "<untouched>";
        m_System->GetText(id, out);
        return out;
    }

    std::shared_ptr<CLocaleSystem> m_System;
};

struct SReferenceCase
{
    const char* text;
    const char* expanded;
};

TEST_F(LocaleSystemTest, ReferencesResolveToTextsAndGameVariables)
{
    SetGameVariables(R"json({"k": "from json", "echo": "$(echo)", "inner": "$(b)"})json");
    CLocaleSystem& system = WithTexts({{"b", "B"}, {"c", "C$(b)"}, {"echo", "$(json:echo)"}});
    const SReferenceCase cases[] = {
        {"x$(b)y$(b)", "xByB"},
        {"$(c)/$(b)", "CB/B"},
        {"$(undefined) $(undefined)", "$(undefined) $(undefined)"},
        {"$()", "$()"},
        {"$(b) and $(", "B and $("},
        {"$(json:k)!", "from json!"},
        {"$(json:absent)", "$(json:absent)"},
        // A value that holds the reference itself leaves it as it is.
        {"[$(echo)]", "[$(echo)]"},
        // References inside a replacement are not resolved again.
        {"$(json:inner)", "$(b)"},
        {"no references", "no references"},
    };
    for (const SReferenceCase& c : cases)
        EXPECT_EQ(system.ExpandReferences(c.text), c.expanded) << c.text;
    EXPECT_EQ(Text("echo"), "$(echo)");
}

TEST_F(LocaleSystemTest, TextsExpandOnceWhenFirstAskedFor)
{
    CLocaleSystem& system = WithTexts({{"a", "$(b)$(b)"}, {"b", "B"}});
    EXPECT_EQ(Text("a"), "BB");
    // The expansion is kept: a later change of b does not reach a.
    system.GetEditor()->SetText("b", "Z");
    EXPECT_EQ(Text("a"), "BB");
    EXPECT_EQ(Text("b"), "Z");
}

TEST_F(LocaleSystemTest, ReferenceLoopsEnd)
{
    WithTexts({{"self", "x$(self)y"}, {"ping", "1$(pong)"}, {"pong", "2$(ping)"}});
    // A text that reaches itself sees its own expansion as empty.
    EXPECT_EQ(Text("self"), "xy");
    EXPECT_EQ(Text("ping"), "12");
    EXPECT_EQ(Text("pong"), "2");
}

TEST_F(LocaleSystemTest, DeepReferenceChainsStopWithoutExhaustingTheStack)
{
    TextDictionary texts;
    const int depth = 5000;
    for (int i = 0; i < depth; ++i)
        texts["t" + std::to_string(i)] = "$(t" + std::to_string(i + 1) + ")";
    texts["t" + std::to_string(depth)] = "end";
    CLocaleSystem& system = WithTexts(texts);
    const std::string first = Text("t0");
    EXPECT_EQ(first.rfind("$(t", 0), 0u) << first;
    EXPECT_EQ(Text("t4990"), "end");
    std::set<uint32_t> codes;
    system.GetUsedCharacters(codes);
    EXPECT_TRUE(codes.count('$'));
}

TEST_F(LocaleSystemTest, TextsDoublingThemselvesThroughThirtyLevelsAreCut)
{
    // T0 would be 2^30 copies of the last text: a gigabyte.
    TextDictionary texts;
    const int levels = 30;
    for (int i = 0; i < levels; ++i) {
        const std::string next = "$(T" + std::to_string(i + 1) + ")";
        texts["T" + std::to_string(i)] = next + next;
    }
    texts["T" + std::to_string(levels)] = "\xE2\x82\xAC";
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    CLocaleSystem& system = WithTexts(texts);
    const std::string first = Text("T0");
    const std::string again = Text("T0");
    SetLogSink({});

    EXPECT_LE(first.size(), CLocaleSystem::kMaxExpandedLength);
    EXPECT_GT(first.size(), CLocaleSystem::kMaxExpandedLength - 3);
    // Cut between whole characters, and the same text every time.
    EXPECT_EQ(first.size() % 3, 0u);
    EXPECT_EQ(first.find_first_not_of("\xE2\x82\xAC"), std::string::npos);
    EXPECT_EQ(again, first);
    // Texts short enough keep all of themselves.
    EXPECT_EQ(Text("T20").size(), 3u << 10);
    // One line for each text that was cut, naming it.
    const auto cut = [&](const std::string& id) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(" " + id + " ") != std::string::npos; });
    };
    EXPECT_EQ(cut("T0"), 1);
    EXPECT_EQ(cut("T20"), 0);

    std::set<uint32_t> codes;
    system.GetUsedCharacters(codes);
    EXPECT_EQ(codes, (std::set<uint32_t>{0x20AC}));
}

TEST_F(LocaleSystemTest, ManyTextsReferringToOneLongTextStayWithinTheDictionarysBound)
{
    // A small file: BIG expands to the per-text limit, and every R text
    // refers to it, together far more than the dictionary may hold.
    const size_t copies = CLocaleSystem::kMaxDictionaryExpansion / CLocaleSystem::kMaxExpandedLength + 16;
    TextDictionary texts{{"A", std::string(1024, 'a')}};
    for (size_t i = 0; i < 1100; ++i)
        texts["BIG"] += "$(A)";
    for (size_t i = 0; i < copies; ++i)
        texts["R" + std::to_string(1000 + i)] = "$(BIG)";
    Dictionary("text.xml", texts);
    PlatformDictionaries("text.xml");
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& line) { lines.push_back(line); });
    StartLocale();
    // Asked for in the order of their ids.
    TextDictionary expanded;
    size_t total = 0;
    for (const auto& [id, text] : texts)
        total += (expanded[id] = Text(id.c_str())).size();
    SetLogSink({});

    EXPECT_LE(total, CLocaleSystem::kMaxDictionaryExpansion + CLocaleSystem::kMaxExpandedLength);
    // The texts expanded first are whole, the later ones cut; none is lost.
    const std::string& big = expanded["BIG"];
    EXPECT_EQ(big.size(), CLocaleSystem::kMaxExpandedLength);
    EXPECT_EQ(expanded["R1000"], big);
    const std::string& last = expanded["R" + std::to_string(1000 + copies - 1)];
    EXPECT_FALSE(last.empty());
    EXPECT_LT(last.size(), big.size());
    EXPECT_EQ(big.compare(0, last.size(), last), 0);
    // One line for the bound however many texts it cuts, and one for BIG.
    EXPECT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
}

TEST_F(LocaleSystemTest, UnknownAndEmptyIds)
{
    CLocaleSystem& system = WithTexts({{"known", "text"}});
    std::string out = "kept";
    EXPECT_FALSE(system.GetText("", out));
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(system.GetText(nullptr, out));
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(system.GetText("UNKNOWN", out));
    EXPECT_EQ(out, "UNKNOWN");
    EXPECT_TRUE(system.GetText("known", out));
    EXPECT_EQ(out, "text");

    EXPECT_EQ(system.Translate("UNKNOWN"), "UNKNOWN");
    EXPECT_EQ(system.Translate(""), "");
    EXPECT_EQ(system.Translate("known"), "text");
    EXPECT_TRUE(system.HasText("known"));
    EXPECT_FALSE(system.HasText("Known"));
    EXPECT_FALSE(system.HasText(""));
    EXPECT_FALSE(system.HasText(nullptr));
}

TEST_F(LocaleSystemTest, LaterDictionariesOverrideEarlierOnes)
{
    Dictionary("text.xml", {{"A", "desktop a"}, {"B", "desktop b"}});
    Dictionary("text_ios.xml", {{"B", "ios b"}, {"C", "ios c"}});
    Data("broken.xml", "<Workbook><Worksheet>");
    PlatformDictionaries("missing.xml; broken.xml ;text.xml;\ttext_ios.xml\n");
    CLocaleSystem& system = StartLocale();
    EXPECT_EQ(Text("A"), "desktop a");
    EXPECT_EQ(Text("B"), "ios b");
    EXPECT_EQ(Text("C"), "ios c");
    EXPECT_EQ(system.GetEditor()->GetMainDictionaryName(), "text.xml");

    // A new list replaces the table; the first name stays the first ever loaded.
    system.LoadDictionaries("text_ios.xml");
    EXPECT_FALSE(system.HasText("A"));
    EXPECT_EQ(Text("B"), "ios b");
    EXPECT_EQ(system.GetEditor()->GetMainDictionaryName(), "text.xml");

    system.LoadDictionaryFiles({});
    EXPECT_FALSE(system.HasText("B"));
    EXPECT_EQ(system.GetEditor()->GetMainDictionaryName(), "text.xml");
}

// A dictionary cut at any length is taken whole or ignored, never in part,
// and the dictionaries beside it load either way.
TEST_F(LocaleSystemTest, ADictionaryCutAtAnyLengthIsTakenWholeOrIgnored)
{
    Dictionary("text.xml", {{"A", "desktop a"}, {"B", "desktop b"}});
    Dictionary("whole.xml", {{"B", "ios b"}, {"C", "ios c"}, {"D", "ios d"}});
    const std::string whole = ReadData("whole.xml");
    for (size_t length = 0; length < whole.size(); ++length)
        Data("cut" + std::to_string(length) + ".xml", whole.substr(0, length));
    CLocaleSystem& system = StartLocale();
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        system.LoadDictionaries("text.xml;cut" + std::to_string(length) + ".xml");
        EXPECT_EQ(Text("A"), "desktop a");
        const bool taken = Text("B") == "ios b";
        EXPECT_EQ(Text("B"), taken ? "ios b" : "desktop b");
        EXPECT_EQ(system.HasText("C"), taken);
        EXPECT_EQ(system.HasText("D"), taken);
        if (taken) {
            EXPECT_EQ(Text("C"), "ios c");
            EXPECT_EQ(Text("D"), "ios d");
        }
    }
}

// A dictionary cut anywhere is read once: what is wrong with it is logged
// once, whichever name its worksheet element has.
TEST_F(LocaleSystemTest, ACutDictionaryLogsItsFaultOnce)
{
    Dictionary("plain.xml", {{"B", "ios b"}, {"C", "ios c"}});
    const std::string plain = ReadData("plain.xml");
    std::string prefixed = plain;
    for (const std::string tag : {"<Worksheet", "</Worksheet"}) {
        const size_t at = prefixed.find(tag);
        ASSERT_NE(at, std::string::npos);
        prefixed.insert(at + tag.find('W'), "ss:");
    }
    const std::pair<std::string, const std::string*> kinds[] = {{"plain", &plain}, {"prefixed", &prefixed}};
    for (const auto& [kind, whole] : kinds)
        for (size_t length = 1; length < whole->size(); ++length)
            Data(kind + std::to_string(length) + ".xml", whole->substr(0, length));
    Data("prefixed.xml", prefixed);
    CLocaleSystem& system = StartLocale();
    system.LoadDictionaries("prefixed.xml");
    EXPECT_EQ(Text("C"), "ios c") << "the prefixed workbook reads whole";

    size_t syntaxErrors = 0;
    for (const auto& [kind, whole] : kinds) {
        for (size_t length = 1; length < whole->size(); ++length) {
            SCOPED_TRACE(kind + " cut to " + std::to_string(length) + " bytes");
            std::vector<std::string> lines;
            SetLogSink([&](const std::string& line) { lines.push_back(line); });
            system.LoadDictionaries(kind + std::to_string(length) + ".xml");
            SetLogSink({});
            EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size())
                << ::testing::PrintToString(lines);
            syntaxErrors += std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                return line.find("syntax error") != std::string::npos;
            });
        }
    }
    EXPECT_GT(syntaxErrors, 0u) << "some cuts end inside a tag";
}

TEST_F(LocaleSystemTest, SpreadsheetProgramsWorksheetNameLoads)
{
    Data("text.xml", "<?xml version=\"1.0\"?>\n<Workbook><ss:Worksheet ss:Name=\"Sheet1\"><Table>"
                                 "<Row><Cell><Data ss:Type=\"String\">HELLO</Data></Cell>"
                                 "<Cell><Data ss:Type=\"String\">Hello &amp; welcome</Data></Cell></Row>"
                                 "</Table></ss:Worksheet></Workbook>");
    PlatformDictionaries("text.xml");
    EXPECT_EQ(StartLocale().Translate("HELLO"), "Hello & welcome");
}

TEST_F(LocaleSystemTest, TheLoadInformationsTextsComeBeforeThePlatforms)
{
    Dictionary("text.xml", {{"WHO", "platform"}});
    Dictionary("texts_game.xml", {{"WHO", "load information"}});
    PlatformDictionaries("text.xml");
    auto loadInfo = std::make_shared<NiceMock<MockLoadInfo>>();
    const std::vector<std::string> files = {"texts_game.xml"};
    ON_CALL(*loadInfo, GetTextFiles()).WillByDefault(ReturnRef(files));
    ON_CALL(*loadInfo, IsLoaded()).WillByDefault(Return(false));
    m_Core.SetLoadInfo(loadInfo);

    // Not loaded: the platform's list.
    EXPECT_EQ(StartLocale().Translate("WHO"), "platform");
    ON_CALL(*loadInfo, IsLoaded()).WillByDefault(Return(true));
    m_System->LoadDictionaries("");
    EXPECT_EQ(m_System->Translate("WHO"), "load information");
}

TEST_F(LocaleSystemTest, UsedCharactersFollowTheExpandedTexts)
{
    CLocaleSystem& system = WithTexts({{"a", "$(b)\xC5\xBC"}, {"b", "\xE2\x82\xAC"}});
    std::set<uint32_t> codes;
    system.GetUsedCharacters(codes);
    EXPECT_EQ(codes, (std::set<uint32_t>{0x017C, 0x20AC}));

    system.GetEditor()->SetText("c", "Q");
    codes.clear();
    system.GetUsedCharacters(codes);
    EXPECT_EQ(codes, (std::set<uint32_t>{'Q', 0x017C, 0x20AC}));

    system.LoadDictionaryFiles({});
    system.GetUsedCharacters(codes);
    EXPECT_TRUE(codes.empty());
}

TEST_F(LocaleSystemTest, TheFlagWordGivesItsLowByte)
{
    CLocaleSystem& system = StartLocale();
    EXPECT_EQ(system.GetLocaleFlag(), 0);
    system.SetLocaleFlag(0x1234);
    EXPECT_EQ(system.GetLocaleFlag(), 0x34);
}

} // namespace
} // namespace Kelvo
