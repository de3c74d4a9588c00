// A copy of the demo whose project cannot be read (no "Game" folder at all,
// or the project file cut) ends with -1 as before, and the player who
// started it sees a box saying the data is corrupted instead of nothing.
#include "core/engine/interface/IMesk.h"
#include "platform/sys/window/MessageBox.h"
#include "platform/sys/window/MessageQueue.h"
#include "tests/game/DemoCopySupport.h"

namespace Kelvo::Test {
namespace {

class DemoUnreadableProject : public DemoCopyTest
{
protected:
    DemoUnreadableProject()
    {
        SetMessageBoxDisplay([this](HWND, const char* text, const char* caption, UINT) {
            m_Boxes.push_back(std::string(caption) + ": " + text);
            return true;
        });
    }
    ~DemoUnreadableProject() override { SetMessageBoxDisplay(nullptr); }

    int Run()
    {
        // Should the program start after all, its loop ends at once.
        PostQuitMessage(0);
        const int result = RunApplication(nullptr, nullptr, "", SW_SHOWNORMAL);
        for (MSG left{}; PeekMessage(&left, nullptr, 0, 0, PM_REMOVE);) {
        }
        return result;
    }

public:
    // The damages, for a table of pointers to them.
    void RemoveGameFolder() { ASSERT_GT(std::filesystem::remove_all(m_Root), 0u); }
    void CutProject() { Cut(Demo::kProjectFile, TempFolder::Read(m_Root + "/" + Demo::kProjectFile).size() / 2); }
    void CutProjectBetweenTags() { CutBetweenTags(Demo::kProjectFile); }

protected:

    std::vector<std::string> m_Boxes;
};

TEST_F(DemoUnreadableProject, AStartWithNoReadableProjectShowsTheCorruptedDataBoxAndEndsWithMinusOne)
{
    struct SCase
    {
        const char* name;
        void (DemoUnreadableProject::*damage)();
    };
    const SCase cases[] = {
        {"no Game folder", &DemoUnreadableProject::RemoveGameFolder},
        {"project cut in half", &DemoUnreadableProject::CutProject},
        {"project cut between tags", &DemoUnreadableProject::CutProjectBetweenTags},
    };
    for (const SCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove_all(m_Root);
        std::filesystem::copy(SourceDir() + "/demo/Game", m_Root, std::filesystem::copy_options::recursive);
        m_Log.clear();
        m_Boxes.clear();
        (this->*row.damage)();
        EXPECT_EQ(Run(), -1);
        EXPECT_EQ(m_Boxes, std::vector<std::string>{"Error: Data corrupted. Please reinstall the application."});
        // The lines that name the file stay; the box's own line follows them.
        const std::vector<std::string> told = LinesWith({"\"demo.meskproject\"", "start-up project"});
        ASSERT_FALSE(told.empty());
        const auto file = std::find(m_Log.begin(), m_Log.end(), told.back());
        const auto box = std::find(m_Log.begin(), m_Log.end(), m_Boxes.empty() ? "-" : m_Boxes.front());
        EXPECT_LT(file, box);
        EXPECT_EQ(GetMeskInstance(), nullptr);
    }
}

// The program that starts is not told anything of the kind.
TEST_F(DemoUnreadableProject, ADemoThatStartsShowsNoBox)
{
    StartProgram();
    ASSERT_TRUE(Project());
    Frames(2);
    EXPECT_TRUE(m_Boxes.empty()) << ::testing::PrintToString(m_Boxes);
}

} // namespace
} // namespace Kelvo::Test
