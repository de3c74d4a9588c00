#include "core/engine/Config.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Kelvo {
namespace {

// Writes configuration files into a fresh temporary folder.
class ConfigFile : public ::testing::Test
{
protected:
    // The base name to give the store.
    std::string Write(const std::string& options)
    {
        m_Folder.Write("game.mesk", "<?xml version=\"1.0\"?>\n<CONFIGURATION>\n" + options + "</CONFIGURATION>\n");
        return m_Folder / "game";
    }

    Kelvo::Test::TempFolder m_Folder;
};

std::string Value(const IConfig& config, const std::string& key)
{
    std::string value = "<absent>";
    config.GetString(key, value);
    return value;
}

TEST_F(ConfigFile, NestedGroupsGiveDottedKeys)
{
    CConfig config(Write("<OPTION NAME=\"FileSystem\">\n"
                         "  <OPTION NAME=\"RootPaths\">Game;Extra</OPTION>\n"
                         "  <OPTION NAME=\"Deep\"><OPTION NAME=\"Er\">2</OPTION></OPTION>\n"
                         "  <OPTION NAME=\"RootPaths\">Second</OPTION>\n"
                         "</OPTION>\n"
                         "<OPTION NAME=\"FileSystem.RootPaths\">Third</OPTION>\n"
                         "<OPTION NAME=\"Spaced\"> 1 </OPTION>\n"
                         "<OPTION><OPTION NAME=\"Hidden\">x</OPTION></OPTION>\n"
                         "<OPTION NAME=\"\"><OPTION NAME=\"Unnamed\">x</OPTION></OPTION>\n"
                         "<Other><OPTION NAME=\"PassedOn\">y</OPTION></Other>\n"
                         // The text ends the element, so the end tags after it climb
                         // past the root and the next value is the last one read.
                         "<OPTION NAME=\"TextFirst\">v<OPTION NAME=\"Lost\">z</OPTION></OPTION>\n"
                         "<OPTION NAME=\"Late\">w</OPTION>\n"
                         "<OPTION NAME=\"Gone\">u</OPTION>\n")
                       .c_str());
    // The first occurrence of a key wins.
    EXPECT_EQ(Value(config, "FileSystem.RootPaths"), "Game;Extra");
    EXPECT_EQ(Value(config, "FileSystem.Deep.Er"), "2");
    EXPECT_EQ(Value(config, "Spaced"), " 1 ");
    int spaced = 0;
    EXPECT_TRUE(config.GetInt("Spaced", spaced));
    EXPECT_EQ(spaced, 1);
    EXPECT_EQ(Value(config, "PassedOn"), "y");
    EXPECT_EQ(Value(config, "TextFirst"), "v");
    EXPECT_EQ(Value(config, "Late"), "w");
    for (const char* key : {"Hidden", "Unnamed", "Lost", "TextFirst.Lost", "Gone", "RootPaths"})
        EXPECT_EQ(Value(config, key), "<absent>") << key;
}

TEST_F(ConfigFile, DefaultsReplaceFileValues)
{
    CConfig config(Write("<OPTION NAME=\"FULLSCREEN\">0</OPTION>\n"
                         "<OPTION NAME=\"FONT_FILE\">other.meskfont</OPTION>\n"
                         "<OPTION NAME=\"FileSystem\"><OPTION NAME=\"RootPaths\">Mine</OPTION></OPTION>\n"
                         "<OPTION NAME=\"CurvePacks\">a.curves</OPTION>\n")
                       .c_str());
    SetDefaultConfigValues(config);
    const std::pair<const char*, const char*> expected[] = {
        {"FileSystem.RootPaths", "Game"}, {"FULLSCREEN", "1"},   {"Helpers.Enabled", "0"},
        {"USE_SAVE", "1"},                {"UseAtlas", "1"},     {"NO_SOUND", "0"},
        {"NO_MUSIC", "0"},                {"FONT_FILE", "fonts.meskfont"}, {"PROFILES_IN_GAME_DIR", "0"},
        {"CurvePacks", "a.curves"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(Value(config, key), value) << key;
}

TEST_F(ConfigFile, MissingOrBrokenFileLeavesOnlyWhatWasRead)
{
    CConfig missing((m_Folder / "absent").c_str());
    EXPECT_EQ(Value(missing, "FULLSCREEN"), "<absent>");
    SetDefaultConfigValues(missing);
    int fullscreen = 0;
    EXPECT_TRUE(missing.GetInt("FULLSCREEN", fullscreen));
    EXPECT_EQ(fullscreen, 1);
    EXPECT_EQ(Value(missing, "FONT_FILE"), "fonts.meskfont");

    CConfig broken(Write("<OPTION NAME=\"A\">1</OPTION><OPTION NAME=B>2</OPTION><OPTION NAME=\"C\">3</OPTION>").c_str());
    EXPECT_EQ(Value(broken, "A"), "1");
    EXPECT_EQ(Value(broken, "C"), "<absent>");
}

// A configuration file cut at any length: every setting whose element the
// cut leaves whole reads whole, one whose value the cut shortened is not
// read at all (a project name cut short names no project), and the defaults
// complete the store.
TEST_F(ConfigFile, AFileCutAtAnyLengthKeepsTheSettingsBeforeTheCut)
{
    const struct
    {
        const char* m_Key;
        const char* m_Value;
        const char* m_Element; // the element's end in the file
    } settings[] = {
        {"STARTUP_PROJECT", "demo.meskproject", "demo.meskproject</OPTION>"},
        {"FileSystem.NoPacks", "1", "1</OPTION></OPTION>"},
        {"DISABLE_FULLSCREEN", "1", "\"DISABLE_FULLSCREEN\">1</OPTION>"},
    };
    const std::string path = Write("<OPTION NAME=\"STARTUP_PROJECT\">demo.meskproject</OPTION>\n"
                                   "<OPTION NAME=\"FileSystem\"><OPTION NAME=\"NoPacks\">1</OPTION></OPTION>\n"
                                   "<OPTION NAME=\"DISABLE_FULLSCREEN\">1</OPTION>\n");
    const std::string whole = Kelvo::Test::TempFolder::Read(path + ".mesk");
    for (size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE("cut to " + std::to_string(length) + " bytes");
        const std::string cut = whole.substr(0, length);
        m_Folder.Write("game.mesk", cut);
        CConfig config(path.c_str());
        for (const auto& setting : settings) {
            const std::string value = Value(config, setting.m_Key);
            if (cut.find(setting.m_Element) != std::string::npos)
                EXPECT_EQ(value, setting.m_Value) << setting.m_Key;
            else
                EXPECT_TRUE(value == setting.m_Value || value == "<absent>") << setting.m_Key << " = " << value;
        }
        SetDefaultConfigValues(config);
        EXPECT_EQ(Value(config, "FONT_FILE"), "fonts.meskfont");
    }
}

TEST_F(ConfigFile, DeepNestingNeedsNoCallStack)
{
    std::string options;
    for (int i = 0; i < 100000; ++i)
        options += "<OPTION NAME=\"g\">";
    options += "<OPTION NAME=\"v\">1</OPTION>";
    CConfig config(Write(options).c_str());
    std::string key;
    for (int i = 0; i < 100000; ++i)
        key += "g.";
    EXPECT_EQ(Value(config, key + "v"), "1");
}

TEST(ConfigFileName, IsTheProgramNameWithMesk)
{
    EXPECT_EQ(CConfig::GetFileName("settings"), "settings.mesk");
    const std::string own = CConfig::GetFileName(nullptr);
    EXPECT_EQ(own, CConfig::GetFileName(""));
    // The test program has no extension to strip.
    EXPECT_EQ(own, "core_tests.mesk");
}

TEST(ConfigValues, ConvertLikeTheStandardFunctions)
{
    CConfig config("/nonexistent/none");
    struct SCase
    {
        const char* text;
        int integer;
        double number;
        bool flag;
    };
    const SCase cases[] = {
        {"1", 1, 1.0, true},           {"0", 0, 0.0, false},         {"true", 0, 0.0, false},
        {"  42abc", 42, 42.0, true},   {"-7", -7, -7.0, true},       {"2.75", 2, 2.75, true},
        {"99999999999", INT_MAX, 99999999999.0, true},               {"-99999999999", INT_MIN, -99999999999.0, true},
        {"abc", 0, 0.0, false},
    };
    for (const SCase& c : cases) {
        config.SetString("key", c.text);
        int integer = -1;
        double number = -1.0;
        bool flag = !c.flag;
        float single = -1.0f;
        EXPECT_TRUE(config.GetInt("key", integer));
        EXPECT_TRUE(config.GetDouble("key", number));
        EXPECT_TRUE(config.GetBool("key", flag));
        EXPECT_TRUE(config.GetFloat("key", single));
        EXPECT_EQ(integer, c.integer) << c.text;
        EXPECT_DOUBLE_EQ(number, c.number) << c.text;
        EXPECT_EQ(flag, c.flag) << c.text;
        EXPECT_FLOAT_EQ(single, static_cast<float>(c.number)) << c.text;
    }
    config.SetString("huge", "1e39");
    float single = 0.0f;
    EXPECT_TRUE(config.GetFloat("huge", single));
    EXPECT_TRUE(std::isinf(single));
}

TEST(ConfigValues, AbsentKeysLeaveTheOutputAlone)
{
    CConfig config("/nonexistent/none");
    std::string text = "kept";
    int integer = 5;
    bool flag = true;
    double number = 1.5;
    float single = 2.5f;
    EXPECT_FALSE(config.GetString("none", text));
    EXPECT_FALSE(config.GetInt("none", integer));
    EXPECT_FALSE(config.GetBool("none", flag));
    EXPECT_FALSE(config.GetDouble("none", number));
    EXPECT_FALSE(config.GetFloat("none", single));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(integer, 5);
    EXPECT_TRUE(flag);
    EXPECT_EQ(number, 1.5);
    EXPECT_EQ(single, 2.5f);
}

TEST(ConfigValues, SettersStoreText)
{
    CConfig config("/nonexistent/none");
    config.SetFloat("f", 2.0);
    EXPECT_EQ(Value(config, "f"), "2.000");
    int integer = 0;
    EXPECT_TRUE(config.GetInt("f", integer));
    EXPECT_EQ(integer, 2);
    config.SetFloat("f", -1.23456);
    EXPECT_EQ(Value(config, "f"), "-1.235");
    config.SetInt("i", -17);
    EXPECT_EQ(Value(config, "i"), "-17");
    config.SetBool("b", true);
    EXPECT_EQ(Value(config, "b"), "1");
    config.SetBool("b", false);
    EXPECT_EQ(Value(config, "b"), "0");

    config.SetString("s", "old");
    config.SetString("s", "");
    EXPECT_EQ(Value(config, "s"), "old");
    config.SetString("", "x");
    config.SetInt("", 1);
    config.SetFloat("", 1.0);
    EXPECT_EQ(Value(config, ""), "<absent>");
    EXPECT_FALSE(config.IsEditingEnabled(true));
}

TEST(ConfigWidescreen, IsReadOnceUnlessAskedAgain)
{
    CConfig config("/nonexistent/none");
    EXPECT_FALSE(config.IsWidescreen(false));
    EXPECT_EQ(Value(config, "WIDESCREEN"), "0");
    EXPECT_EQ(config.GetDesignWidth(), 1024);
    EXPECT_EQ(config.GetDesignHeight(), 768);

    config.SetInt("WIDESCREEN", 1);
    EXPECT_FALSE(config.IsWidescreen(false));
    EXPECT_EQ(config.GetDesignWidth(), 1024);
    EXPECT_TRUE(config.IsWidescreen(true));
    EXPECT_EQ(config.GetDesignWidth(), 1280);

    // Each store answers for its own values.
    CConfig other("/nonexistent/none");
    EXPECT_FALSE(other.IsWidescreen(false));
}

} // namespace
} // namespace Kelvo
