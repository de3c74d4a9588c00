// Damaged copies of the demo: every broken file is told in one log line that
// names it and what was wrong, while the game keeps its fallbacks.
#include "core/engine/interface/IHost.h"
#include "core/engine/interface/IMesk.h"
#include "platform/sys/window/Window.h"
#include "tests/game/DemoCopySupport.h"

namespace Kelvo::Test {
namespace {

class DemoDamagedData : public DemoCopyTest
{
};

TEST_F(DemoDamagedData, AStartWhoseProjectCannotBeLoadedEndsWithMinusOneAndShowsNoWindow)
{
    Remove(Demo::kProjectFile);
    // The window made before the failure, looked at when the failure is told.
    const SApplicationHooks installed = ApplicationHooks();
    HWND window = nullptr;
    ApplicationHooks().m_RegisterGameObjectLibrary = [&](IMesk* core) {
        window = core->GetHost()->GetWindowHandle();
        installed.m_RegisterGameObjectLibrary(core);
    };
    bool shownAtFailure = true;
    SetLogSink([&](const std::string& line) {
        m_Log.push_back(line);
        if (line.find("start-up project") != std::string::npos) {
            WINDOWINFO info{};
            info.cbSize = sizeof info;
            shownAtFailure = !GetWindowInfo(window, &info) || (info.dwStyle & WS_VISIBLE) != 0;
        }
    });

    EXPECT_EQ(RunApplication(nullptr, nullptr, "", SW_SHOWNORMAL), -1);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(shownAtFailure);
    EXPECT_EQ(LinesWith({"demo.meskproject", "not found"}).size(), 1u);
    EXPECT_EQ(GetMeskInstance(), nullptr);
}

TEST_F(DemoDamagedData, ACutProjectFileIsToldWithItsName)
{
    struct Case
    {
        bool betweenTags;
        const char* told;
    };
    const Case cases[] = {{true, "cut short"}, {false, "syntax error"}};
    for (const Case& c : cases) {
        m_Log.clear();
        if (c.betweenTags)
            CutBetweenTags(Demo::kProjectFile);
        else
            CutInsideTag(Demo::kProjectFile);
        // What is left of the project may or may not start: either way the
        // cut is told.
        m_Application = CreateApplication(nullptr, "");
        EndProgram();
        EXPECT_EQ(LinesWith({"demo.meskproject", c.told}).size(), 1u) << c.told;
        std::filesystem::copy_file(SourceDir() + "/demo/Game/" + Demo::kProjectFile, m_Root + "/" + Demo::kProjectFile,
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST_F(DemoDamagedData, ADamagedMenuMapIsToldAndTheGameGoesOn)
{
    CutBetweenTags(Demo::kMenuMap);
    StartProgram();
    ASSERT_TRUE(Project());
    Frames(4 * kTicksPerSecond);
    // Told at each load of the file.
    EXPECT_GE(LinesWith({"menu.meskmap", "cut short"}).size(), 1u);
    EXPECT_TRUE(m_Application->GetWindowHandle()) << "the program still runs";
}

TEST_F(DemoDamagedData, AMissingPictureOrFontFileIsToldOnceAndTheMenuStillComes)
{
    struct Case
    {
        const char* removed;
        std::vector<std::string> told;
    };
    // The menu's picture, and the face of the menu's welcome label (a label
    // in the demo's "label" font).
    const Case cases[] = {
        {"menu.png", {"image \"menu.png\"", "no such file", "placeholder"}},
        {"DejaVuSans.ttf", {"font \"label\"", "DejaVuSans.ttf", "not drawn"}},
    };
    for (const Case& c : cases) {
        m_Log.clear();
        Remove(c.removed);
        StartProgram();
        ASSERT_TRUE(Project());
        Frames(4 * kTicksPerSecond);
        EXPECT_EQ(CurrentNode(), "MainMenu") << c.removed;
        EXPECT_EQ(LinesWith(c.told).size(), 1u) << c.removed;
        EndProgram();
        DestroyMeskEngine();
        std::filesystem::copy_file(SourceDir() + "/demo/Game/" + c.removed, m_Root + "/" + c.removed);
    }
}

} // namespace
} // namespace Kelvo::Test
