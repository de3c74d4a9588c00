// The developer console's output buffer, its object printer and the
// browsing commands a submitted line runs against the cursor.
#include "core/reflection/Property.h"
#include "tests/game/project/console/ConsoleTestSupport.h"
#include "tests/support/FieldSetters.h"
#include "widgets/Widget.h"

namespace Kelvo::Test {
namespace {

using Lines = std::vector<std::string>;

class ConsoleCommands : public ConsoleTest
{
protected:
    // root: Menu (Play, Options (Sound)), Scene (Button); 5 objects below root.
    void MakeTree()
    {
        m_Menu = Make("Menu", m_Root);
        m_Play = Make("Play", m_Menu);
        Make("Sound", Make("Options", m_Menu));
        Make("Button", Make("Scene", m_Root));
    }

    std::shared_ptr<CHierarchyObject> m_Menu;
    std::shared_ptr<CHierarchyObject> m_Play;
};

TEST_F(ConsoleCommands, BufferKeepsTheNewest300Lines)
{
    for (int i = 0; i < 301; ++i)
        m_Console->AddLine(std::to_string(i), {1, 1, 1, 1}, false);
    ASSERT_EQ(m_Console->GetLines().size(), 300u);
    EXPECT_EQ(m_Console->GetLines().front().m_Text, "1");
    EXPECT_EQ(m_Console->GetLines().back().m_Text, "300");
    EXPECT_TRUE(m_Console->GetHistory().empty());
}

TEST_F(ConsoleCommands, EveryLineIsEchoedGreenAndRememberedUnlessNoCursorOrClosed)
{
    m_Console->Execute("no such command");
    ASSERT_EQ(m_Console->GetLines().size(), 1u);
    EXPECT_EQ(m_Console->GetLines()[0].m_Text, "no such command");
    EXPECT_EQ(m_Console->GetLines()[0].m_Color, color(0, 1, 0, 1));
    EXPECT_EQ(m_Console->GetHistory(), Lines{"no such command"});
    EXPECT_EQ(m_Console->GetHistoryPosition(), 1);

    m_Console->SetOpen(false);
    m_Console->Execute("dir");
    m_Console->SetOpen(true);
    CConsole::ReleaseInstance();
    m_Console = CConsole::GetInstance();
    m_Console->SetOpen(true);
    m_Console->Execute("dir");
    EXPECT_TRUE(m_Console->GetLines().empty()) << "a console without a cursor drops the line";
}

TEST_F(ConsoleCommands, OneWordCommandsCompareTheWholeLineIgnoringCase)
{
    struct SCase
    {
        const char* m_Line;
        bool m_Clears;
    };
    const SCase cases[] = {{"cls", true}, {"CLS", true}, {"cLs", true}, {" cls", false}, {"cls x", false},
                           {"cls.", false}};
    for (const SCase& c : cases) {
        m_Console->AddLine("before", {1, 1, 1, 1}, false);
        m_Console->Execute(c.m_Line);
        EXPECT_EQ(m_Console->GetLines().empty(), c.m_Clears) << c.m_Line;
        m_Console->ClearOutput();
    }
}

TEST_F(ConsoleCommands, CdMovesByChildNameOrByPathAndCdDotDotMovesUp)
{
    MakeTree();
    struct SCase
    {
        const char* m_Line;
        const char* m_Cursor;
    };
    // Each line from where the one before left the cursor.
    const SCase cases[] = {
        {"cd menu", "root.Menu"},
        {"cd Options", "root.Menu.Options"},
        {"cd..", "root.Menu"},
        {"cd ..", "root.Menu"},
        {"cd root.Scene.Button", "root.Scene.Button"},
        {"CD..", "root.Scene"},
        {"cd nothing", "root.Scene"},
        {"cd Menu.Play", "root.Menu.Play"},
        {"cd..", "root.Menu"},
        {"cd..", "root"},
        {"cd..", "root"},
        {"cd Menu Play", "root"},
    };
    for (const SCase& c : cases) {
        m_Console->Execute(c.m_Line);
        EXPECT_EQ(CursorName(), c.m_Cursor) << c.m_Line;
    }
    EXPECT_EQ(m_Console->GetLines().size(), std::size(cases)) << "moves print nothing but the echo";
}

TEST_F(ConsoleCommands, PrintingCommandsWalkTheCursorsTree)
{
    MakeTree();
    EXPECT_EQ(Run({"dir"}), (Lines{"dir", "Menu", "Scene"}));
    EXPECT_EQ(Run({"subtree"}), (Lines{"subtree", "root", "  Menu", "    Play", "    Options", "      Sound", "  Scene",
                                       "    Button"}));
    EXPECT_EQ(Run({"chcount"}), (Lines{"chcount", "6"}));
    EXPECT_EQ(Run({"cd menu", "chcount"}), (Lines{"cd menu", "chcount", "3"}));
    EXPECT_EQ(Run({"cd play", "dir", "chcount"}), (Lines{"cd play", "dir", "chcount", "0"}));
    EXPECT_EQ(Run({"roots"}), (Lines{"roots", "root"}));
    // The root's name joins the history in white; other output only the lines.
    EXPECT_EQ(m_Console->GetHistory(), (Lines{"dir", "subtree", "chcount", "cd menu", "chcount", "cd play", "dir",
                                              "chcount", "roots", "root"}));
    EXPECT_EQ(m_Console->GetLines().back().m_Color, color(1, 1, 1, 1));
    EXPECT_EQ(m_Console->GetLines()[1].m_Color, color(1, 1, 1, 1)) << m_Console->GetLines()[1].m_Text;
}

TEST_F(ConsoleCommands, ChildCountCountsEveryDescendant)
{
    std::shared_ptr<CHierarchyObject> first = Make("First", m_Root);
    Make("Second", m_Root);
    for (const char* name : {"A", "B", "C"})
        Make(name, first);
    EXPECT_EQ(Run({"chcount"}), (Lines{"chcount", "5"}));
}

TEST_F(ConsoleCommands, ExitClosesSoTheNextLineIsDropped)
{
    EXPECT_EQ(Run({"exit", "dir"}), Lines{"exit"});
    EXPECT_FALSE(m_Console->IsOpen());
}

TEST_F(ConsoleCommands, ThreeWordsOrUnknownTwoWordLinesOnlyEcho)
{
    MakeTree();
    EXPECT_EQ(Run({"cd menu now", "go menu", "print me"}), (Lines{"cd menu now", "go menu", "print me"}));
    EXPECT_EQ(CursorName(), "root");
}

TEST_F(ConsoleCommands, PrintOfAPlainObjectGivesFourFixedLinesThenEveryField)
{
    MakeTree();
    m_Console->Execute("cd menu");
    const Lines lines = Run({"print"});
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "print");
    EXPECT_EQ(lines[1], "Object root.Menu [CHierarchyObject] properties:");
    EXPECT_EQ(lines[2], "Globals:");
    EXPECT_EQ(lines[3], "  Visible: 1");
    EXPECT_EQ(lines[4], "Locals:");
    ASSERT_EQ(lines.size(), 5u + static_cast<size_t>(m_Menu->GetPropertyCount()));
    for (int i = 0; i < m_Menu->GetPropertyCount(); ++i) {
        std::string value;
        m_Menu->GetProperty(i)->GetString(value);
        EXPECT_EQ(lines[5 + size_t(i)], "  " + m_Menu->GetProperty(i)->GetName() + ": " + value);
    }
}

TEST_F(ConsoleCommands, PrintOfAWidgetAddsItsInputFlagsAndGlobalPosition)
{
    std::shared_ptr<CHierarchyObject> panel = Make("Panel", m_Root, "CWidget");
    std::shared_ptr<CHierarchyObject> widget = Make("Play", panel, "CWidget");
    const std::string placement = "Transformation";
    test::SetLibraryField(panel, "Position", "500:380", &placement);
    test::SetLibraryField(widget, "Position", "12.5:4", &placement);
    test::SetLibraryField(widget, "No Input", "1");
    test::SetLibraryField(widget, "Enabled", "0");
    m_Console->Execute("cd root.Panel.Play");
    const Lines lines = Run({"print"});
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[1], "Object root.Panel.Play [CWidget] properties:");
    EXPECT_EQ((Lines{lines.begin() + 2, lines.begin() + 8}),
              (Lines{"Globals:", "  Visible: 1", "  Enabled: 0", "  No input: 1", "  Absolute position: 512.5, 384",
                     "Locals:"}));
}

TEST_F(ConsoleCommands, AHiddenParentMakesTheObjectPrintInvisible)
{
    std::shared_ptr<CHierarchyObject> parent = Make("Hidden", m_Root, "CWidget");
    std::shared_ptr<CHierarchyObject> child = Make("Shown", parent, "CWidget");
    test::SetLibraryField(parent, "Visible", "0");
    bool own = false;
    test::LibraryField(child, "Visible")->GetBool(own);
    ASSERT_TRUE(own);
    m_Console->Execute("cd root.Hidden.Shown");
    const Lines lines = Run({"print"});
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], "  Visible: 0");
}

TEST_F(ConsoleCommands, LanguageSwitchesTheFilesAndRestartsTheMapsObjects)
{
    m_Console->Execute("language de");
    EXPECT_EQ(m_FileSystem->GetLanguage(), "de");
    EXPECT_EQ(m_Renderer->m_Frees, std::vector<bool>{true});
    // One word is no language switch.
    m_Console->Execute("language");
    EXPECT_EQ(m_Renderer->m_Frees.size(), 1u);
}

} // namespace
} // namespace Kelvo::Test
