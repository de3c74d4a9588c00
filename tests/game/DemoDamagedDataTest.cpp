// Damaged copies of the demo: every broken file is told in one log line that
// names it and what was wrong, while the game keeps its fallbacks.
#include "core/engine/interface/IHost.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/Window.h"
#include "widgets/EditBox.h"
#include "tests/game/DemoCopySupport.h"

namespace Kelvo::Test {
namespace {

class DemoDamagedData : public DemoCopyTest
{
protected:
    struct SRun
    {
        int result = 0;
        HWND window = nullptr;
        bool shownAtFailure = true;
        // Whether the box said the data is corrupted, and the game's window
        // still stood behind it then.
        bool told = false;
        bool windowBehindTheBox = false;
    };

    // The whole program run; the window made before a failure is looked at
    // when the log line holding the text tells of it.
    SRun RunToFailure(const std::string& failure)
    {
        SRun run;
        const SApplicationHooks installed = ApplicationHooks();
        ApplicationHooks().m_RegisterGameObjectLibrary = [&](IMesk* core) {
            run.window = core->GetHost()->GetWindowHandle();
            installed.m_RegisterGameObjectLibrary(core);
        };
        SetLogSink([&](const std::string& line) {
            m_Log.push_back(line);
            if (line.find(failure) != std::string::npos) {
                WINDOWINFO info{};
                info.cbSize = sizeof info;
                run.shownAtFailure = !GetWindowInfo(run.window, &info) || (info.dwStyle & WS_VISIBLE) != 0;
            }
            if (line == "Error: Data corrupted. Please reinstall the application.") {
                run.told = true;
                run.windowBehindTheBox = run.window && IsWindow(run.window);
            }
        });
        // Should the program start after all, its loop ends at once instead
        // of running on; a start that fails leaves the request, taken here.
        PostQuitMessage(0);
        run.result = RunApplication(nullptr, nullptr, "", SW_SHOWNORMAL);
        for (MSG left{}; PeekMessage(&left, nullptr, 0, 0, PM_REMOVE);) {
        }
        ApplicationHooks() = installed;
        SetLogSink([this](const std::string& line) { m_Log.push_back(line); });
        return run;
    }

    void Restore(const std::string& name)
    {
        std::filesystem::copy_file(SourceDir() + "/demo/Game/" + name, m_Root + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // A file cut short, one that does not parse, and one that is not there.
    struct SDamage
    {
        void (DemoDamagedData::*apply)(const std::string&);
        const char* told;
    };
    static std::vector<SDamage> MapDamages()
    {
        return {
            {&DemoDamagedData::CutBetweenTags, "cut short"},
            {&DemoDamagedData::CutInsideTag, "unreadable"},
            {&DemoDamagedData::Remove, "not found"},
        };
    }
};

// A project read only in part would start a game that is not all there: a
// cut or unreadable one ends the program as a missing one does. The box that
// tells it comes once the game's window has gone.
TEST_F(DemoDamagedData, AStartWhoseProjectCannotBeLoadedEndsWithMinusOneAndShowsNoWindow)
{
    for (const SDamage& damage : MapDamages()) {
        SCOPED_TRACE(damage.told);
        m_Log.clear();
        (this->*damage.apply)(Demo::kProjectFile);
        const SRun run = RunToFailure("start-up project");
        EXPECT_EQ(run.result, -1);
        ASSERT_NE(run.window, nullptr);
        EXPECT_FALSE(run.shownAtFailure);
        EXPECT_TRUE(run.told) << "the player is told the data is corrupted";
        EXPECT_FALSE(run.windowBehindTheBox) << "the game's empty window stands behind the box";
        EXPECT_FALSE(LinesWith({"demo.meskproject", damage.told}).empty());
        // A damaged file is told with its damage, and every failed start with the file.
        const size_t told = std::string(damage.told) == "not found" ? 1u : 2u;
        EXPECT_EQ(LinesWith({"\"demo.meskproject\"", "start-up project"}).size(), told);
        EXPECT_EQ(GetMeskInstance(), nullptr);
        Restore(Demo::kProjectFile);
    }
}

// Part of the title would be the first thing the player saw: the program
// ends as when its project cannot be loaded, with the same box.
TEST_F(DemoDamagedData, AStartWhoseStartUpMapIsDamagedEndsWithMinusOneAndShowsNoWindow)
{
    for (const SDamage& damage : MapDamages()) {
        SCOPED_TRACE(damage.told);
        m_Log.clear();
        (this->*damage.apply)(Demo::kIntroMap);
        const SRun run = RunToFailure("start-up map");
        EXPECT_EQ(run.result, -1);
        ASSERT_NE(run.window, nullptr);
        EXPECT_FALSE(run.shownAtFailure);
        EXPECT_TRUE(run.told) << "the player is told the data is corrupted";
        EXPECT_FALSE(run.windowBehindTheBox) << "the game's empty window stands behind the box";
        EXPECT_EQ(LinesWith({"\"intro.meskmap\"", "start-up map", damage.told}).size(), 1u);
        EXPECT_EQ(GetMeskInstance(), nullptr);
        Restore(Demo::kIntroMap);
    }
}

// The title cannot go on to a damaged menu: the switch is not made, and the
// program ends to say the data is corrupted, as a damaged title does.
TEST_F(DemoDamagedData, ADamagedMenuMapEndsTheProgramToTellTheDataIsCorrupted)
{
    for (const SDamage& damage : MapDamages()) {
        SCOPED_TRACE(damage.told);
        m_Log.clear();
        (this->*damage.apply)(Demo::kMenuMap);
        StartProgram();
        ASSERT_TRUE(Project());
        Frames(4 * kTicksPerSecond);
        // Told at each load of the file.
        EXPECT_GE(LinesWith({"menu.meskmap", damage.told}).size(), 1u);
        // The title's switch to the menu is not made, and told once.
        EXPECT_EQ(CurrentNode(), "Intro");
        EXPECT_FALSE(Project()->IsFadeOutRunning());
        EXPECT_EQ(LinesWith({"\"menu.meskmap\"", damage.told, "not made"}).size(), 1u);
        EXPECT_TRUE(m_Application->MustTellDataCorrupted()) << "the player is not told";
        // The window is asked to close, which ends the loop.
        MSG close{};
        EXPECT_TRUE(PeekMessage(&close, m_Application->GetWindowHandle(), WM_CLOSE, WM_CLOSE, PM_REMOVE))
            << "the program goes on running on the title";
        EndProgram();
        DestroyMeskEngine();
        Restore(Demo::kMenuMap);
    }
}

// The game's maps are read as "New game" enters the game: a damaged first room
// sends the player back to the menu.
TEST_F(DemoDamagedData, ADamagedFirstRoomLeavesThePlayerInTheMenu)
{
    for (const SDamage& damage : MapDamages()) {
        SCOPED_TRACE(damage.told);
        m_Log.clear();
        (this->*damage.apply)(Demo::kRoomAMap);
        StartProgram();
        ASSERT_TRUE(Project());
        Frames(4 * kTicksPerSecond);
        ASSERT_EQ(CurrentNode(), "MainMenu");
        ASSERT_NO_FATAL_FAILURE(NameTheFirstPlayer("Bea"));
        ClickOn("Scene.NewGame");
        Frames(3 * kTicksPerSecond);
        EXPECT_EQ(CurrentNode(), "MainMenu");
        EXPECT_TRUE(Project()->GetCurrentHierarchy());
        EXPECT_FALSE(Project()->GetCurrentGameContent());
        EXPECT_EQ(LinesWith({"\"room_a.meskmap\"", damage.told, "not made"}).size(), 1u);
        EndProgram();
        DestroyMeskEngine();
        Restore(Demo::kRoomAMap);
    }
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
        Restore(c.removed);
    }
}

// A cut dictionary is not used, so the menu shows its keys: the log names
// the file, and a syntax error in it, once. The first start's name box
// proposes a plain name, not the key of the missing text.
TEST_F(DemoDamagedData, ACutDictionaryIsToldWithItsNameAndTheMenuStillComes)
{
    const std::string whole = TempFolder::Read(m_Root + "/text.xml");
    // After a row, and inside the first row's tag after the middle.
    const size_t rowEnd = whole.rfind("</Row>", whole.size() / 2);
    const size_t rowStart = whole.find("<Row", whole.size() / 2);
    ASSERT_NE(rowEnd, std::string::npos);
    ASSERT_NE(rowStart, std::string::npos);
    for (size_t bytes : {rowEnd + 6, rowStart + 3}) {
        m_Log.clear();
        Cut("text.xml", bytes);
        StartProgram();
        ASSERT_TRUE(Project());
        Frames(4 * kTicksPerSecond);
        EXPECT_EQ(CurrentNode(), "MainMenu");
        EXPECT_EQ(LinesWith({"\"text.xml\"", "cut short"}).size(), 1u);
        EXPECT_EQ(LinesWith({"text.xml", "syntax error"}).size(), bytes == rowStart + 3 ? 1u : 0u);
        std::shared_ptr<CHierarchyObject> dialog = m_NewPlayerDialog.lock();
        ASSERT_TRUE(dialog);
        auto box = std::dynamic_pointer_cast<CEditBox>(dialog->FindChild("Name"));
        ASSERT_TRUE(box);
        EXPECT_EQ(box->GetText(), "Player");
        EndProgram();
        DestroyMeskEngine();
        Restore("text.xml");
    }
}

} // namespace
} // namespace Kelvo::Test
