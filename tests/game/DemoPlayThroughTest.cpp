// The demo game played through headless, in-process, as a player would:
// clicks and drags go into the input queue at the named objects' places, and
// the frames advance on a clock of their own until each step's state holds.

#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/hierarchy/IHierarchy.h"
#include "game/hidden_object/HintSystem.h"
#include "game/items/Inventory.h"
#include "game/items/Item.h"
#include "game/objects/ActiveElement.h"
#include "game/project/GameContent.h"
#include "game/project/Project.h"
#include "game/project/interface/IProfileManager.h"
#include "game/project/profiles/Profile.h"
#include "game_module/Subsystems.h"
#include "platform/input/LowLevelInput.h"
#include "platform/input/NewInput.h"
#include "platform/sys/window/MessageQueue.h"
#include "platform/win32/Application.h"
#include "platform/win32/ApplicationHooks.h"
#include "tests/game/DemoNames.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Kelvo {
namespace {

using namespace Kelvo::Demo;

// Frames a step may take before it counts as failed: 20 s of game time.
constexpr int kStepFrames = 600;
constexpr int kTicksPerSecond = 30;

class DemoPlayThrough : public ::testing::Test
{
protected:
    DemoPlayThrough()
    {
        InstallSubsystems();
        std::filesystem::copy(Kelvo::Test::SourceDir() + "/demo", m_GameFolder.Path(),
                              std::filesystem::copy_options::recursive);
        std::srand(1);
    }
    ~DemoPlayThrough() override
    {
        EndProgram();
        DestroyMeskEngine();
        Kelvo::Test::ClearInstalledSlots();
        MeskServices() = SMeskServices();
        ApplicationHooks() = SApplicationHooks();
    }

    // The program on the copy of the demo, drawing on the null back end.
    void StartProgram()
    {
        ApplicationHooks().m_AdjustEngineRecord = [this](SMeskEngineRecord& record) {
            record.m_ConfigFileName = m_ConfigBase.c_str();
            record.m_RootPaths = m_Root.c_str();
            record.m_RendererType = "OpenGL";
        };
        m_Application = CreateApplication(nullptr, "");
        ASSERT_TRUE(m_Application);
        m_Application->GetFrameTimer() = CFrameTimer([ticks = m_Ticks] { return *ticks; }, kTicksPerSecond);
        m_Application->GetFrameTimer().Start();
        ASSERT_TRUE(Project());
        Project()->SetRandomSeed(1);
    }

    void EndProgram()
    {
        if (!m_Application)
            return;
        if (const std::shared_ptr<CProject>& project = m_Application->GetProject()) {
            project->Shutdown(false);
            if (std::shared_ptr<IHierarchy> map = project->GetHierarchy())
                map->Clear();
        }
        m_Application.reset();
    }

    CProject* Project() const { return m_Application ? m_Application->GetProject().get() : nullptr; }

    void Frame()
    {
        ++*m_Ticks;
        m_Application->Frame();
    }

    // Frames until the state holds; false after the bounded count.
    bool Until(const std::function<bool()>& holds)
    {
        for (int frame = 0; frame < kStepFrames; ++frame) {
            if (holds())
                return true;
            Frame();
        }
        return holds();
    }

    std::string CurrentNode() const
    {
        std::shared_ptr<CProject_Hierarchy> node = Project() ? Project()->GetCurrentNode() : nullptr;
        return node ? node->GetName() : "-";
    }

    bool InNode(const std::string& name) const
    {
        return CurrentNode() == name && Project()->GetCurrentHierarchy() && !Project()->IsFadeOutRunning();
    }

    // An object of the map on screen by its dotted path below the root.
    std::shared_ptr<CHierarchyObject> OnScreen(const std::string& path) const
    {
        std::shared_ptr<IHierarchy> map = Project() ? Project()->GetCurrentHierarchy() : nullptr;
        return map ? map->FindObjectByPath(path) : nullptr;
    }

    // The middle of the object on screen.
    vec2 Middle(const std::string& path) const
    {
        auto object = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen(path));
        EXPECT_TRUE(object) << path;
        if (!object)
            return {};
        const vec2 corner = object->GetGlobalPosition();
        return {corner.x + object->GetWidth() * 0.5f, corner.y + object->GetHeight() * 0.5f};
    }

    std::shared_ptr<CLowLevelInput> Queue() const
    {
        auto input = std::dynamic_pointer_cast<CNewInput>(MeskServices().m_Input);
        return input ? input->GetQueue() : nullptr;
    }

    void Click(const std::string& path)
    {
        const vec2 at = Middle(path);
        std::shared_ptr<CLowLevelInput> queue = Queue();
        ASSERT_TRUE(queue);
        queue->OnMouseMove(at, 0);
        Frame();
        queue->OnMouseDown(at, 0, 0);
        Frame();
        queue->OnMouseUp(at, 0, 0);
        Frame();
    }

    // With a mouse a click grabs what an object holds; then a press on the
    // object moves in steps to the second one and lets go there.
    void Drag(const std::string& from, const std::string& to)
    {
        Click(from);
        const vec2 start = Middle(from);
        const vec2 end = Middle(to);
        std::shared_ptr<CLowLevelInput> queue = Queue();
        ASSERT_TRUE(queue);
        queue->OnMouseMove(start, 0);
        Frame();
        queue->OnMouseDown(start, 0, 0);
        Frame();
        constexpr int kSteps = 12;
        for (int step = 1; step <= kSteps; ++step) {
            const float t = static_cast<float>(step) / kSteps;
            queue->OnMouseMove({start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t}, 0);
            Frame();
        }
        queue->OnMouseUp(end, 0, 0);
        Frame();
    }

    std::shared_ptr<CItem> Key() const
    {
        std::shared_ptr<CProject_GameContent> content = Project() ? Project()->GetCurrentGameContent() : nullptr;
        std::shared_ptr<IHierarchy> items =
            content ? content->GetMapFor(std::dynamic_pointer_cast<CProject_Hierarchy>(
                          Project()->GetHierarchy()->FindObjectByPath("Game.Items")))
                    : nullptr;
        return items ? std::dynamic_pointer_cast<CItem>(items->FindObjectByPath("Key")) : nullptr;
    }

    // From the start node to the room the menu's "Play" enters.
    void PlayFromTheStart(const std::string& room)
    {
        ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Intro reaches MainMenu; stuck in " << CurrentNode();
        Click("Scene.Play");
        ASSERT_TRUE(Until([&] { return InNode(room); })) << "Play enters " << room << "; stuck in " << CurrentNode();
    }

    void PlayTheGame()
    {
        PlayFromTheStart("RoomA");
        ASSERT_TRUE(OnScreen("HUDScene")) << "the HUD is in room A's map";

        Click("HUDScene.HUD.Hint");
        std::shared_ptr<CHintSystem> hints = CHintSystem::GetInstance();
        ASSERT_TRUE(hints) << "the HUD holds the hint system";
        ASSERT_FALSE(hints->GetLastHint().empty()) << "the hint button shows a hint";
        EXPECT_EQ(hints->GetLastHint().back()->m_Kind, SHintData::KIND_PICK_UP);
        EXPECT_EQ(hints->GetLastHint().back()->m_PickUpObject, OnScreen("Scene.Key")) << "the hint points at the key";

        Click("Scene.Key");
        ASSERT_TRUE(Until([&] {
            std::shared_ptr<CItem> key = Key();
            return key && key->GetObjectState() == ITEM_STATE_IN_INVENTORY && key->IsInInventory() &&
                   !key->IsInFlight();
        })) << "a click on the key puts it into a slot";

        Drag("HUDScene.HUD.Inventory.Slot1", "Scene.Door");
        auto door = std::dynamic_pointer_cast<CActiveElement>(OnScreen("Scene.Door"));
        ASSERT_TRUE(door);
        ASSERT_TRUE(Until([&] { return door->GetCurrentState() == "Open"; })) << "the key opens the door";
        std::shared_ptr<CItem> key = Key();
        ASSERT_TRUE(key);
        EXPECT_FALSE(key->IsInInventory()) << "the key is used up";
        auto way = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen("Scene.ToRoomB"));
        ASSERT_TRUE(way);
        EXPECT_TRUE(way->IsVisibleInTree()) << "the way to room B shows";

        Click("Scene.ToRoomB");
        ASSERT_TRUE(Until([&] { return InNode("RoomB"); })) << "ToRoomB enters RoomB; stuck in " << CurrentNode();
        Click("HUDScene.HUD.Menu");
        ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for MainMenu; stuck in "
                                                                << CurrentNode();
    }

    // The developer's profile is chosen again; "Play" resumes in room B with
    // the key used up and room A's door open.
    void ExpectResumedGame()
    {
        ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Intro reaches MainMenu";
        IMesk* core = GetMeskInstance();
        std::shared_ptr<IProfile> player = core ? core->GetProfileManager()->GetActiveProfile() : nullptr;
        ASSERT_TRUE(player);
        EXPECT_EQ(player->GetName(), "developer");
        PlayFromTheStart("RoomB");
        std::shared_ptr<CItem> key = Key();
        ASSERT_TRUE(key);
        EXPECT_FALSE(key->IsInInventory());
        EXPECT_NE(key->GetObjectState(), ITEM_STATE_IN_INVENTORY);
        std::shared_ptr<CProject_GameContent> content = Project()->GetCurrentGameContent();
        ASSERT_TRUE(content);
        std::shared_ptr<IHierarchy> roomA = content->GetMapFor(
            std::dynamic_pointer_cast<CProject_Hierarchy>(Project()->GetHierarchy()->FindObjectByPath("Game.RoomA")));
        ASSERT_TRUE(roomA);
        auto door = std::dynamic_pointer_cast<CActiveElement>(roomA->FindObjectByPath("Scene.Door"));
        ASSERT_TRUE(door);
        EXPECT_EQ(door->GetCurrentState(), "Open");
    }

    Kelvo::Test::TempFolder m_GameFolder;
    Kelvo::Test::TempFolder m_DataHomeFolder;
    Kelvo::Test::ScopedEnv m_DataHome{"XDG_DATA_HOME", m_DataHomeFolder.Path()};
    Kelvo::Test::TempFolder m_LockFolder;
    Kelvo::Test::ScopedEnv m_LockPlace{"XDG_RUNTIME_DIR", m_LockFolder.Path()};
    const std::string m_ConfigBase = m_GameFolder / kConfigBase;
    const std::string m_Root = m_GameFolder / "Game";
    std::shared_ptr<std::int64_t> m_Ticks = std::make_shared<std::int64_t>(0);
    std::shared_ptr<Application> m_Application;
};

TEST_F(DemoPlayThrough, TheGameIsPlayedThroughAndResumedFromItsSave)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayTheGame());

    // Leaving the content saved it under the profile the save made.
    const std::string folder = m_DataHomeFolder / (std::string(kCompany) + "/" + kGame + "/CE/profile/");
    for (const char* file : {"GlobalProfile.prf", "Profile_01.prf", "Save_01.mes", "Save_01_bak.mes"})
        EXPECT_TRUE(std::filesystem::exists(folder + file)) << file;
    IMesk* core = GetMeskInstance();
    ASSERT_TRUE(core);
    std::shared_ptr<IProfile> player = core->GetProfileManager()->GetActiveProfile();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetName(), "developer");
    EXPECT_FALSE(player->IsCorrupted());
    std::shared_ptr<IFileSystem> files = core->GetFileSystem();
    ASSERT_TRUE(files->MountPackage(folder + "Save_01", true));
    for (const char* entry : {"Save_01_room_a.meskbin", "Save_01_room_b.meskbin", "Save_01_items.meskbin"})
        EXPECT_TRUE(files->FileExists(entry)) << entry;
    EndProgram();

    // A fresh engine on the same folder picks the player up in room B.
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ExpectResumedGame());
    EndProgram();

    // With the save cut short the backup gives the same game.
    const std::string save = folder + "Save_01.mes";
    std::filesystem::resize_file(save, std::filesystem::file_size(save) / 2);
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ExpectResumedGame());
}

} // namespace
} // namespace Kelvo
