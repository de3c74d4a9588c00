// README.md's complete first room, taken from exactly the text the README
// shows (its fenced blocks, each naming the file it goes into), added to a
// copy of the demo where the README says, and played: "New game" enters room
// A, the new sign enters the new room, which is drawn with its picture and
// text, and its sign leads back to the menu.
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
};

TEST_F(ReadmeFirstRoom, TheReadmesRoomIsEnteredFromRoomAAndLeadsBackToTheMenu)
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

    StartProgram();
    ASSERT_TRUE(Project());
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "stuck in " << CurrentNode();
    ASSERT_NO_FATAL_FAILURE(NameTheFirstPlayer("Bea"));
    ClickOn("Scene.NewGame");
    ASSERT_TRUE(Until([&] { return InNode("RoomA"); })) << "New game enters room A; stuck in " << CurrentNode();
    ASSERT_TRUE(OnScreen("Scene.ToMyRoom"));
    ClickOn("Scene.ToMyRoom");
    ASSERT_TRUE(Until([&] { return InNode("MyRoom"); })) << "the sign enters the room; stuck in " << CurrentNode();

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

} // namespace
} // namespace Kelvo::Test
