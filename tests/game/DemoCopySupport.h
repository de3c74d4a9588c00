// The program started on a copy of the demo in a temporary folder, which a
// test may damage first; frames on a clock of their own, and every log line
// kept.
#pragma once

#include "core/base/Log.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/MeskServices.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/project/Project.h"
#include "game_module/Subsystems.h"
#include "platform/input/LowLevelInput.h"
#include "platform/input/NewInput.h"
#include "platform/win32/Application.h"
#include "platform/win32/ApplicationHooks.h"
#include "tests/game/DemoNames.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::Test {

// The project shut down and its map cleared before the program goes, as the
// program's own end does.
inline void EndDemoProgram(std::shared_ptr<Application>& application)
{
    if (!application)
        return;
    if (const std::shared_ptr<CProject>& project = application->GetProject()) {
        project->Shutdown(false);
        if (std::shared_ptr<IHierarchy> map = project->GetHierarchy())
            map->Clear();
    }
    application.reset();
}

class DemoCopyTest : public ::testing::Test
{
protected:
    static constexpr int kTicksPerSecond = 30;

    DemoCopyTest()
    {
        InstallSubsystems();
        std::filesystem::copy(SourceDir() + "/demo", m_GameFolder.Path(), std::filesystem::copy_options::recursive);
        SetLogSink([this](const std::string& line) { m_Log.push_back(line); });
        ApplicationHooks().m_AdjustEngineRecord = [this](SMeskEngineRecord& record) {
            record.m_ConfigFileName = m_ConfigBase.c_str();
            record.m_RootPaths = m_Root.c_str();
        };
    }
    ~DemoCopyTest() override
    {
        EndProgram();
        SetLogSink(nullptr);
        DestroyMeskEngine();
        ClearInstalledSlots();
        MeskServices() = SMeskServices();
        ApplicationHooks() = SApplicationHooks();
    }

    // The file of the game folder cut to its first bytes.
    void Cut(const std::string& name, size_t bytes)
    {
        const std::string path = m_Root + "/" + name;
        const std::string whole = TempFolder::Read(path);
        ASSERT_LT(bytes, whole.size()) << name;
        m_GameFolder.Write("Game/" + name, whole.substr(0, bytes));
    }
    // Cut right after the last "</OBJECT>" before the middle: no syntax
    // error, only elements that never close.
    void CutBetweenTags(const std::string& name)
    {
        const std::string whole = TempFolder::Read(m_Root + "/" + name);
        const size_t end = whole.rfind("</OBJECT>", whole.size() / 2);
        ASSERT_NE(end, std::string::npos) << name;
        Cut(name, end + 9);
    }
    // Cut inside the first tag after the middle.
    void CutInsideTag(const std::string& name)
    {
        const std::string whole = TempFolder::Read(m_Root + "/" + name);
        const size_t start = whole.find("<OBJECT", whole.size() / 2);
        ASSERT_NE(start, std::string::npos) << name;
        Cut(name, start + 5);
    }
    void Remove(const std::string& name) { ASSERT_TRUE(std::filesystem::remove(m_Root + "/" + name)) << name; }

    void StartProgram()
    {
        m_Application = CreateApplication(nullptr, "");
        ASSERT_TRUE(m_Application);
        m_Application->GetFrameTimer() = CFrameTimer([ticks = m_Ticks] { return *ticks; }, kTicksPerSecond);
        m_Application->GetFrameTimer().Start();
        // Taken while it waits in the dialogs map: the start opens it.
        m_NewPlayerDialog = Project() ? Project()->FindDialog("CCreateNewProfileDialog") : nullptr;
    }

    void EndProgram() { EndDemoProgram(m_Application); }

    CProject* Project() const { return m_Application ? m_Application->GetProject().get() : nullptr; }

    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame) {
            ++*m_Ticks;
            m_Application->Frame();
        }
    }

    std::string CurrentNode() const
    {
        std::shared_ptr<CProject_Hierarchy> node = Project() ? Project()->GetCurrentNode() : nullptr;
        return node ? node->GetName() : "-";
    }

    // The middle of an object of the map on screen, wherever its pivot is.
    vec2 MiddleOnScreen(const std::string& path) const
    {
        std::shared_ptr<IHierarchy> map = Project() ? Project()->GetCurrentHierarchy() : nullptr;
        auto object = std::dynamic_pointer_cast<CHierarchyObject2D>(map ? map->FindObjectByPath(path) : nullptr);
        EXPECT_TRUE(object) << path;
        return object ? object->LocalToGlobal({object->GetWidth() * 0.5f, object->GetHeight() * 0.5f}, true) : vec2{};
    }

    std::shared_ptr<CLowLevelInput> Queue() const
    {
        auto input = std::dynamic_pointer_cast<CNewInput>(MeskServices().m_Input);
        return input ? input->GetQueue() : nullptr;
    }

    // A click on the middle of the object of the map on screen.
    void ClickOn(const std::string& path) { ClickAt(MiddleOnScreen(path)); }

    void ClickAt(const vec2& at)
    {
        std::shared_ptr<CLowLevelInput> queue = Queue();
        ASSERT_TRUE(queue);
        queue->OnMouseMove(at, 0);
        Frames(1);
        queue->OnMouseDown(at, 0, 0);
        Frames(1);
        queue->OnMouseUp(at, 0, 0);
        Frames(1);
    }

    // At a first start the menu asks the new player's name (the dialog over
    // the menu's scene); the player types it and confirms.
    void NameTheFirstPlayer(const std::string& name)
    {
        std::shared_ptr<CHierarchyObject> dialog = m_NewPlayerDialog.lock();
        ASSERT_TRUE(dialog);
        auto middle = [&](const std::string& part) {
            auto object = std::dynamic_pointer_cast<CHierarchyObject2D>(dialog->FindChild(part));
            EXPECT_TRUE(object) << part;
            return object ? object->LocalToGlobal({object->GetWidth() * 0.5f, object->GetHeight() * 0.5f}, true)
                          : vec2{};
        };
        ClickAt(middle("Name"));
        std::shared_ptr<CLowLevelInput> queue = Queue();
        ASSERT_TRUE(queue);
        for (char character : name) {
            queue->OnCharacter(static_cast<unsigned char>(character));
            Frames(1);
        }
        ClickAt(middle("OK"));
        // The dialog fades out.
        Frames(kTicksPerSecond);
    }

    // The log lines holding every one of the parts.
    std::vector<std::string> LinesWith(const std::vector<std::string>& parts) const
    {
        std::vector<std::string> found;
        for (const std::string& line : m_Log)
            if (std::all_of(parts.begin(), parts.end(),
                            [&](const std::string& part) { return line.find(part) != std::string::npos; }))
                found.push_back(line);
        return found;
    }

    TempFolder m_GameFolder;
    TempFolder m_DataHomeFolder;
    ScopedEnv m_DataHome{"XDG_DATA_HOME", m_DataHomeFolder.Path()};
    TempFolder m_LockFolder;
    ScopedEnv m_LockPlace{"XDG_RUNTIME_DIR", m_LockFolder.Path()};
    const std::string m_ConfigBase = m_GameFolder / Demo::kConfigBase;
    const std::string m_Root = m_GameFolder / "Game";
    std::shared_ptr<std::int64_t> m_Ticks = std::make_shared<std::int64_t>(0);
    std::shared_ptr<Application> m_Application;
    // Weakly: the program's end takes it.
    std::weak_ptr<CHierarchyObject> m_NewPlayerDialog;
    std::vector<std::string> m_Log;
};

} // namespace Kelvo::Test
