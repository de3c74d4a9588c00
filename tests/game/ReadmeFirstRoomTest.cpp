// README.md's complete first room, taken from exactly the text the README
// shows (its fenced blocks, each naming the file it goes into), added to a
// copy of the demo where the README says, and played: "New game" enters room
// A, the new sign enters the new room, which is drawn with its picture and
// text, and its sign, whose picture says "Menu", leads back to the menu; an
// edit of the room shows in a new game, not in a save made before it.
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/VisibleObject.h"
#include "tests/game/DemoCopySupport.h"
#include "widgets/Label.h"

#include <map>
#include <sstream>

namespace Kelvo::Test {
namespace {

// The README's fenced blocks whose info string is "xml <file>", by file.
std::map<std::string, std::string> XmlBlocksByFile(const std::string& readme)
{
    std::map<std::string, std::string> blocks;
    std::istringstream lines(readme);
    std::string line;
    std::string file;
    std::string block;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (!inside && line.rfind("```xml ", 0) == 0) {
            inside = true;
            file = line.substr(7);
            block.clear();
        } else if (inside && line == "```") {
            inside = false;
            EXPECT_EQ(blocks.count(file), 0u) << file << " is given twice";
            blocks[file] = block;
        } else if (inside) {
            block += line + "\n";
        }
    }
    EXPECT_FALSE(inside) << "a block is left open";
    return blocks;
}

// Where the element "<OBJECT" opening at 'open' closes: the start of its "</OBJECT>".
size_t ClosingTagOf(const std::string& text, size_t open)
{
    int depth = 0;
    for (size_t at = open; at != std::string::npos;) {
        const size_t next = text.find("<OBJECT", at);
        const size_t close = text.find("</OBJECT>", at);
        if (close == std::string::npos)
            return std::string::npos;
        if (next != std::string::npos && next < close) {
            const size_t end = text.find('>', next);
            if (end == std::string::npos)
                return std::string::npos;
            if (text[end - 1] != '/')
                ++depth;
            at = end + 1;
            continue;
        }
        if (--depth == 0)
            return close;
        at = close + 9;
    }
    return std::string::npos;
}

class ReadmeFirstRoom : public DemoCopyTest
{
protected:
    bool Until(const std::function<bool()>& holds, int seconds = 5)
    {
        for (int frame = 0; frame < seconds * kTicksPerSecond; ++frame) {
            if (holds())
                return true;
            Frames(1);
        }
        return holds();
    }

    bool InNode(const std::string& name) const
    {
        return CurrentNode() == name && Project()->GetCurrentHierarchy() && !Project()->IsFadeOutRunning() &&
               !Project()->IsSwitchingMap();
    }

    std::shared_ptr<CHierarchyObject> OnScreen(const std::string& path) const
    {
        std::shared_ptr<IHierarchy> map = Project() ? Project()->GetCurrentHierarchy() : nullptr;
        return map ? map->FindObjectByPath(path) : nullptr;
    }

    // The README's room, its location and the sign to it, put into the copy
    // of the demo where the README says.
    void AddTheReadmesRoom()
    {
        const std::map<std::string, std::string> blocks = XmlBlocksByFile(TempFolder::Read(SourceDir() + "/README.md"));
        ASSERT_EQ(blocks.size(), 3u);
        ASSERT_EQ(blocks.count("Game/my_room.meskmap"), 1u);
        ASSERT_EQ(blocks.count("Game/demo.meskproject"), 1u);
        ASSERT_EQ(blocks.count("Game/room_a.meskmap"), 1u);

        // The room's map as it stands.
        m_GameFolder.Write("Game/my_room.meskmap", blocks.at("Game/my_room.meskmap"));
        // The location right after the line that opens the game content "Game".
        std::string project = TempFolder::Read(m_Root + "/" + Demo::kProjectFile);
        const size_t content = project.find("CLASSNAME=\"CProject_GameContent\"");
        ASSERT_NE(content, std::string::npos);
        const size_t contentLineEnd = project.find('\n', content);
        ASSERT_NE(project.substr(content, contentLineEnd - content).find("NAME=\"Game\""), std::string::npos);
        project.insert(contentLineEnd + 1, blocks.at("Game/demo.meskproject"));
        m_GameFolder.Write("Game/" + std::string(Demo::kProjectFile), project);
        // The sign as the last child of room A's "Scene".
        std::string room = TempFolder::Read(m_Root + "/" + Demo::kRoomAMap);
        const size_t sceneName = room.find("NAME=\"Scene\"");
        ASSERT_NE(sceneName, std::string::npos);
        const size_t scene = room.rfind("<OBJECT", sceneName);
        const size_t sceneEnd = ClosingTagOf(room, scene);
        ASSERT_NE(sceneEnd, std::string::npos);
        room.insert(sceneEnd, blocks.at("Game/room_a.meskmap"));
        m_GameFolder.Write("Game/" + std::string(Demo::kRoomAMap), room);
    }

    // The first start: a player named, "New game", and the sign in room A
    // to the room.
    void EnterTheRoomFromANewGame()
    {
        ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "stuck in " << CurrentNode();
        ClickOn("Scene.NewGame");
        ASSERT_TRUE(Until([&] { return InNode("RoomA"); })) << "New game enters room A; stuck in " << CurrentNode();
        ASSERT_TRUE(OnScreen("Scene.ToMyRoom"));
        ClickOn("Scene.ToMyRoom");
        ASSERT_TRUE(Until([&] { return InNode("MyRoom"); })) << "the sign enters the room; stuck in " << CurrentNode();
    }
};

TEST_F(ReadmeFirstRoom, TheReadmesRoomIsEnteredFromRoomAAndLeadsBackToTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(AddTheReadmesRoom());
    StartProgram();
    ASSERT_TRUE(Project());
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "stuck in " << CurrentNode();
    ASSERT_NO_FATAL_FAILURE(NameTheFirstPlayer("Bea"));
    ASSERT_NO_FATAL_FAILURE(EnterTheRoomFromANewGame());

    Frames(kTicksPerSecond);
    for (const char* path : {"Scene.Picture", "Scene.Text", "Scene.ToMenu"}) {
        auto object = std::dynamic_pointer_cast<CVisibleObject>(OnScreen(path));
        ASSERT_TRUE(object) << path;
        EXPECT_TRUE(object->IsVisibleInTree()) << path;
    }
    auto text = std::dynamic_pointer_cast<CLabel>(OnScreen("Scene.Text"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "MY_ROOM");
    // Its lines are built in its font: the text is drawn.
    EXPECT_GT(text->GetLineCount(), 0u);
    auto picture = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen("Scene.Picture"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 1024.0f);

    ClickOn("Scene.ToMenu");
    EXPECT_TRUE(Until([&] { return InNode("MainMenu"); })) << "its sign leads to the menu; stuck in " << CurrentNode();
    for (const char* told : {"which does not exist", "has no field", "has no event"})
        EXPECT_EQ(LinesWith({told}), std::vector<std::string>{});
}

// What README.md says of trying an edit: a save keeps the room as it was
// when saved, so "Continue" shows it so, and "New game" reads the edited map.
TEST_F(ReadmeFirstRoom, AnEditOfTheRoomShowsInANewGameAndNotInASaveMadeBeforeIt)
{
    ASSERT_NO_FATAL_FAILURE(AddTheReadmesRoom());
    StartProgram();
    ASSERT_TRUE(Project());
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "stuck in " << CurrentNode();
    ASSERT_NO_FATAL_FAILURE(NameTheFirstPlayer("Bea"));
    ASSERT_NO_FATAL_FAILURE(EnterTheRoomFromANewGame());
    const auto textAt = [&] {
        auto text = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen("Scene.Text"));
        return text ? text->GetPosition() : vec2{-1.0f, -1.0f};
    };
    ASSERT_TRUE(textAt() == vec2(262.0f, 140.0f));
    // Saved as the HUD's "Menu" leaves for the menu.
    ClickOn("HUDScene.HUD.Menu");
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for the menu; stuck in " << CurrentNode();
    EndProgram();

    // The text moved down in the room's map.
    std::string room = TempFolder::Read(m_Root + "/my_room.meskmap");
    const std::string was = "<PROPERTY NAME=\"Transformation.Position\">262:140</PROPERTY>";
    ASSERT_NE(room.find(was), std::string::npos);
    room.replace(room.find(was), was.size(), "<PROPERTY NAME=\"Transformation.Position\">262:400</PROPERTY>");
    m_GameFolder.Write("Game/my_room.meskmap", room);

    StartProgram();
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "stuck in " << CurrentNode();
    ClickOn("Scene.Continue");
    ASSERT_TRUE(Until([&] { return InNode("MyRoom"); })) << "Continue resumes in the room; stuck in " << CurrentNode();
    EXPECT_TRUE(textAt() == vec2(262.0f, 140.0f)) << "Continue shows the room as saved; the text is at " << textAt().x
                                                   << "," << textAt().y;
    ClickOn("HUDScene.HUD.Menu");
    ASSERT_NO_FATAL_FAILURE(EnterTheRoomFromANewGame());
    EXPECT_TRUE(textAt() == vec2(262.0f, 400.0f)) << "New game shows the edit; the text is at " << textAt().x << ","
                                                   << textAt().y;
    EndProgram();
}

// The words the demo's pictures show, as scripts/make_demo_art draws them:
// the last quoted text of the line (its continued lines joined) that draws
// words into the picture.
std::map<std::string, std::string> PictureWords()
{
    std::map<std::string, std::string> words;
    std::istringstream lines(TempFolder::Read(SourceDir() + "/scripts/make_demo_art"));
    std::string line;
    std::string joined;
    while (std::getline(lines, line)) {
        joined += line;
        if (!joined.empty() && joined.back() == '\\') {
            joined.pop_back();
            continue;
        }
        std::istringstream parts(joined);
        std::string command;
        std::string picture;
        parts >> command >> picture;
        const size_t close = joined.rfind('\'');
        const size_t open = close == std::string::npos || close == 0 ? std::string::npos : joined.rfind('\'', close - 1);
        const bool drawsWords = command.ends_with("_button") || joined.find("-annotate") != std::string::npos;
        if (drawsWords && picture.ends_with(".png") && open != std::string::npos)
            words[picture] = joined.substr(open + 1, close - open - 1);
        joined.clear();
    }
    return words;
}

// The README's sign back to the menu shows a picture whose words say so.
TEST(ReadmeFirstRoomText, TheSignBackToTheMenuShowsAPictureThatSaysMenu)
{
    const std::map<std::string, std::string> words = PictureWords();
    ASSERT_EQ(words.count("sign_room_b.png"), 1u);
    ASSERT_EQ(words.at("sign_room_b.png"), "Room B >");
    const std::map<std::string, std::string> blocks = XmlBlocksByFile(TempFolder::Read(SourceDir() + "/README.md"));
    ASSERT_EQ(blocks.count("Game/my_room.meskmap"), 1u);
    const std::string& room = blocks.at("Game/my_room.meskmap");
    // The menu's start-up map node in the demo's project.
    const size_t target = room.find("<PROPERTY NAME=\"Target\">-801612259:34245:42529:24:1:59:139:12:155:162:84<");
    ASSERT_NE(target, std::string::npos) << "no sign to the menu";
    const size_t sign = room.rfind("<OBJECT", target);
    const std::string key = "<PROPERTY NAME=\"Graphics.Texture Name\">";
    const size_t picture = room.find(key, sign);
    ASSERT_LT(picture, target) << "the sign shows no picture";
    const size_t from = picture + key.size();
    const std::string name = room.substr(from, room.find('<', from) - from);
    ASSERT_EQ(words.count(name), 1u) << name << " is no picture of the demo's with words";
    EXPECT_TRUE(words.at(name).find("Menu") != std::string::npos)
        << "the sign to the menu shows " << name << ", which reads \"" << words.at(name) << "\"";
}

} // namespace
} // namespace Kelvo::Test
