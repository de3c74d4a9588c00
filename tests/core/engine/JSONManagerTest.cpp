#include "core/engine/JSONManager.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

class JSONManagerTest : public ::testing::Test
{
protected:
    // Reads the text as "game.json" with the given current language.
    CJSONManager& Load(std::string_view text, std::string language = "en")
    {
        m_Language = std::move(language);
        const std::string path = m_Folder.Write("game.json", std::string(text));
        m_Manager = std::make_unique<CJSONManager>([this] { return m_Language; }, path);
        return *m_Manager;
    }

    Kelvo::Test::TempFolder m_Folder;
    std::string m_Language;
    std::unique_ptr<CJSONManager> m_Manager;
};

TEST_F(JSONManagerTest, StringValues)
{
    struct Case { const char* text; const char* key; bool found; const char* value; };
    const Case cases[] = {
        {R"({"a": "1", "b": "two"})", "b", true, "two"},
        {R"({"a": "1", "a": "2"})", "a", true, "2"},                 // later key wins
        {R"({"a": "1", "b": "x", "a": "2", "a": "3"})", "a", true, "3"},
        {R"({"t": {"en": "A"}, "t": {"en": "B"}})", "t", true, "B"}, // for objects too
        {R"({"hold": 2, "x": "y"})", "hold", false, ""},             // numbers are not kept
        {R"({"flag": true, "none": null})", "flag", false, ""},
        {R"({"q": "say \"hi\""})", "q", true, "say \"hi\""},         // escaped quote unescaped
        {R"({"p": "C:\\dir\n"})", "p", true, "C:\\\\dir\\n"},         // other escapes kept as written
        {R"(junk before {"k": "v"} junk after)", "k", true, "v"},
        {R"({"lang": {"de": "Hallo", "en": "Hello"}})", "lang", true, "Hello"},
        {R"({"obj": {"x": {"deep": "1"}}})", "obj", false, ""},      // object without own values
        {"no braces at all", "k", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CJSONManager& json = Load(c.text);
        std::string out = "untouched";
        EXPECT_EQ(json.GetString(c.key, out), c.found);
        EXPECT_EQ(out, c.found ? c.value : "untouched");
        EXPECT_EQ(json.FindString(c.key), c.value);
    }
}

TEST_F(JSONManagerTest, LanguageVariantsOfTexts)
{
    const char* text = R"({"title": {"fr": "Bonjour", "en": "Hello", "de": "Hallo"}})";
    EXPECT_EQ(Load(text, "en").FindString("title"), "Hello");
    EXPECT_EQ(Load(text, "de").FindString("title"), "Hallo");
    // An absent language answers the first language code in byte order.
    EXPECT_EQ(Load(text, "pl").FindString("title"), "Hallo");
    EXPECT_EQ(Load(R"({"t": {"fr": "1", "de": "2", "de": "3"}})", "pl").FindString("t"), "3");
    // A plain value under the key is preferred over an object's first value.
    EXPECT_EQ(Load(R"({"languages": "en, de"})", "pl").FindString("languages"), "en, de");
}

TEST_F(JSONManagerTest, ArraysOfObjects)
{
    CJSONManager& json = Load(R"({
        "splashscreen": [
            {"image": "logo.png", "hold": "2", "in": 1},
            {"image": "studio.png"}
        ],
        "strings": ["a", "b"]
    })");
    EXPECT_EQ(json.GetArraySize("splashscreen"), 2);
    EXPECT_EQ(json.GetArrayItemField("splashscreen", 0, "image"), "logo.png");
    EXPECT_EQ(json.GetArrayItemField("splashscreen", 0, "hold"), "2");
    EXPECT_EQ(json.GetArrayItemField("splashscreen", 0, "in"), "");
    EXPECT_EQ(json.GetArrayItemField("splashscreen", 1, "hold"), "");
    EXPECT_EQ(json.GetArrayItemField("splashscreen", 2, "image"), "");
    EXPECT_EQ(json.GetArrayItemField("splashscreen", -1, "image"), "");
    EXPECT_EQ(json.GetArraySize("strings"), 0);
    EXPECT_EQ(json.GetArraySize("missing"), 0);
}

TEST_F(JSONManagerTest, ArraysPerLanguage)
{
    const char* text = R"({"splash": {"en": [{"image": "en.png"}], "de": [{"image": "de.png"}, {"image": "x"}]}})";
    EXPECT_EQ(Load(text, "en").GetArrayItemField("splash", 0, "image"), "en.png");
    EXPECT_EQ(Load(text, "de").GetArraySize("splash"), 2);
    // Unknown language: the first language in key order.
    EXPECT_EQ(Load(text, "pl").GetArrayItemField("splash", 0, "image"), "de.png");
}

TEST_F(JSONManagerTest, BracesInsideStringsUpsetTheMatching)
{
    // The "{" inside the value is counted, so the object under "a" runs to the end.
    CJSONManager& json = Load(R"({"a": {"x": "{"}, "b": "kept?"})");
    EXPECT_EQ(json.FindString("b"), "");
}

TEST_F(JSONManagerTest, MalformedInputStaysInBounds)
{
    const char* cases[] = {
        R"({"a": "unterminated)",
        R"({"a": "x\)",
        R"({"a": {"b": [ {"c": "d")",
        R"({"a": [{{{{{{{)",
        "{",
        "}{",
        R"({"k":)",
        R"({:{:[:{)",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        CJSONManager& json = Load(text);
        EXPECT_EQ(json.FindString("a"), "");
        EXPECT_EQ(json.GetArraySize("a"), 0);
    }
    // A truncated file keeps what came before the cut.
    EXPECT_EQ(Load(R"({"a": "1", "b": "tr)").FindString("a"), "1");
}

// A "game.json" cut at any length: each text is there whole or not at all,
// and an array never has more elements than the whole file gives.
TEST_F(JSONManagerTest, AFileCutAtAnyLengthGivesOnlyWholeTexts)
{
    const std::string whole = R"({"title": "Kelvo demo", "languages": "en, de",)"
                              R"( "items": [{"name": "key"}, {"name": "lamp"}], "version": "12"})";
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        CJSONManager& json = Load(whole.substr(0, length));
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"title", "Kelvo demo"}, {"languages", "en, de"}, {"version", "12"}}) {
            const std::string read = json.FindString(key);
            EXPECT_TRUE(read.empty() || read == value) << key << " reads " << read;
            if (length == whole.size()) {
                EXPECT_EQ(read, value);
            }
        }
        EXPECT_LE(json.GetArraySize("items"), 2);
    }
}

TEST_F(JSONManagerTest, DeepNestingDoesNotExhaustTheStack)
{
    std::string text = R"({"top": "yes", "deep": )";
    text += std::string(100000, '{') + std::string(100000, '}') + "}";
    EXPECT_EQ(Load(text).FindString("top"), "yes");
}

TEST_F(JSONManagerTest, ManyUnmatchedBracketsGiveNoValues)
{
    // Every bracket lacks its partner (and no "}" ends the document early);
    // the value before them is kept.
    std::string text = R"({"kept": "yes", )";
    for (int i = 0; i < 32 * 1024; ++i)
        text += R"([{"":)";
    CJSONManager& json = Load(text);
    EXPECT_EQ(json.FindString("kept"), "yes");
    std::string out = "untouched";
    EXPECT_FALSE(json.GetString("", out));
    EXPECT_EQ(json.GetArraySize(""), 0);
    EXPECT_EQ(out, "untouched");
}

TEST_F(JSONManagerTest, MissingFileAnswersNothing)
{
    CJSONManager json(nullptr, m_Folder / "absent.json");
    std::string out;
    EXPECT_FALSE(json.GetString("a", out));
    EXPECT_EQ(json.GetArraySize("a"), 0);
}

} // namespace
} // namespace Kelvo
