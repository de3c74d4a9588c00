// Maps whose files are damaged (cut short, unreadable, not there) are not
// entered: a switch leaves the player where they are, a start from such a
// map does not happen, and one log line names the file.
#include "game/project/ProjectMapDamage.h"
#include "tests/game/project/ProjectFlowTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace Kelvo::Test {
namespace {

struct SDamage
{
    const char* name;
    // What happens to the file's text; false: the file goes.
    std::function<bool(std::string&)> apply;
    const char* told;
};

const SDamage kDamages[] = {
    // The root stays open: no syntax error, only elements that never close.
    {"cut between tags",
     [](std::string& text) {
         text.resize(text.find("</OBJECT>") + 9);
         return true;
     },
     "cut short"},
    {"cut inside a tag",
     [](std::string& text) {
         text.resize(text.find("<OBJECT", text.find("<OBJECT") + 1) + 5);
         return true;
     },
     "unreadable"},
    {"gone", [](std::string&) { return false; }, "not found"},
};

// A main menu outside the contents, and the main content's kitchen and hall.
class ProjectDamagedMap : public ProjectFlowTest, public ::testing::WithParamInterface<SDamage>
{
protected:
    void SetUp() override
    {
        ProjectFlowTest::SetUp();
        m_Menu = Node<CProject_Hierarchy>("Menu", "CProject_Hierarchy", m_Project, "flowmenu.meskmap");
        SetBool(m_Menu, "Is Main Menu", true);
        m_Kitchen = Node<CProject_Hierarchy>("Kitchen", "CProject_Location", m_Main, "flowkitchen.meskmap");
        m_Hall = Node<CProject_Hierarchy>("Hall", "CProject_Location", m_Main, "flowhall.meskmap");
        Node<CProject_HUD>("HUD", "CProject_HUD", m_Main, "hud.meskmap");
        WriteFlowMap("flowmenu.meskmap", {{"Play", m_Hall}, {"Kitchen", m_Kitchen}}, {"Title"});
        WriteFlowMap("flowkitchen.meskmap", {{"ToHall", m_Hall}, {"ToMenu", m_Menu}}, {"Table"});
        WriteFlowMap("flowhall.meskmap", {{"ToKitchen", m_Kitchen}}, {"Door"});
    }

    void Damage(const std::string& fileName, const SDamage& damage)
    {
        const std::string path = m_Folder / ("Game/" + fileName);
        std::string text = TempFolder::Read(path);
        if (damage.apply(text))
            Data(fileName, text);
        else
            ASSERT_TRUE(std::filesystem::remove(path)) << fileName;
        m_FileSystem->RebuildFileMap(nullptr);
    }

    size_t LinesWith(const std::string& first, const std::string& second) const
    {
        const std::vector<std::string> lines = m_Log.Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.find(first) != std::string::npos && line.find(second) != std::string::npos;
        }));
    }

    // The map on screen is entered, started and active.
    void ExpectShown(const std::string& node, const char* object)
    {
        EXPECT_EQ(CurrentName(), node);
        std::shared_ptr<IHierarchy> map = m_Project->GetCurrentHierarchy();
        ASSERT_TRUE(map) << node;
        EXPECT_TRUE(map->IsActive()) << node;
        EXPECT_TRUE(Current(object)) << node;
    }

    std::shared_ptr<CProject_Hierarchy> m_Menu;
    std::shared_ptr<CProject_Hierarchy> m_Kitchen;
    std::shared_ptr<CProject_Hierarchy> m_Hall;
    CLogCapture m_Log;
};

TEST_P(ProjectDamagedMap, ASwitchWithinTheContentToADamagedMapLeavesThePlayerWhereTheyAre)
{
    Damage("flowhall.meskmap", GetParam());
    SetStart(m_Kitchen);
    Start();
    ExpectShown("Kitchen", "Table");
    Activate("ToHall");
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    ExpectShown("Kitchen", "Table");
    EXPECT_FALSE(m_Project->IsFadeOutRunning());
    EXPECT_EQ(LinesWith("\"flowhall.meskmap\"", GetParam().told), 1u);
    // The kitchen's other ways still lead on.
    Activate("ToMenu");
    Frame();
    ExpectShown("Menu", "Title");
}

TEST_P(ProjectDamagedMap, AContentWhoseMapToEnterIsDamagedIsLeftAgainForTheMapThePlayerCameFrom)
{
    Damage("flowhall.meskmap", GetParam());
    SetStart(m_Menu);
    Start();
    ExpectShown("Menu", "Title");
    // The content's maps are read only as the player enters it.
    Activate("Play");
    Frame();
    ExpectShown("Menu", "Title");
    EXPECT_FALSE(m_Project->GetCurrentGameContent());
    EXPECT_FALSE(m_Main->IsLoaded());
    EXPECT_EQ(LinesWith("\"flowhall.meskmap\"", GetParam().told), 1u);
    // Another way into the content still works.
    Activate("Kitchen");
    Frame();
    ExpectShown("Kitchen", "Table");
    EXPECT_EQ(m_Project->GetCurrentGameContent(), m_Main);
}

TEST_P(ProjectDamagedMap, TheMainMenuRequestToADamagedMenuIsDroppedOnce)
{
    Damage("flowmenu.meskmap", GetParam());
    SetStart(m_Kitchen);
    Start();
    ExpectShown("Kitchen", "Table");
    m_Project->LeaveToMainMenu();
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    ExpectShown("Kitchen", "Table");
    EXPECT_EQ(LinesWith("\"flowmenu.meskmap\"", GetParam().told), 1u);
}

TEST_P(ProjectDamagedMap, ADamagedStartUpMapIsNotEntered)
{
    Damage("flowmenu.meskmap", GetParam());
    SetStart(m_Menu);
    EXPECT_FALSE(Start());
    EXPECT_TRUE(IsStartupMapDamaged(*m_Project));
    EXPECT_FALSE(m_Project->GetCurrentHierarchy());
    EXPECT_FALSE(m_Project->GetCurrentNode());
    EXPECT_EQ(LinesWith("\"flowmenu.meskmap\"", "start-up map"), 1u);
    EXPECT_EQ(LinesWith("\"flowmenu.meskmap\"", GetParam().told), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, ProjectDamagedMap, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

} // namespace
} // namespace Kelvo::Test
