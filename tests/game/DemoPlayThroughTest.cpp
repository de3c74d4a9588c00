// The demo game played through headless, in-process, as a player would:
// clicks and drags go into the input queue at the named objects' places, and
// the frames advance on a clock of their own until each step's state holds.

#include "core/base/Log.h"
#include "core/engine/creation/MeskEngine.h"
#include "core/engine/interface/ILocaleSystem.h"
#include "core/engine/interface/IMesk.h"
#include "core/engine/interface/MeskServices.h"
#include "core/filesystem/IFileSystem.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/HierarchyObject2D.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "game/achievements/Achievement.h"
#include "game/chat/Chat.h"
#include "game/chat/ChatPanel.h"
#include "game/dialogs/Dialog.h"
#include "game/diary/Diary.h"
#include "game/diary/DiaryObjective.h"
#include "game/diary/DiaryObjectiveEntry.h"
#include "game/diary/DiaryPageGenerator.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HintSystem.h"
#include "game/items/Inventory.h"
#include "game/items/InventorySlot.h"
#include "game/items/Item.h"
#include "game/items/ItemFlight.h"
#include "game/map/GrabbedItemIcon.h"
#include "game/objects/ActiveElement.h"
#include "game/project/AchievementsNode.h"
#include "game/project/GameContent.h"
#include "game/project/Project.h"
#include "game/project/interface/IProfileManager.h"
#include "game/project/profiles/Profile.h"
#include "game/zoom/HOSwitcher.h"
#include "game/zoom/ZoomScene.h"
#include "game/zoom/ZoomScenes.h"
#include "game/zoom/ZoomSwitcher.h"
#include "game/objects/HUD.h"
#include "game/objects/HierarchySwitcher.h"
#include "effects/particles/EffectInstance2D.h"
#include "effects/particles/ParticleEffect2D.h"
#include "minigames/library/minigames2/ToggleLinkedButtonsMinigame.h"
#include "scenario/Scenario.h"
#include "scenario/Track.h"
#include "sound/interface/ISoundLow.h"
#include "sound/interface/ISoundManager.h"
#include "sound/music/MusicManager.h"
#include "sound/music/MusicPlaylist.h"
#include "sound/music/Song.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/ScrollBar.h"
#include "widgets/ToggleButton.h"
#include "widgets/Widget.h"
#include "game_module/Subsystems.h"
#include "platform/input/ICursor.h"
#include "platform/input/IInput.h"
#include "platform/input/InputEvent.h"
#include "platform/input/LowLevelInput.h"
#include "platform/input/NewInput.h"
#include "platform/sys/dsound/DsoundOutput.h"
#include "platform/sys/window/MessageQueue.h"
#include "platform/sys/window/SdlEvents.h"
#include "platform/win32/Application.h"
#include "platform/win32/ApplicationHooks.h"
#include "tests/game/DemoCopySupport.h"
#include "tests/game/DemoNames.h"
#include "tests/support/CaughtFailures.h"
#include "tests/support/InstalledSlots.h"
#include "tests/support/PlayScript.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace Kelvo {
namespace {

// Notes its name when an event it listens to is raised.
class CDemoEventNote : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CDemoEventNote, CHierarchyObject)

public:
    void Hear() { Heard().push_back(GetName()); }
    static std::vector<std::string>& Heard()
    {
        static std::vector<std::string> s_Heard;
        return s_Heard;
    }
    // The names heard so far, space-separated, and cleared.
    static std::string Take()
    {
        std::string text;
        for (const std::string& name : Heard())
            text += (text.empty() ? "" : " ") + name;
        Heard().clear();
        return text;
    }
};

KELVO_REGISTER_CLASS(CDemoEventNote, 0)

bool CDemoEventNote::DeclareClass(CClassDeclaration<CDemoEventNote>& c)
{
    c.Function("Hear", &CDemoEventNote::Hear);
    return true;
}

// In an item's "OnFlightEnd" list: notes where the picture of the flight
// that carried the item stands as it arrives (the centre of its rectangle on
// screen) and the frame clock's tick then.
class CDemoLanding : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CDemoLanding, CHierarchyObject)

public:
    struct SLanding
    {
        vec2 centre;
        std::int64_t tick = 0;
    };
    bool Fire() override
    {
        std::shared_ptr<CHierarchyObject> item = GetParent();
        std::shared_ptr<CInventory> bar = CInventory::GetInstance();
        std::shared_ptr<IHierarchy> map = bar ? bar->GetHierarchy() : nullptr;
        std::vector<std::shared_ptr<CItemFlight>> flights;
        if (map && map->GetRoot())
            map->GetRoot()->CollectDescendants(flights);
        for (const std::shared_ptr<CItemFlight>& flight : flights)
            if (flight->GetCarriedObject() == item)
                Landings().push_back(
                    {flight->LocalToGlobal({flight->GetWidth() * 0.5f, flight->GetHeight() * 0.5f}, true),
                     s_Ticks ? *s_Ticks : 0});
        return true;
    }
    static std::vector<SLanding>& Landings()
    {
        static std::vector<SLanding> s_Landings;
        return s_Landings;
    }
    static inline const std::int64_t* s_Ticks = nullptr;
};

KELVO_REGISTER_CLASS(CDemoLanding, 0)

bool CDemoLanding::DeclareClass(CClassDeclaration<CDemoLanding>&)
{
    return true;
}

// Stands in for the achievements: notes the minigame events the node hands on.
class CDemoEventLedger : public IAchievementContainer
{
public:
    bool HandleEvent(const SGameEvent& event) override
    {
        static const std::map<int32_t, const char*> kNames = {
            {GAME_EVENT_ENTER, "Enter"}, {GAME_EVENT_START, "Start"}, {GAME_EVENT_FINISH, "Finish"},
            {GAME_EVENT_LEAVE, "Leave"}};
        if (event.ObjectKind == GAME_EVENT_OBJECT_MINIGAME) {
            auto name = kNames.find(event.Action);
            m_Minigame += std::string(m_Minigame.empty() ? "" : " ") + (name == kNames.end() ? "?" : name->second);
        }
        return false;
    }
    void PushAllProgress() override {}
    void ResetUncompletedForNewGame() override {}
    void CompleteAll() override {}

    std::string m_Minigame;
};

using namespace Kelvo::Demo;

// Draws the drawn-frame property makes: each plays the game through twice,
// breaking it off at every flight, fade, chat line and move on its way.
constexpr int kDrawnWholePlays = 1;
// Frames a step may take before it counts as failed: 20 s of game time.
constexpr int kStepFrames = 600;
// The name the player gives at the first start, and the file of that
// player's achievements (the name's bytes in hex).
constexpr const char* kFirstPlayer = "Bea";
constexpr const char* kFirstPlayerAchievements = "426561.ach";
constexpr int kTicksPerSecond = 30;

class DemoPlayThrough : public ::testing::Test
{
protected:
    DemoPlayThrough()
    {
        InstallSubsystems();
        CDemoEventNote::Heard().clear();
        std::filesystem::copy(Kelvo::Test::SourceDir() + "/demo", m_GameFolder.Path(),
                              std::filesystem::copy_options::recursive);
        std::srand(1);
    }
    ~DemoPlayThrough() override
    {
        EndProgram();
        m_Ears->Clear();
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
        // The start opens these before a test can look: each is taken while
        // it still waits in the dialogs map, once the start-up job has filled
        // that map on its own thread.
        Project()->WaitForStartupJob();
        m_OpenedAtStart.clear();
        for (const char* className : {"CCreateNewProfileDialog", "CInfoCorruptedProfilesDialog"})
            m_OpenedAtStart[className] = std::dynamic_pointer_cast<CWidget>(Project()->FindDialog(className));
    }

    void EndProgram() { Kelvo::Test::EndDemoProgram(m_Application); }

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

    // The middle of the object on screen, wherever its pivot is.
    vec2 Middle(const std::string& path) const
    {
        auto object = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen(path));
        EXPECT_TRUE(object) << path;
        return object ? MiddleOf(*object) : vec2{};
    }

    static vec2 MiddleOf(CHierarchyObject2D& object)
    {
        return object.LocalToGlobal({object.GetWidth() * 0.5f, object.GetHeight() * 0.5f}, true);
    }

    std::shared_ptr<CLowLevelInput> Queue() const
    {
        auto input = std::dynamic_pointer_cast<CNewInput>(MeskServices().m_Input);
        return input ? input->GetQueue() : nullptr;
    }

    std::shared_ptr<CZoomScene> ZoomScene() const
    {
        return std::dynamic_pointer_cast<CZoomScene>(OnScreen("Scene.ZoomScene"));
    }

    // Open or closed, and not on the way between.
    bool ZoomSettled(bool open) const
    {
        std::shared_ptr<CZoomScene> scene = ZoomScene();
        return scene && !scene->IsInTransition() && IsZoomOpen() == open && scene->IsVisibleFlagSet() == open;
    }

    void Click(const std::string& path) { ClickAt(Middle(path)); }

    void ClickAt(const vec2& at)
    {
        std::shared_ptr<CLowLevelInput> queue = Queue();
        ASSERT_TRUE(queue);
        queue->OnMouseMove(at, 0);
        Frame();
        queue->OnMouseDown(at, 0, 0);
        Frame();
        queue->OnMouseUp(at, 0, 0);
        Frame();
    }

    // The window's own path: SDL events as the window layer takes them, read
    // by the program's message loop before the frame.
    void WindowFrame()
    {
        MSG msg{};
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        Frame();
    }
    void PushWindowKey(SDL_Scancode code, SDL_Keycode key, Uint16 held, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.windowID = GetWindowSdlId(m_Application->GetWindowHandle());
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = key;
        event.key.keysym.mod = held;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    void PushWindowMouse(Uint32 type, const vec2& at)
    {
        SDL_Event event{};
        event.type = type;
        const Uint32 window = GetWindowSdlId(m_Application->GetWindowHandle());
        const int x = static_cast<int>(std::lround(at.x));
        const int y = static_cast<int>(std::lround(at.y));
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = window;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = window;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    // Ctrl+Alt+I, the phone simulation, as the keyboard gives it to the
    // window when it is typed quickly: the keys down and the modifiers let go
    // again within one frame, the letter only in the next.
    void PressCtrlAltIInTheWindow()
    {
        const Uint16 ctrl = KMOD_LCTRL;
        const Uint16 both = KMOD_LCTRL | KMOD_LALT;
        PushWindowKey(SDL_SCANCODE_LCTRL, SDLK_LCTRL, ctrl, true);
        PushWindowKey(SDL_SCANCODE_LALT, SDLK_LALT, both, true);
        PushWindowKey(SDL_SCANCODE_I, SDLK_i, both, true);
        PushWindowKey(SDL_SCANCODE_LALT, SDLK_LALT, ctrl, false);
        PushWindowKey(SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0, false);
        WindowFrame();
        PushWindowKey(SDL_SCANCODE_I, SDLK_i, 0, false);
        WindowFrame();
    }
    // The pointer comes to the point and a press and its release follow,
    // each in a frame of its own.
    void TapInTheWindow(const vec2& at)
    {
        PushWindowMouse(SDL_MOUSEMOTION, at);
        WindowFrame();
        PushWindowMouse(SDL_MOUSEBUTTONDOWN, at);
        WindowFrame();
        PushWindowMouse(SDL_MOUSEBUTTONUP, at);
        WindowFrame();
    }
    // Pressed at one point, moved in steps to the other, released there.
    void DragInTheWindow(const vec2& from, const vec2& to)
    {
        PushWindowMouse(SDL_MOUSEMOTION, from);
        WindowFrame();
        PushWindowMouse(SDL_MOUSEBUTTONDOWN, from);
        WindowFrame();
        constexpr int kSteps = 12;
        for (int step = 1; step <= kSteps; ++step) {
            const float t = static_cast<float>(step) / kSteps;
            PushWindowMouse(SDL_MOUSEMOTION, from + (to - from) * t);
            WindowFrame();
        }
        PushWindowMouse(SDL_MOUSEBUTTONUP, to);
        WindowFrame();
    }

    void UseTheKeyOnAPhoneInTheWindow(bool drag)
    {
        StartProgram();
        ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
        ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
        // The window layer's pointer outlives the program: it starts on the
        // wall and goes back to the window's corner.
        struct SPointerBack
        {
            DemoPlayThrough& test;
            ~SPointerBack()
            {
                test.PushWindowMouse(SDL_MOUSEMOTION, {0.0f, 0.0f});
                for (MSG msg{}; PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE);)
                    DispatchMessage(&msg);
            }
        } pointerBack{*this};
        ASSERT_NO_FATAL_FAILURE(PushWindowMouse(SDL_MOUSEMOTION, {150.0f, 250.0f}));
        WindowFrame();
        ASSERT_NO_FATAL_FAILURE(PressCtrlAltIInTheWindow());
        std::shared_ptr<IInput> input = MeskServices().m_Input;
        ASSERT_TRUE(input);
        ASSERT_TRUE(input->HasTouch()) << "Ctrl+Alt+I turns the mouse into touches";
        std::shared_ptr<CInventory> bar = CInventory::GetInstance();
        ASSERT_TRUE(bar);
        ASSERT_TRUE(Until([&] { return !bar->AreItemsEnabled() && !bar->IsMoving(); })) << "the idle bar closes";
        auto veil = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen("HUDScene.HUD.Closed"));
        ASSERT_TRUE(veil);
        EXPECT_TRUE(veil->IsVisibleInTree());
        EXPECT_GT(veil->GetGlobalColor().a, 0.5f) << "the closed bar's slots lie under its veil";

        const std::string slot = "HUDScene.HUD.Inventory.Slot1";
        ASSERT_NO_FATAL_FAILURE(TapInTheWindow(Middle(slot)));
        ASSERT_TRUE(Until([&] { return bar->AreItemsEnabled() && !bar->IsMoving(); })) << "a tap on the bar opens it";
        EXPECT_LT(veil->GetGlobalColor().a, 0.05f) << "the open bar's veil is lifted";
        auto door = std::dynamic_pointer_cast<CActiveElement>(OnScreen("Scene.Door"));
        ASSERT_TRUE(door);
        if (drag) {
            ASSERT_NO_FATAL_FAILURE(DragInTheWindow(Middle(slot), Middle("Scene.Door")));
        } else {
            ASSERT_NO_FATAL_FAILURE(TapInTheWindow(Middle(slot)));
            ASSERT_TRUE(Until([&] { return bar->GetHeldCItem() == Key(); })) << "the tap takes the key from its slot";
            auto icon = std::dynamic_pointer_cast<CGrabbedItemIcon>(OnScreen("HUDScene.GrabbedIcon"));
            ASSERT_TRUE(icon);
            EXPECT_TRUE(Until([&] { return icon->IsShown(); })) << "the grabbed-item icon shows the key";
            auto frame = std::dynamic_pointer_cast<CHierarchyObject2D>(icon->FindChild("Frame"));
            ASSERT_TRUE(frame);
            EXPECT_TRUE(frame->IsVisibleInTree()) << "a frame round the slot tells the key taken";
            ASSERT_NO_FATAL_FAILURE(TapInTheWindow(Middle("Scene.Door")));
        }
        EXPECT_TRUE(Until([&] { return door->GetCurrentState() == "Open"; })) << "the key opens the door";
        EXPECT_FALSE(bar->GetHeldCItem());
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

    std::string CursorName() const
    {
        std::shared_ptr<ICursor> cursor = GetMeskInstance() ? GetMeskInstance()->GetCursor() : nullptr;
        return cursor ? cursor->GetCurrentRequestCopy().m_PresetName : "-";
    }

    // The pointer moved onto the object asks for the named cursor, which the
    // project's presets give a picture the cursor shows in place of the
    // system arrow; moved off onto a bare place, the default cursor is back.
    void ExpectCursorOver(const std::string& path, const std::string& name, const vec2& bare)
    {
        std::shared_ptr<ICursor> cursor = GetMeskInstance()->GetCursor();
        ASSERT_TRUE(cursor && Queue());
        Queue()->OnMouseMove(Middle(path), 0);
        ASSERT_TRUE(Until([&] { return CursorName() == name; }))
            << path << " asks for the cursor \"" << name << "\"; the cursor is \"" << CursorName() << "\"";
        const SCursorRequest shown = cursor->GetCurrentRequestCopy();
        EXPECT_TRUE(!shown.m_ImageName.empty() && std::filesystem::exists(m_Root + "/" + shown.m_ImageName))
            << path << ": the preset gives \"" << name << "\" a picture, not \"" << shown.m_ImageName << "\"";
        EXPECT_NE(shown.m_Kind, 0) << path << ": the cursor shows its picture, not the system arrow";
        Queue()->OnMouseMove(bare, 0);
        ASSERT_TRUE(Until([&] { return CursorName() == "Default"; }))
            << "off " << path << " the cursor is the default one again, not \"" << CursorName() << "\"";
    }

    // The object's over look shows while the pointer is on it.
    void ExpectOverLook(const std::string& path, const vec2& bare)
    {
        ExpectOverLookOf(std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen(path)), path, bare);
    }
    void ExpectOverLookOf(const std::shared_ptr<CHierarchyObject2D>& object, const std::string& path, const vec2& bare)
    {
        ASSERT_TRUE(object) << path;
        auto over = std::dynamic_pointer_cast<CHierarchyObject2D>(object->FindChild("Over"));
        ASSERT_TRUE(over && Queue()) << path;
        Queue()->OnMouseMove(bare, 0);
        EXPECT_TRUE(Until([&] { return !over->IsVisibleInTree(); })) << path << " has no over look off the pointer";
        Queue()->OnMouseMove(MiddleOf(*object), 0);
        EXPECT_TRUE(Until([&] { return over->IsVisibleInTree(); })) << path << " shows its over look";
        Queue()->OnMouseMove(bare, 0);
        EXPECT_TRUE(Until([&] { return !over->IsVisibleInTree(); })) << path << " drops its over look";
    }

    // With the key taken in room A: the opened bar gives it by a click on
    // its slot, and a click on the door uses it and shows the ways into room B.
    void UseTheKeyOnTheDoor()
    {
        std::shared_ptr<CInventory> bar = CInventory::GetInstance();
        ASSERT_TRUE(bar && Queue());
        Queue()->OnMouseMove(Middle("HUDScene.HUD.Inventory.Slot1"), 0);
        ASSERT_TRUE(Until([&] { return bar->AreItemsEnabled() && !bar->IsMoving(); })) << "the bar opens";
        Click("HUDScene.HUD.Inventory.Slot1");
        Click("Scene.Door");
        ASSERT_TRUE(Until([&] { return IsShown("Scene.ToRoomB") && IsShown("Scene.Doorway"); }))
            << "the key opens the way to room B";
    }

    // The way shown leads into room B.
    void UseTheKeyAndEnterRoomB()
    {
        ASSERT_NO_FATAL_FAILURE(UseTheKeyOnTheDoor());
        Click("Scene.ToRoomB");
        ASSERT_TRUE(Until([&] { return InNode("RoomB"); })) << "ToRoomB enters RoomB; stuck in " << CurrentNode();
    }

    // The players' dialog frames the selected name: its frame shows and
    // stands round the whole name label.
    static void ExpectSelectionFrameRound(const std::shared_ptr<CWidget>& dialog, const std::string& name)
    {
        ASSERT_TRUE(dialog);
        std::shared_ptr<CHierarchyObject> selection = dialog->FindChild("Selection");
        auto frame = std::dynamic_pointer_cast<CHierarchyObject2D>(selection ? selection->FindChild("Frame") : nullptr);
        auto label = std::dynamic_pointer_cast<CHierarchyObject2D>(dialog->FindChild(name));
        ASSERT_TRUE(frame && label) << name;
        EXPECT_TRUE(frame->IsVisibleInTree()) << "the selected player's frame shows";
        const vec2 frameStart = frame->GetGlobalPosition();
        const vec2 frameEnd = frameStart + vec2{frame->GetWidth(), frame->GetHeight()};
        const vec2 labelStart = label->GetGlobalPosition();
        const vec2 labelEnd = labelStart + vec2{label->GetWidth(), label->GetHeight()};
        EXPECT_TRUE(frameStart.x < labelStart.x && frameStart.y < labelStart.y && frameEnd.x > labelEnd.x &&
                    frameEnd.y > labelEnd.y)
            << "the frame stands round " << name;
    }

    // A map of the game content by its node's name, loaded or not.
    std::shared_ptr<IHierarchy> ContentMap(const std::string& node) const
    {
        std::shared_ptr<CProject_GameContent> content = Project() ? Project()->GetCurrentGameContent() : nullptr;
        return content ? content->GetMapFor(std::dynamic_pointer_cast<CProject_Hierarchy>(
                             Project()->GetHierarchy()->FindObjectByPath("Game." + node)))
                       : nullptr;
    }

    std::shared_ptr<CItem> Key() const
    {
        std::shared_ptr<IHierarchy> items = ContentMap("Items");
        return items ? std::dynamic_pointer_cast<CItem>(items->FindObjectByPath("Key")) : nullptr;
    }

    std::shared_ptr<CHOInstance> Hunt() const
    {
        std::shared_ptr<IHierarchy> map = ContentMap("HOScene");
        return map ? std::dynamic_pointer_cast<CHOInstance>(map->FindObjectByPath("Scene.Hunt")) : nullptr;
    }

    // The object's event is noted by its name.
    void Hear(const std::shared_ptr<CHierarchyObject>& object, const std::string& event)
    {
        ASSERT_TRUE(object);
        auto note = m_Ears->CreateObject(event, CDemoEventNote::GetStaticTypeInfo(), nullptr);
        ASSERT_TRUE(note);
        ASSERT_TRUE(object->ConnectTrigger(event, note, "Hear")) << event;
    }

    // --- Saved and continued anywhere ---
    //
    // With saves on, the play is saved and continued at each room change, in
    // the middle of each flight, between the lock's moves and the chat's
    // steps as a player quits and comes back: the program's end settles the
    // map and saves its compiled form, a new program on fresh services finds
    // the player, and "Continue" enters the room the save holds, its objects
    // found again by their paths (the events heard come back with the map's
    // connections). The straight play goes on at once.
    bool m_Saves = false;

    // The dotted path of names below the map's root.
    static std::string PathOf(const CHierarchyObject& object)
    {
        std::string path = object.GetName();
        for (std::shared_ptr<CHierarchyObject> parent = object.GetParent(); parent && parent->GetParent();
             parent = parent->GetParent())
            path = parent->GetName() + "." + path;
        return path;
    }

    // With re-entries on, at each save where nothing runs the player leaves
    // the location instead and comes back through the project's map switch:
    // from room A, before any other room is open, by the HUD's "Menu" to the
    // main menu and its "Continue"; from room B to room A and back; from the
    // attic by its back switcher to room B and in again. Where a leave
    // settles what is on its way as the play would have gone on (a close-up
    // or the diary closing, the chat panel fading), the player leaves too,
    // through the in-game menu, which opens whatever shows. The play goes on
    // at once at the other saves.
    bool m_Reenters = false;

    // With drawn frames on, a save or a leave on the way of what runs comes
    // after as many frames of it as RapidCheck draws, or right as it ends.
    bool m_DrawFrames = false;
    static constexpr int kMostFramesOnTheWay = kTicksPerSecond;

    // Saved and continued where the play stands; on the way names what is
    // still running then, checked before the save.
    void SaveAndContinue(const std::string& where, const std::function<bool()>& onTheWay = {},
                         bool settlesOnTheWay = false)
    {
        // Where nothing runs, the straight play stands as the continued one
        // will: both are taken there. A save settles what runs.
        const bool traced = m_TraceSaves && !onTheWay;
        const bool breaks = m_Saves || (m_Reenters && (!onTheWay || settlesOnTheWay));
        bool drawn = false;
        if (m_DrawFrames && onTheWay && breaks) {
            drawn = true;
            const int frames = *rc::gen::inRange(0, kMostFramesOnTheWay + 1).as(where + ": frames into it");
            for (int frame = 0; frame < frames && onTheWay(); ++frame)
                Frame();
        }
        if (m_Reenters && (!onTheWay || settlesOnTheWay)) {
            if (onTheWay && !drawn) {
                ASSERT_TRUE(onTheWay()) << where << ": the leave falls in the middle of it";
            }
            ASSERT_NO_FATAL_FAILURE(LeaveAndEnter(where, static_cast<bool>(onTheWay)));
            if (traced)
                m_SavePoints.emplace_back(where, TakeMaps());
            return;
        }
        if (!m_Saves) {
            if (traced)
                m_SavePoints.emplace_back(where, TakeMaps());
            return;
        }
        SCOPED_TRACE("saved and continued " + where);
        if (onTheWay && !drawn) {
            ASSERT_TRUE(onTheWay()) << where << ": the save falls in the middle of it";
        }
        const vec2 pointer = MeskServices().m_Input ? MeskServices().m_Input->GetPointerPosition() : vec2{};
        EndProgram();
        StartProgram();
        ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << where << ": the restart reaches the menu";
        ASSERT_TRUE(Until([&] { return IsShown("Scene.Continue"); })) << where << ": the save shows Continue";
        Click("Scene.Continue");
        ASSERT_TRUE(Until([&] {
            return CurrentNode() != "MainMenu" && InNode(CurrentNode()) && !Project()->IsSwitchingMap();
        })) << where << ": Continue enters the saved room; stuck in " << CurrentNode();
        // The hand is back where it was.
        ASSERT_TRUE(Queue());
        Queue()->OnMouseMove(pointer, 0);
        Frame();
        if (traced)
            m_SavePoints.emplace_back(where, TakeMaps());
    }

    // The location left by a way a player takes and entered again, the hand
    // back where it was.
    void LeaveAndEnter(const std::string& where, bool throughTheMenu)
    {
        SCOPED_TRACE("left and entered again " + where);
        const std::string room = CurrentNode();
        const vec2 pointer = MeskServices().m_Input ? MeskServices().m_Input->GetPointerPosition() : vec2{};
        auto goThrough = [&](const std::string& switcher, const std::string& to) {
            ASSERT_TRUE(Until([&] { return IsShown(switcher) && !Project()->IsSwitchingMap(); }))
                << where << ": " << switcher << " leads on";
            Click(switcher);
            ASSERT_TRUE(Until([&] { return InNode(to) && !Project()->IsSwitchingMap(); }))
                << where << ": " << switcher << " enters " << to << "; stuck in " << CurrentNode();
        };
        if (room == "RoomB" && !throughTheMenu) {
            ASSERT_NO_FATAL_FAILURE(goThrough("Scene.ToRoomA", "RoomA"));
            ASSERT_NO_FATAL_FAILURE(goThrough("Scene.ToRoomB", "RoomB"));
        } else if (room == "HOScene" && !throughTheMenu) {
            // The back switcher lies under the bar until the bar has slid away.
            ASSERT_TRUE(Until([&] { return !CInventory::GetInstance()->IsVisibleInTree(); }))
                << where << ": the inventory bar hides in the scene";
            ASSERT_NO_FATAL_FAILURE(goThrough("Scene.List.Back", "RoomB"));
            auto way = std::dynamic_pointer_cast<CHOSwitcher>(OnScreen("Scene.ToHOScene"));
            ASSERT_TRUE(way && Until([&] { return way->IsActive(); })) << where << ": the attic waits";
            ASSERT_NO_FATAL_FAILURE(goThrough("Scene.ToHOScene", "HOScene"));
        } else if (!throughTheMenu) {
            ASSERT_EQ(room, "RoomA") << where;
            ASSERT_NO_FATAL_FAILURE(goThrough("HUDScene.HUD.Menu", "MainMenu"));
            ASSERT_NO_FATAL_FAILURE(goThrough("Scene.Continue", room));
        } else {
            std::shared_ptr<CWidget> menu = Dialog("CInGameMenuDialog");
            std::shared_ptr<CWidget> question = Dialog("CQuestionBackToMenuDialog");
            ASSERT_TRUE(Until([&] { return !Project()->IsSwitchingMap(); })) << where << ": the room is entered";
            ASSERT_NO_FATAL_FAILURE(Press(KEY_ESCAPE));
            ASSERT_TRUE(Until([&] { return IsOpen(menu); })) << where << ": Escape opens the in-game menu";
            ASSERT_NO_FATAL_FAILURE(ClickIn(menu, "MainMenu"));
            ASSERT_TRUE(Until([&] { return IsOpen(question); })) << where << ": Main menu asks first";
            ASSERT_NO_FATAL_FAILURE(ClickIn(question, "Yes"));
            ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << where << ": Yes leaves for the main menu";
            ASSERT_NO_FATAL_FAILURE(goThrough("Scene.Continue", room));
        }
        ASSERT_TRUE(Queue());
        Queue()->OnMouseMove(pointer, 0);
        Frame();
    }

    // A save on the way of a step that may have more to find again after it.
    using SaveOnTheWay = std::function<void(const std::string&, const std::function<bool()>&)>;
    SaveOnTheWay PlainSave()
    {
        return [this](const std::string& where, const std::function<bool()>& onTheWay) {
            SaveAndContinue(where, onTheWay);
        };
    }

    // The frames a flight, a fade or a countdown runs before its save.
    void Frames(int count)
    {
        for (int frame = 0; m_Saves && frame < count; ++frame)
            Frame();
    }

    // The whole state of every map of the game by its node.
    using SMaps = std::map<std::string, Kelvo::Test::SWholeState>;

    SMaps TakeMaps() const
    {
        SMaps maps;
        std::shared_ptr<CHierarchyObject> game = Project()->GetHierarchy()->FindObjectByPath("Game");
        for (int index = 0; game && index < game->GetChildCount(); ++index) {
            const std::string node = game->GetChild(index)->GetName();
            if (auto map = std::dynamic_pointer_cast<CHierarchy>(ContentMap(node))) {
                maps[node] = Kelvo::Test::TakeWholeState(*map);
                LeaveOutUncomparable(maps[node], node == CurrentNode());
            }
        }
        return maps;
    }

    // What the two plays may show apart, by the path it starts with and the
    // item's name (empty: the whole object), with the reason.
    struct SApart
    {
        const char* path;
        const char* item;
        const char* reason;
    };
    static const std::vector<SApart>& Apart()
    {
        static const std::vector<SApart> apart = {
            // The continued play and the one that leaves and comes back pass
            // the menu or another room and wait their own frames: what runs
            // by the clock stands elsewhere there.
            {"HUDScene.HUD", "\"Transformation.Position\"", "the bar slides by the time since the pointer left it"},
            {"HUDScene.HUD", "drawn at", "the bar slides by the time since the pointer left it"},
            {"HUDScene.HUD.Inventory", "\"Time to hide\"", "the bar's idle clock"},
            {"HUDScene.HUD.Closed", "\"Color\"", "the closed bar's veil: a bar comes in closed"},
            {"HUDScene.HUD.Closed", "alpha", "the closed bar's veil: a bar comes in closed"},
            {"HUDScene.MgSkip.Bar", "\"Transformation.Scale\"", "the skip's countdown"},
            {"HUDScene.MgSkip.Bar", "drawn across", "the skip's countdown"},
            {"HUDScene.CCursorObject", "", "the cursor takes its look at the next pointer move"},
            {"DoorwayOver", "\"Playing\"", "the doorway lights under the pointer"},
            {"Scene.HOGlow", "\"Playing\"", "the won scene's light dies out; a save or a leave settles it"},
            // Only the play that leaves and comes back takes these ways: their
            // over looks last played back as the pointer left them, which no
            // one sees; the next pointing plays them forward again.
            {"ToRoomAOver", "\"Forward direction\"", "the way out and back was pointed at"},
            {"ToRoomBOver", "\"Forward direction\"", "the way out and back was pointed at"},
            {"BackOver", "\"Forward direction\"", "the way out and back was pointed at"},
            {"HUDScene.MenuOver", "\"Forward direction\"", "the way out and back was pointed at"},
            // A save or a leave ends the hint on show; its marks are made while
            // it shows.
            {"HUDScene.HintTempObjectsParent", "", "the marks of the hint on show"},
            // A loaded hidden object takes no input until its scene starts;
            // one of a scene left keeps what it had. Out of play either way.
            {"Scene.Hunt.", "\"No Input\"", "a loaded hidden object waits for its scene"},
            {"Scene.Hunt.", "no input", "a loaded hidden object waits for its scene"},
        };
        return apart;
    }
    // Maps not in play are not drawn: their drawing order and shown
    // drawables are the last ones they were drawn with, none after a load.
    static void LeaveOutUncomparable(Kelvo::Test::SWholeState& state, bool inPlay)
    {
        std::erase_if(state.objects, [](const Kelvo::Test::SObjectState& object) {
            return std::any_of(Apart().begin(), Apart().end(), [&](const SApart& apart) {
                return !*apart.item && object.path.starts_with(apart.path);
            });
        });
        for (Kelvo::Test::SObjectState& object : state.objects)
            std::erase_if(object.items, [&](const Kelvo::Test::SStateItem& item) {
                if (!inPlay && (item.name == "drawn order" || item.name == "drawables shown"))
                    return true;
                return std::any_of(Apart().begin(), Apart().end(), [&](const SApart& apart) {
                    return *apart.item && item.name == apart.item && object.path.starts_with(apart.path);
                });
            });
    }

    // The maps of both plays agree, every map loaded in both.
    static void ExpectSameMaps(const std::string& where, const SMaps& straight, const SMaps& saved)
    {
        std::set<std::string> nodes;
        for (const auto* maps : {&straight, &saved})
            for (const auto& [node, map] : *maps)
                nodes.insert(node);
        for (const std::string& node : nodes) {
            const auto expected = straight.find(node);
            const auto found = saved.find(node);
            ASSERT_TRUE(expected != straight.end() && found != saved.end()) << where << ": " << node << " is loaded in both";
            const std::string difference = Kelvo::Test::DescribeWholeDifference(expected->second, found->second);
            EXPECT_TRUE(difference.empty()) << where << ", " << node << ":" << difference;
        }
    }

    // With traced saves on, the maps at each save where nothing runs, in the
    // straight play where it would save, in the saved one once continued.
    bool m_TraceSaves = false;
    std::vector<std::pair<std::string, SMaps>> m_SavePoints;

    // What the play leaves, which a play saved and continued anywhere must
    // leave too: the whole state of every loaded map of the game by its node,
    // the items with their states and places, the diary's objectives and the
    // trophy.
    struct SEndState
    {
        SMaps maps;
        std::vector<std::string> items;
        std::string diary;
        bool trophy = false;
        bool finished = false;
    };

    SEndState TakeEndState() const
    {
        SEndState state;
        state.maps = TakeMaps();
        std::vector<std::shared_ptr<CItem>> items;
        if (std::shared_ptr<IHierarchy> map = ContentMap("Items"); map && map->GetRoot())
            map->GetRoot()->CollectDescendants(items);
        for (const std::shared_ptr<CItem>& item : items) {
            std::shared_ptr<CSlotBase> slot = item->GetInventorySlot();
            state.items.push_back(PathOf(*item) + " state " + std::to_string(item->GetObjectState()) +
                                  (slot ? " in " + slot->GetName() : ""));
        }
        state.diary = Objectives();
        std::shared_ptr<CAchievement> trophy = AtticAchievement();
        state.trophy = trophy && trophy->IsCompleted();
        return state;
    }

    static void ExpectSameEnd(const SEndState& straight, const SEndState& saved)
    {
        ASSERT_NO_FATAL_FAILURE(ExpectSameMaps("at the end", straight.maps, saved.maps));
        EXPECT_EQ(straight.items, saved.items) << "the player's inventory";
        EXPECT_EQ(straight.diary, saved.diary) << "the diary";
        EXPECT_EQ(straight.trophy, saved.trophy) << "the trophy";
        EXPECT_EQ(straight.finished, saved.finished) << "the game finished";
    }

    // Taken as the play leaves for the menu.
    SEndState m_EndState;

    // A whole play from a first start to the end, and the maps at its saves
    // where nothing runs.
    struct SWholePlay
    {
        SEndState end;
        std::vector<std::pair<std::string, SMaps>> saves;
    };
    // Plays the whole game on a fresh data folder: straight, saved and
    // continued at every save, or left and entered again there.
    SWholePlay PlayWhole(bool saves, bool reenters)
    {
        const std::string folder = m_DataHomeFolder / (std::string(kCompany) + "/" + kGame + "/CE/profile/");
        SCOPED_TRACE(saves ? "saved and continued" : reenters ? "left and entered again" : "straight");
        m_Saves = saves;
        m_Reenters = reenters;
        m_SavePoints.clear();
        m_Ears->Clear();
        m_Ears = CHierarchy::Create(false);
        m_EndState = {};
        std::filesystem::remove_all(m_DataHomeFolder.Path());
        std::filesystem::create_directories(m_DataHomeFolder.Path());
        SWholePlay play;
        [&] {
            StartProgram();
            ASSERT_NO_FATAL_FAILURE(PlayTheGame());
            ASSERT_NO_FATAL_FAILURE(ContinueFromThePlayersDialog());
            ASSERT_NO_FATAL_FAILURE(PlayTheEnding(folder));
            std::shared_ptr<CProject_GameContent> content = Project()->GetGameContent(0);
            m_EndState.finished = content && content->IsFinished();
        }();
        play.end = m_EndState;
        play.saves = m_SavePoints;
        EndProgram();
        return play;
    }
    // The straight play, traced, played once for the tests that compare with it.
    const SWholePlay& StraightWholePlay()
    {
        static std::optional<SWholePlay> played;
        if (!played) {
            SWholePlay play = PlayWhole(false, false);
            if (HasFatalFailure())
                return m_FailedPlay;
            played = std::move(play);
        }
        return *played;
    }
    SWholePlay m_FailedPlay;

    // The varied play stands as the straight one at each save where nothing
    // runs and at the end.
    static void ExpectSamePlay(const SWholePlay& straight, const SWholePlay& varied)
    {
        ASSERT_EQ(straight.saves.size(), varied.saves.size()) << "saves where nothing runs";
        for (size_t index = 0; index < straight.saves.size(); ++index) {
            ASSERT_EQ(straight.saves[index].first, varied.saves[index].first);
            ASSERT_NO_FATAL_FAILURE(ExpectSameMaps(straight.saves[index].first, straight.saves[index].second,
                                                   varied.saves[index].second));
        }
        ExpectSameEnd(straight.end, varied.end);
    }

    // The new-player dialog (at a start with no player the menu opens it):
    // the player types the name and confirms.
    void NameTheNewPlayer(const std::string& name = kFirstPlayer)
    {
        std::shared_ptr<CWidget> newPlayer = Dialog("CCreateNewProfileDialog");
        ASSERT_TRUE(Until([&] { return IsOpen(newPlayer); })) << "the first start asks the player's name";
        ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "Name"));
        ASSERT_NO_FATAL_FAILURE(Type(name));
        ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "OK"));
        ASSERT_TRUE(Until([&] { return IsClosed(newPlayer); })) << "OK names the player";
        EXPECT_EQ(ActivePlayer(), name);
    }

    // From the start node to the menu, naming the player where it asks.
    void ReachTheMenu()
    {
        ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Intro reaches MainMenu; stuck in " << CurrentNode();
        if (GetMeskInstance()->GetProfileManager()->GetProfileCount() == 0) {
            ASSERT_NO_FATAL_FAILURE(NameTheNewPlayer());
        }
    }

    // From the start node through the menu's button to the room it enters.
    void EnterFromTheMenu(const std::string& button, const std::string& room)
    {
        ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
        ASSERT_TRUE(Until([&] { return IsShown("Scene." + button); })) << "the menu shows " << button;
        Click("Scene." + button);
        ASSERT_TRUE(Until([&] { return InNode(room); }))
            << button << " enters " << room << "; stuck in " << CurrentNode();
    }

    // A new game from the start node.
    void PlayFromTheStart(const std::string& room) { EnterFromTheMenu("NewGame", room); }

    void Press(uint32_t key)
    {
        std::shared_ptr<CLowLevelInput> queue = Queue();
        ASSERT_TRUE(queue);
        queue->OnKeyDown(key, 0);
        Frame();
        queue->OnKeyUp(key, 0);
        Frame();
    }

    // A dialog of the dialogs map by its class, taken before it opens: open,
    // it moves into the map on screen.
    std::shared_ptr<CWidget> Dialog(const std::string& className) const
    {
        auto dialog = std::dynamic_pointer_cast<CWidget>(Project() ? Project()->FindDialog(className) : nullptr);
        if (auto early = m_OpenedAtStart.find(className); !dialog && early != m_OpenedAtStart.end())
            dialog = early->second.lock();
        EXPECT_TRUE(dialog) << "the dialogs map holds a " << className;
        return dialog;
    }

    // Open over the map on screen and done fading in; or closed and gone.
    static bool IsOpen(const std::shared_ptr<CWidget>& dialog)
    {
        return dialog && dialog->IsVisibleInTree() && !dialog->IsFading();
    }
    static bool IsClosed(const std::shared_ptr<CWidget>& dialog)
    {
        return dialog && !dialog->IsVisibleInTree();
    }

    void ClickIn(const std::shared_ptr<CWidget>& dialog, const std::string& child)
    {
        ASSERT_TRUE(dialog);
        auto part = std::dynamic_pointer_cast<CHierarchyObject2D>(dialog->FindChild(child));
        ASSERT_TRUE(part) << child;
        ClickAt(MiddleOf(*part));
    }

    // A click on the horizontal bar's arrow that lowers or raises it a step.
    void ClickArrow(const std::shared_ptr<CScrollBar>& bar, bool raise)
    {
        ASSERT_TRUE(bar);
        const float arrow = bar->GetHeight() * 0.5f;
        ClickAt(bar->LocalToGlobal({raise ? bar->GetWidth() - arrow : arrow, bar->GetHeight() * 0.5f}, true));
    }

    void Type(const std::string& text)
    {
        std::shared_ptr<CLowLevelInput> queue = Queue();
        ASSERT_TRUE(queue);
        for (char character : text) {
            queue->OnCharacter(static_cast<unsigned char>(character));
            Frame();
        }
    }

    static std::string TextOf(const std::shared_ptr<CWidget>& dialog, const std::string& label)
    {
        auto text = std::dynamic_pointer_cast<CLabel>(dialog ? dialog->FindChild(label) : nullptr);
        return text ? text->GetText() : "-";
    }

    std::string ActivePlayer() const
    {
        std::shared_ptr<IProfile> player = GetMeskInstance()->GetProfileManager()->GetActiveProfile();
        return player ? player->GetName() : "-";
    }

    // The program asked its window to close (and the request is taken).
    bool CloseRequested() const
    {
        MSG message{};
        return PeekMessage(&message, m_Application->GetWindowHandle(), WM_CLOSE, WM_CLOSE, PM_REMOVE) > 0;
    }

    bool IsShown(const std::string& path) const
    {
        auto widget = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen(path));
        return widget && widget->IsVisibleInTree();
    }

    void PlayTheGame()
    {
        ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
        EXPECT_TRUE(Until([&] { return TrophyLocked(); })) << "the menu shows the achievement locked";
        PlayFromTheStart("RoomA");
        ASSERT_NO_FATAL_FAILURE(SaveAndContinue("in room A"));
        ASSERT_TRUE(OnScreen("HUDScene")) << "the HUD is in room A's map";
        ASSERT_NO_FATAL_FAILURE(ExpectObjectives("FindKey:1 OpenLock:0 SearchAttic:0", "room A lists the key"));

        Click("HUDScene.HUD.Hint");
        std::shared_ptr<CHintSystem> hints = CHintSystem::GetInstance();
        ASSERT_TRUE(hints) << "the HUD holds the hint system";
        ASSERT_FALSE(hints->GetLastHint().empty()) << "the hint button shows a hint";
        EXPECT_EQ(hints->GetLastHint().back()->m_Kind, SHintData::KIND_ZOOM_SWITCHER);
        EXPECT_EQ(std::static_pointer_cast<CHierarchyObject>(hints->GetLastHint().back()->m_ZoomSwitcher),
                  OnScreen("Scene.DrawerFront"))
            << "the hint points at the drawer that holds the key";
        ASSERT_NO_FATAL_FAILURE(SaveAndContinue("while the hint shows"));

        std::shared_ptr<CHOInstance> hunt = Hunt();
        ASSERT_TRUE(hunt);
        EXPECT_FALSE(hunt->IsActive()) << "the hidden-object scene waits for its own map";
        EXPECT_TRUE(hunt->IsRunningOrPending());
        ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
        ASSERT_NO_FATAL_FAILURE(ExpectObjectives("FindKey:2 OpenLock:0 SearchAttic:0", "the key taken is found"));
        ASSERT_NO_FATAL_FAILURE(ReadTheDiary({{"GOAL_KEY", true}}));

        // A player who waits finds the bar closed by itself, and points at it
        // to open it before taking the key.
        std::shared_ptr<CInventory> bar = CInventory::GetInstance();
        ASSERT_TRUE(bar);
        for (int frame = 0; frame < 3 * kTicksPerSecond; ++frame)
            Frame();
        EXPECT_LE(bar->GetOpenProgress(), 0.0f) << "the idle bar has closed";
        ASSERT_NO_FATAL_FAILURE(SaveAndContinue("with the key in the closed bar"));
        bar = CInventory::GetInstance();
        ASSERT_TRUE(bar);
        ASSERT_TRUE(Queue());
        // Onto the bar's strip beside the first slot, as the pointer comes down.
        const vec2 slot = Middle("HUDScene.HUD.Inventory.Slot1");
        Queue()->OnMouseMove({slot.x + 50.0f, slot.y}, 0);
        ASSERT_TRUE(Until([&] { return bar->GetOpenProgress() >= 1.0f && !bar->IsMoving(); }))
            << "the pointer over the bar opens it";

        Drag("HUDScene.HUD.Inventory.Slot1", "Scene.Door");
        ASSERT_NO_FATAL_FAILURE(SaveAndContinue("as the key opens the door"));
        auto door = std::dynamic_pointer_cast<CActiveElement>(OnScreen("Scene.Door"));
        ASSERT_TRUE(door);
        ASSERT_TRUE(Until([&] { return door->GetCurrentState() == "Open"; })) << "the key opens the door";
        std::shared_ptr<CItem> key = Key();
        ASSERT_TRUE(key);
        EXPECT_FALSE(key->IsInInventory()) << "the key is used up";
        auto way = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen("Scene.ToRoomB"));
        ASSERT_TRUE(way);
        EXPECT_TRUE(way->IsVisibleInTree()) << "the way to room B shows";
        ASSERT_NO_FATAL_FAILURE(ChatWithTheCharacter());

        // The open doorway says where a click leads, and leads there.
        ASSERT_NO_FATAL_FAILURE(ExpectCursorOver("Scene.Doorway", "Nav Forward", {150.0f, 250.0f}));
        Click("Scene.Doorway");
        ASSERT_TRUE(Until([&] { return InNode("RoomB"); })) << "the doorway enters RoomB; stuck in " << CurrentNode();
        ASSERT_NO_FATAL_FAILURE(SaveAndContinue("in room B"));
        ASSERT_NO_FATAL_FAILURE(ExpectObjectives("FindKey:2 OpenLock:1 SearchAttic:1", "room B lists the lock and the attic"));
        ASSERT_NO_FATAL_FAILURE(SearchTheAtticAndLeave());
        ASSERT_NO_FATAL_FAILURE(SaveAndContinue("back in room B"));
        std::shared_ptr<CAchievement> trophy = AtticAchievement();
        ASSERT_TRUE(trophy) << "the player's achievements map holds the attic's achievement";
        EXPECT_FALSE(trophy->IsCompleted()) << "leaving the attic unfinished wins nothing";
        // The lock is solved between the two visits to the attic.
        ASSERT_NO_FATAL_FAILURE(OpenTheLock());
        ASSERT_NO_FATAL_FAILURE(ExpectObjectives("FindKey:2 OpenLock:2 SearchAttic:1", "the solved lock is done"));
        ASSERT_NO_FATAL_FAILURE(SaveAndContinue("with the lock solved"));
        // With the attic still unsearched the door stays shut.
        EXPECT_FALSE(IsShown("Scene.Exit")) << "the door stays locked while the attic waits";
        ASSERT_NO_FATAL_FAILURE(FinishTheAttic());
        ASSERT_NO_FATAL_FAILURE(ExpectObjectives("FindKey:2 OpenLock:2 SearchAttic:2", "the searched attic is done"));
        // The player's achievements are read anew after the lock's save.
        EXPECT_TRUE(Until([&] {
            std::shared_ptr<CAchievement> won = AtticAchievement();
            return won && won->IsCompleted();
        })) << "finishing the attic wins its achievement";
        ASSERT_NO_FATAL_FAILURE(ExpectTheWayToTheEnd());
        ASSERT_NO_FATAL_FAILURE(ReadTheDiary({{"GOAL_KEY", true}, {"GOAL_LOCK", true}, {"GOAL_ATTIC", true}}));
        m_EndState = TakeEndState();
        Click("HUDScene.HUD.Menu");
        ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for MainMenu; stuck in "
                                                                << CurrentNode();
    }

    // Escape's in-game menu opens the options over the room; a step down on
    // the music bar lowers the music at once, OK keeps it and the menu's
    // Continue goes back to the game. Quit with the options open, the game
    // continues in the room with the music as lowered.
    void LowerTheMusicInTheGame(const SaveOnTheWay& save)
    {
        std::shared_ptr<CWidget> menu = Dialog("CInGameMenuDialog");
        std::shared_ptr<CWidget> options = Dialog("COptionsDialog");
        ASSERT_TRUE(menu && options);
        auto musicBar = std::dynamic_pointer_cast<CScrollBar>(options->FindChild("Music"));
        std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
        ASSERT_TRUE(musicBar && music);
        ASSERT_TRUE(Until([&] { return !Project()->IsSwitchingMap(); })) << "the room is entered";
        const float lowered = music->GetMusicVolume() - 0.1f;
        ASSERT_NO_FATAL_FAILURE(Press(KEY_ESCAPE));
        ASSERT_TRUE(Until([&] { return IsOpen(menu); })) << "Escape in the room opens the in-game menu";
        ASSERT_NO_FATAL_FAILURE(ClickIn(menu, "Options"));
        ASSERT_TRUE(Until([&] { return IsOpen(options); })) << "Options opens the options over the menu";
        ASSERT_NO_FATAL_FAILURE(ClickArrow(musicBar, false));
        EXPECT_TRUE(Until([&] { return std::abs(music->GetMusicVolume() - lowered) < 1e-4f; }))
            << "a step down on the music bar lowers the music; it is " << music->GetMusicVolume();
        ASSERT_NO_FATAL_FAILURE(
            save("with the options open over the in-game menu", [&] { return IsOpen(options) && IsOpen(menu); }));
        if (m_Saves) {
            EXPECT_TRUE(IsClosed(Dialog("CInGameMenuDialog")) && IsClosed(Dialog("COptionsDialog")))
                << "the game continues with no dialog open";
            music = CMusicManager::GetInstance();
            ASSERT_TRUE(music);
            EXPECT_NEAR(music->GetMusicVolume(), lowered, 1e-4f) << "the options are kept";
            return;
        }
        ASSERT_NO_FATAL_FAILURE(ClickIn(options, "OK"));
        ASSERT_TRUE(Until([&] { return IsClosed(options); })) << "the options' OK closes them";
        ASSERT_NO_FATAL_FAILURE(ClickIn(menu, "Continue"));
        ASSERT_TRUE(Until([&] { return IsClosed(menu) && !Project()->IsSwitchingMap(); }))
            << "Continue closes the in-game menu and the game goes on";
    }

    // The diary's objectives by name with their state: 0 not listed yet, 1
    // listed, 2 done.
    static std::string Objectives()
    {
        std::shared_ptr<CDiary> diary = CDiary::GetInstance();
        std::shared_ptr<CHierarchyObject> tab = diary ? diary->FindChild("Objectives") : nullptr;
        std::shared_ptr<CHierarchyObject> generator = tab ? tab->FindChild("Generator") : nullptr;
        std::string states;
        for (const char* name : {"FindKey", "OpenLock", "SearchAttic"}) {
            auto goal = std::dynamic_pointer_cast<CDiaryObjective>(generator ? generator->FindChild(name) : nullptr);
            states += std::string(states.empty() ? "" : " ") + name + ":" +
                      (goal ? std::to_string(goal->GetState()) : "?");
        }
        return states;
    }

    void ExpectObjectives(const std::string& states, const std::string& step)
    {
        ASSERT_TRUE(Until([&] { return Objectives() == states; }))
            << step << ": the diary's objectives are " << Objectives() << ", not " << states;
    }

    // The HUD's diary button opens the diary over the room; its page lists
    // the objectives by title, the done ones ticked. A click beside the page
    // closes it.
    void ReadTheDiary(const std::vector<std::pair<std::string, bool>>& expected)
    {
        std::shared_ptr<CDiary> diary = CDiary::GetInstance();
        ASSERT_TRUE(diary) << "the HUD holds the diary";
        EXPECT_FALSE(diary->IsShown()) << "the diary waits closed";
        Click("HUDScene.HUD.Diary");
        ASSERT_TRUE(Until([&] { return diary->IsShown(); })) << "the diary button opens the diary";
        std::shared_ptr<CHierarchyObject> tab = diary->FindChild("Objectives");
        auto generator =
            std::dynamic_pointer_cast<CDiaryPageGenerator>(tab ? tab->FindChild("Generator") : nullptr);
        ASSERT_TRUE(generator);
        std::vector<std::pair<std::string, bool>> listed;
        for (const auto& entry : generator->GetEntries()) {
            std::shared_ptr<CLabel> title = entry->GetTitleLabel();
            std::shared_ptr<CPanel> box = entry->GetStatePanel();
            ASSERT_TRUE(title && box);
            EXPECT_TRUE(title->IsVisibleInTree() && box->IsVisibleInTree()) << title->GetText() << " shows";
            listed.emplace_back(title->GetText(), box->GetTextureName() == "diary_done.png");
        }
        EXPECT_EQ(listed, expected) << "the diary's page";
        ClickAt({80.0f, 300.0f});
        ASSERT_NO_FATAL_FAILURE(
            SaveAndContinue("while the diary closes", [&] { return CDiary::GetInstance()->IsShown(); }, true));
        ASSERT_TRUE(Until([&] { return !CDiary::GetInstance()->IsShown(); }))
            << "a click beside the page closes the diary";
    }

    std::shared_ptr<CAchievement> AtticAchievement() const
    {
        std::shared_ptr<CProject_Achievements> node = Project() ? Project()->GetAchievementsNode() : nullptr;
        std::shared_ptr<IHierarchy> map = node ? node->GetMap() : nullptr;
        return map ? std::dynamic_pointer_cast<CAchievement>(map->FindObjectByPath("Container.Attic")) : nullptr;
    }

    // The menu's achievement panel shows its locked look, not its won one.
    bool TrophyLocked() const { return IsShown("Scene.Trophy.Locked") && !IsShown("Scene.Trophy.Unlocked"); }
    bool TrophyWon() const { return IsShown("Scene.Trophy.Unlocked") && !IsShown("Scene.Trophy.Locked"); }

    // With the lock solved and the attic searched, room B's door stands open
    // on the way to the end.
    void ExpectTheWayToTheEnd()
    {
        EXPECT_TRUE(Until([&] { return IsShown("Scene.Exit") && !IsShown("Scene.Door"); }))
            << "the solved lock and the searched attic open room B's door";
    }

    // Through room B's open door to "The end": the game is marked finished
    // and its save deleted, and the menu comes back without "Continue".
    void PlayTheEnding(const std::string& saveFolder)
    {
        ASSERT_NO_FATAL_FAILURE(ExpectTheWayToTheEnd());
        Click("Scene.Exit");
        ASSERT_TRUE(Until([&] { return InNode("Ending"); })) << "the open door leads to the end; stuck in "
                                                              << CurrentNode();
        auto title = std::dynamic_pointer_cast<CLabel>(OnScreen("Scene.Title"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->GetText(), "THE_END");
        EXPECT_TRUE(title->IsVisibleInTree()) << "the closing scene says \"The end\"";
        EXPECT_TRUE(Until([&] { return !IsShown("HUDScene.HUD"); })) << "the closing scene shows no HUD";
        std::shared_ptr<CProject_GameContent> content = Project()->GetCurrentGameContent();
        ASSERT_TRUE(content);
        EXPECT_TRUE(Until([&] { return content->IsFinished() || !InNode("Ending"); }) && content->IsFinished())
            << "the end marks the game finished";
        const char* const kSaves[] = {"Save_01.mes", "Save_01_bak.mes"};
        for (const char* file : kSaves)
            EXPECT_FALSE(std::filesystem::exists(saveFolder + file)) << "finishing deletes the save: " << file;
        ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "the end goes back to the menu; stuck in "
                                                                << CurrentNode();
        for (int frame = 0; frame < kTicksPerSecond; ++frame)
            Frame();
        EXPECT_FALSE(IsShown("Scene.Continue")) << "a finished game leaves nothing to continue";
        EXPECT_TRUE(IsShown("Scene.NewGame"));
        EXPECT_TRUE(TrophyWon()) << "the menu shows the attic's achievement won";
        for (const char* file : kSaves)
            EXPECT_FALSE(std::filesystem::exists(saveFolder + file)) << "leaving the finished game saves nothing: "
                                                                    << file;
    }

    // The close-up just opened is small at the switcher that opened it and
    // grows to its place; saved on the way by the given save, if any.
    void ExpectGrowingFrom(const std::string& switcher, const SaveOnTheWay& save = {})
    {
        auto layer = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen("Scene.ZoomScene.ZoomLayer"));
        auto opener = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen(switcher));
        ASSERT_TRUE(layer && opener);
        const vec2 at = layer->GetGlobalPosition();
        const vec2 from = opener->GetGlobalPosition();

        EXPECT_LT(layer->GetScale().x, 0.5f) << "the close-up starts small";
        EXPECT_LT(std::abs(at.x - from.x) + std::abs(at.y - from.y), std::abs(at.x) + std::abs(at.y))
            << "the close-up starts at " << switcher << " (" << from.x << ", " << from.y << "), not in the corner; it is at ("
            << at.x << ", " << at.y << ")";
        if (save) {
            Frames(5);
            ASSERT_NO_FATAL_FAILURE(save("while the close-up grows out of " + switcher,
                                         [&] { return ZoomScene()->IsInTransition(); }));
            layer = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen("Scene.ZoomScene.ZoomLayer"));
            ASSERT_TRUE(layer);
        }
        ASSERT_TRUE(Until([&] { return ZoomSettled(true); })) << "the close-up opens after its scenario";
        EXPECT_EQ(layer->GetGlobalPosition(), (vec2{0.0f, 0.0f}));
        EXPECT_EQ(layer->GetScale(), (vec2{1.0f, 1.0f}));
    }

    // The drawer's close-up opens, gives up the key and closes again.
    void TakeKeyFromTheDrawer()
    {
        for (const char* event : {"OnShowFirst", "OnHideLast", "OnHide"})
            ASSERT_NO_FATAL_FAILURE(Hear(OnScreen("Scene.ZoomScene"), event));
        EXPECT_FALSE(IsZoomOpen());
        Click("Scene.DrawerFront");
        EXPECT_EQ(CDemoEventNote::Take(), "OnShowFirst") << "a click on the drawer opens its close-up";
        ASSERT_NO_FATAL_FAILURE(ExpectGrowingFrom("Scene.DrawerFront", PlainSave()));
        ASSERT_TRUE(Until([&] { return ZoomSettled(true); })) << "the close-up opens after its scenario";
        const std::string key = "Scene.ZoomScene.ZoomLayer.Node.Drawer.Key";
        ASSERT_TRUE(OnScreen(key)) << "the drawer's content sits in the scene's content node";

        m_KeyClickedAt = *m_Ticks;
        Click(key);
        Frames(5);
        ASSERT_NO_FATAL_FAILURE(SaveAndContinue("while the key flies", [&] { return Key()->IsInFlight(); }));
        ASSERT_TRUE(Until([&] {
            std::shared_ptr<CItem> item = Key();
            return item && item->GetObjectState() == ITEM_STATE_IN_INVENTORY && item->IsInInventory() &&
                   !item->IsInFlight();
        })) << "a click on the key puts it into a slot";

        Click("Scene.ZoomScene.ZoomLayer.Node.Drawer.Close");
        EXPECT_EQ(CDemoEventNote::Take(), "OnHideLast OnHide") << "the close button closes the close-up";
        ASSERT_NO_FATAL_FAILURE(
            SaveAndContinue("while the close-up closes", [&] { return ZoomScene()->IsInTransition(); }, true));
        ASSERT_TRUE(Until([&] { return ZoomSettled(false); }))
            << "the close-up closes after its scenario";
    }

    // A click on room A's character opens the chat panel on the greeting
    // with one answer; the answer leads to the advice, whose answer ends the
    // chat. Each answer takes clicks only once the labels have faded in.
    // Saved in the middle, the chat ends at the save with what was heard
    // kept, and a click on the character starts it again.
    void ChatWithTheCharacter()
    {
        std::shared_ptr<CChatPanel> panel;
        std::shared_ptr<CLabel> header, answer, second;
        auto findThePanel = [&] {
            panel = std::dynamic_pointer_cast<CChatPanel>(OnScreen("Scene.ChatPanel"));
            header = std::dynamic_pointer_cast<CLabel>(OnScreen("Scene.ChatPanel.Header"));
            answer = std::dynamic_pointer_cast<CLabel>(OnScreen("Scene.ChatPanel.Answer1"));
            second = std::dynamic_pointer_cast<CLabel>(OnScreen("Scene.ChatPanel.Answer2"));
            ASSERT_TRUE(panel && header && answer && second);
        };
        ASSERT_NO_FATAL_FAILURE(findThePanel());
        EXPECT_FALSE(panel->IsVisibleInTree());
        for (const char* event : {"OnStartChat", "OnEndChat"})
            ASSERT_NO_FATAL_FAILURE(Hear(panel, event));
        auto startTheChat = [&] {
            Click("Scene.Character");
            EXPECT_EQ(CDemoEventNote::Take(), "OnStartChat") << "a click on the character starts the chat";
            EXPECT_TRUE(panel->IsVisibleInTree());
        };
        ASSERT_NO_FATAL_FAILURE(startTheChat());
        // Dictionary keys on the labels, translated when drawn.
        const std::pair<const char*, const char*> states[] = {{"CHAT_GREETING", "CHAT_ASK"},
                                                              {"CHAT_ADVICE", "CHAT_THANKS"}};
        auto waitForTheAnswer = [&](int step) {
            const auto& [said, reply] = states[step];
            ASSERT_TRUE(Until([&] {
                return header->GetText() == said && answer->GetText() == reply && !answer->IsNoInput();
            })) << "the panel shows " << said << " and takes its answer; it shows " << header->GetText();
        };
        auto answerTheChat = [&](int step) {
            ASSERT_NO_FATAL_FAILURE(waitForTheAnswer(step));
            const auto& [said, reply] = states[step];
            EXPECT_EQ(panel->GetShownOptionCount(), 1);
            EXPECT_FALSE(second->IsVisibleInTree()) << "one answer only";
            for (const char* key : {said, reply}) {
                std::string text;
                EXPECT_TRUE(GetMeskInstance()->GetLocaleSystem()->GetText(key, text) && !text.empty()) << key;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectOverLook("Scene.ChatPanel.Answer1", Middle("Scene.ChatPanel.Header")));
            Click("Scene.ChatPanel.Answer1");
        };
        // The states shown before the save stay heard, the panel comes back
        // closed and takes nothing, the chat the save ended raises its end
        // once, and the chat starts again on a click.
        auto saveInTheChat = [&](const std::string& where, const std::function<bool()>& onTheWay,
                                 const std::vector<std::string>& heard) {
            if (!m_Saves)
                return;
            ASSERT_NO_FATAL_FAILURE(SaveAndContinue(where, onTheWay));
            ASSERT_NO_FATAL_FAILURE(findThePanel());
            for (const char* state : {"Greeting", "Advice"}) {
                auto shown = std::dynamic_pointer_cast<CChatState>(OnScreen(std::string("Talk.") + state));
                ASSERT_TRUE(shown) << state;
                EXPECT_EQ(shown->IsReached(), std::find(heard.begin(), heard.end(), state) != heard.end())
                    << where << ": " << state << " was heard before the save";
            }
            EXPECT_FALSE(panel->IsVisibleInTree() || header->IsVisibleInTree() || answer->IsVisibleInTree())
                << where << ": the chat ended at the save";
            EXPECT_EQ(CDemoEventNote::Take(), "OnEndChat") << where << ": the chat the save ended ends once";
            ASSERT_NO_FATAL_FAILURE(startTheChat());
            ASSERT_NO_FATAL_FAILURE(answerTheChat(0));
            EXPECT_EQ(CDemoEventNote::Take(), "") << where << ": the restarted chat goes on";
        };
        Frames(3);
        ASSERT_NO_FATAL_FAILURE(saveInTheChat(
            "while the chat panel opens", [&] { return panel->IsFading() && header->IsFading(); }, {"Greeting"}));
        if (!m_Saves) {
            ASSERT_NO_FATAL_FAILURE(answerTheChat(0));
        }
        Frames(5);
        ASSERT_NO_FATAL_FAILURE(saveInTheChat(
            "while the chat's lines change", [&] { return header->IsFading() && header->GetText() == "CHAT_GREETING"; },
            {"Greeting", "Advice"}));
        ASSERT_NO_FATAL_FAILURE(waitForTheAnswer(1));
        ASSERT_NO_FATAL_FAILURE(saveInTheChat(
            "with the advice waiting for its answer", [&] { return !answer->IsNoInput(); }, {"Greeting", "Advice"}));
        ASSERT_NO_FATAL_FAILURE(answerTheChat(1));
        EXPECT_EQ(CDemoEventNote::Take(), "OnEndChat") << "the second answer ends the chat";
        ASSERT_NO_FATAL_FAILURE(
            SaveAndContinue("while the chat panel fades", [&] { return IsShown("Scene.ChatPanel"); }, true));
        ASSERT_TRUE(Until([&] { return !IsShown("Scene.ChatPanel"); })) << "the chat panel fades away";
    }

    // Room B's lit switcher leads into the hidden-object scene, and the scene starts.
    void EnterTheAttic()
    {
        auto way = std::dynamic_pointer_cast<CHOSwitcher>(OnScreen("Scene.ToHOScene"));
        ASSERT_TRUE(way);
        ASSERT_TRUE(Until([&] { return way->IsActive(); })) << "the hidden-object switcher is active";
        auto glow = std::dynamic_pointer_cast<CParticleEffect2D>(OnScreen("Scene.HOGlow"));
        ASSERT_TRUE(glow);
        EXPECT_TRUE(Until([&] { return glow->IsPlaying(); })) << "the waiting scene's switcher is lit";
        Click("Scene.ToHOScene");
        ASSERT_TRUE(Until([&] { return InNode("HOScene"); })) << "ToHOScene enters HOScene; stuck in " << CurrentNode();
        ASSERT_NO_FATAL_FAILURE(SaveAndContinue("in the attic"));
        std::shared_ptr<CHOInstance> hunt = Hunt();
        ASSERT_TRUE(hunt);
        ASSERT_TRUE(Until([&] { return hunt->IsActive(); })) << "the scene starts";
    }

    // The texts of the list's labels, in their order.
    static std::vector<std::string> LabelTexts(const std::shared_ptr<CHierarchyObject>& area)
    {
        std::vector<std::string> labels;
        for (int index = 0; area && index < area->GetChildCount(); ++index)
            if (auto label = std::dynamic_pointer_cast<CLabel>(area->GetChild(index)))
                labels.push_back(label->GetText());
        return labels;
    }

    // A tap on the item finds it once its effect has run: a copy of it flies
    // to its name in the list and vanishes there, and the name is dimmed.
    // The name is dimmed once every item of that name is found.
    void Find(const std::shared_ptr<CHOInstance>& hunt, const std::string& item, bool lastOfItsName = true)
    {
        const int before = hunt->GetFoundItems();
        auto original = std::dynamic_pointer_cast<CHOItem>(OnScreen("Scene.Hunt." + item));
        ASSERT_TRUE(original);
        Click("Scene.Hunt." + item);
        ASSERT_TRUE(Until([&] { return Hunt()->GetFoundItems() == before + 1 || InNode("RoomB"); }))
            << "a tap finds " << item;
        EXPECT_EQ(Hunt()->GetFoundItems(), before + 1) << item;
        EXPECT_EQ(CurrentNode(), "HOScene") << "the scene stays while " << item << " flies";
        std::shared_ptr<CHOItemBase> copy = FlyingCopy(item, original);
        ASSERT_TRUE(copy) << item << " flies to the list";
        const vec2 name = original->GetHintPosition();
        EXPECT_NEAR(copy->GetGlobalPosition().x, name.x, 1.0f) << item << " lands on its name in the list";
        EXPECT_NEAR(copy->GetGlobalPosition().y, name.y, 1.0f) << item;
        EXPECT_FALSE(copy->IsVisibleInTree()) << item << " vanishes where it landed";
        auto label = std::dynamic_pointer_cast<CLabel>(original->GetLinkedObject());
        ASSERT_TRUE(label);
        if (!lastOfItsName)
            return;
        const color dimmed = label->GetColor();
        EXPECT_TRUE(dimmed.r == dimmed.g && dimmed.g == dimmed.b && dimmed.r < 1.0f)
            << "the found " << item << "'s name is dimmed, not coloured: " << dimmed.r << " " << dimmed.g << " "
            << dimmed.b;
    }

    // The copy of the found item that its effect carries.
    std::shared_ptr<CHOItemBase> FlyingCopy(const std::string& item, const std::shared_ptr<CHOItemBase>& original)
    {
        std::vector<std::shared_ptr<CHOItemBase>> items;
        OnScreen("Scene")->CollectDescendants(items);
        for (const std::shared_ptr<CHOItemBase>& each : items)
            if (each->GetName() == item && each != original)
                return each;
        return nullptr;
    }

    // Neither the found item nor the copy its effect shrank is seen any more.
    bool LeavesNothingOnScreen(const std::string& item) const
    {
        std::vector<std::shared_ptr<CHOItemBase>> items;
        OnScreen("Scene")->CollectDescendants(items);
        return std::all_of(items.begin(), items.end(), [&](const std::shared_ptr<CHOItemBase>& each) {
            return each->GetName() != item || !each->IsVisibleInTree() || each->GetScale() == vec2{0.0f, 0.0f};
        });
    }

    // The scene is played in two visits: the first finds the candle and
    // leaves by the list's back switcher (a tap on the bare picture finds
    // nothing); the second (FinishTheAttic) wins it.
    void SearchTheAtticAndLeave()
    {
        using Texts = std::vector<std::string>;
        auto bar = CInventory::GetInstance();
        ASSERT_TRUE(bar);
        ASSERT_NO_FATAL_FAILURE(EnterTheAttic());
        std::shared_ptr<CHOInstance> hunt = Hunt();
        auto list = std::dynamic_pointer_cast<CHOInventory>(OnScreen("Scene.List"));
        ASSERT_TRUE(list);
        ASSERT_NO_FATAL_FAILURE(Hear(list, "On HO Game Finished"));
        // The attic's map stays loaded while the player is away.
        std::shared_ptr<CHierarchyObject> area = OnScreen("Scene.List.Labels");
        ASSERT_TRUE(area);
        EXPECT_EQ(LabelTexts(area), (Texts{"Cup 0/2", "Candle"})) << "one label a name";
        EXPECT_EQ(hunt->GetRealItemsToFind(), 3);
        EXPECT_TRUE(Until([&] { return !CInventory::GetInstance()->IsVisibleInTree(); }))
            << "the inventory bar hides in the scene";

        // The bare floor holds nothing to find.
        ClickAt({512.0f, 600.0f});
        EXPECT_EQ(hunt->GetFoundItems(), 0);
        ASSERT_NO_FATAL_FAILURE(Find(hunt, "Candle"));
        EXPECT_TRUE(LeavesNothingOnScreen("Candle")) << "the found candle shrinks away";
        Click("Scene.List.Back");
        ASSERT_TRUE(Until([&] { return InNode("RoomB"); })) << "the back switcher leaves the unfinished scene";
        EXPECT_FALSE(Hunt()->IsActive());
        EXPECT_EQ(CDemoEventNote::Take(), "") << "an unfinished scene does not finish";
        EXPECT_TRUE(Until([&] { return CInventory::GetInstance()->IsVisibleInTree(); }))
            << "the inventory bar shows again";
    }

    // The second visit names the same two cups and the candle, and the cups
    // win the scene once; the finished scene goes back to room B, whose
    // switcher is then dark.
    void FinishTheAttic()
    {
        using Texts = std::vector<std::string>;
        auto bar = CInventory::GetInstance();
        ASSERT_TRUE(bar);
        ASSERT_NO_FATAL_FAILURE(EnterTheAttic());
        std::shared_ptr<CHOInstance> hunt = Hunt();
        std::shared_ptr<CHierarchyObject> area = OnScreen("Scene.List.Labels");
        ASSERT_TRUE(area);
        EXPECT_EQ(hunt->GetRealItemsToFind(), 3) << "the second visit counts each item once";
        // The labels read their new texts once drawn.
        EXPECT_TRUE(Until([&] { return LabelTexts(area) == Texts{"Cup 0/2", "Candle"}; }))
            << testing::PrintToString(LabelTexts(area));
        EXPECT_EQ(hunt->GetFoundItems(), 1) << "the candle stays found";
        ASSERT_NO_FATAL_FAILURE(Find(hunt, "CupA", false));
        EXPECT_EQ(LabelTexts(OnScreen("Scene.List.Labels")), (Texts{"Cup 1/2", "Candle"}));
        ASSERT_NO_FATAL_FAILURE(Find(Hunt(), "CupB"));
        EXPECT_EQ(LabelTexts(OnScreen("Scene.List.Labels")), (Texts{"Cup 2/2", "Candle"}));
        EXPECT_EQ(Hunt()->GetFoundItems(), 3);
        ASSERT_TRUE(Until([&] { return InNode("RoomB"); })) << "the back switcher returns to RoomB; stuck in "
                                                              << CurrentNode();
        EXPECT_EQ(CDemoEventNote::Take(), "On HO Game Finished") << "the scene is won once";
        ASSERT_NO_FATAL_FAILURE(SaveAndContinue("back from the won attic"));
        EXPECT_TRUE(Until([&] { return CInventory::GetInstance()->IsVisibleInTree(); }))
            << "the inventory bar shows again";
        auto way = std::dynamic_pointer_cast<CHOSwitcher>(OnScreen("Scene.ToHOScene"));
        ASSERT_TRUE(way);
        EXPECT_TRUE(Until([&] { return !way->IsActive(); })) << "the finished scene's switcher is dark";
        auto glow = std::dynamic_pointer_cast<CParticleEffect2D>(OnScreen("Scene.HOGlow"));
        ASSERT_TRUE(glow);
        EXPECT_TRUE(Until([&] { return !glow->IsPlaying(); })) << "the finished scene's switcher's light dies out";
    }

    // The lock's content lives in room B's close-up scene from the map's load on.
    static constexpr const char* kLockGame = "Scene.ZoomScene.ZoomLayer.Node.Lock.Game";

    std::shared_ptr<CToggleLinkedButtonsMinigame> Lock() const
    {
        std::shared_ptr<IHierarchy> map = ContentMap("RoomB");
        return map ? std::dynamic_pointer_cast<CToggleLinkedButtonsMinigame>(map->FindObjectByPath(kLockGame))
                   : nullptr;
    }

    // The buttons b1, b2 and b3 on or off.
    static std::string LockLights(const std::shared_ptr<CToggleLinkedButtonsMinigame>& game)
    {
        std::string lights;
        for (const char* name : {"b1", "b2", "b3"}) {
            auto button = std::dynamic_pointer_cast<CLinkedToggleButton>(game->FindChild(name));
            lights += !button ? '?' : button->IsToggled() ? '1' : '0';
        }
        return lights;
    }

    static int HudMode()
    {
        std::shared_ptr<CHUD> hud = CHUD::GetInstance();
        return hud ? hud->GetHudMode() : -1;
    }

    // Room B's door opens the lock's close-up and starts its minigame with
    // the HUD's skip bar; b1 (which also lights b2) and b3 solve it, the
    // close-up closes and the door sparkles until its particles die.
    void OpenTheLock()
    {
        std::shared_ptr<CToggleLinkedButtonsMinigame> game = Lock();
        ASSERT_TRUE(game);
        EXPECT_EQ(LockLights(game), "000");
        ASSERT_NO_FATAL_FAILURE(Hear(game, "Minigame finished"));
        std::shared_ptr<CProject_Achievements> achievements = Project()->GetAchievementsNode();
        ASSERT_TRUE(achievements) << "the project has an achievements node";
        auto ledger = std::make_shared<CDemoEventLedger>();
        std::shared_ptr<IAchievementContainer> container = achievements->GetContainer();
        achievements->SetContainer(ledger);
        auto sparkle = std::dynamic_pointer_cast<CParticleEffect2D>(OnScreen("Scene.Sparkle"));
        ASSERT_TRUE(sparkle);
        EXPECT_FALSE(sparkle->IsPlaying());
        std::shared_ptr<CHUD> hud;
        // Saved with the player's own achievements in place; the program
        // that continues hands its events on to the ledger too.
        auto saveInTheLock = [&](const std::string& where, const std::function<bool()>& onTheWay) {
            if (!m_Saves)
                return;
            achievements->SetContainer(container);
            ASSERT_NO_FATAL_FAILURE(SaveAndContinue(where, onTheWay));
            achievements = Project()->GetAchievementsNode();
            ASSERT_TRUE(achievements);
            container = achievements->GetContainer();
            achievements->SetContainer(ledger);
            game = Lock();
            hud = CHUD::GetInstance();
            sparkle = std::dynamic_pointer_cast<CParticleEffect2D>(OnScreen("Scene.Sparkle"));
            ASSERT_TRUE(game && hud && sparkle) << where;
        };
        for (const char* event : {"OnPlay", "OnStop"})
            ASSERT_NO_FATAL_FAILURE(Hear(sparkle, event));
        Click("Scene.Door");
        // Room B was left for the attic and entered again since it was
        // saved; the close-up still grows out of the door.
        ASSERT_NO_FATAL_FAILURE(ExpectGrowingFrom("Scene.Door", saveInTheLock));
        ASSERT_TRUE(Until([&] { return ZoomSettled(true); })) << "the door opens the lock's close-up";
        ASSERT_TRUE(OnScreen("Scene.ZoomScene.ZoomLayer.Node.Lock")) << "the lock sits in the scene's content node";
        EXPECT_TRUE(game->IsActive()) << "showing the lock starts its minigame";
        EXPECT_EQ(HudMode(), CHUD::HUD_MODE_MINIGAME);
        hud = CHUD::GetInstance();
        ASSERT_TRUE(hud);
        ASSERT_TRUE(hud->GetMgSkipParent());
        EXPECT_TRUE(hud->GetMgSkipParent()->IsVisibleInTree()) << "the HUD shows its skip bar";
        EXPECT_TRUE(Until([&] { return !hud->IsVisibleInTree(); })) << "the inventory bar slides away meanwhile";
        // The lock is played on where it stands: open, in play, with the
        // HUD's skip bar in place of the inventory.
        auto expectTheLockInPlay = [&](const std::string& lights) {
            EXPECT_TRUE(ZoomSettled(true)) << "the lock's close-up stays open";
            EXPECT_TRUE(game->IsActive() && !game->IsFinished()) << "the lock is still in play";
            EXPECT_EQ(LockLights(game), lights);
            EXPECT_EQ(HudMode(), CHUD::HUD_MODE_MINIGAME);
            EXPECT_TRUE(Until([&] { return hud->GetMgSkipParent()->IsVisibleInTree() && !hud->IsVisibleInTree(); }))
                << "the HUD shows its skip bar, not the inventory";
        };
        ASSERT_NO_FATAL_FAILURE(saveInTheLock("before the lock's first move", [&] { return game->IsActive(); }));
        ASSERT_NO_FATAL_FAILURE(expectTheLockInPlay("000"));

        const std::string board = std::string(kLockGame) + ".";
        ASSERT_NO_FATAL_FAILURE(ExpectCursorOver(board + "b1", "Hand",
                                                 Middle("Scene.ZoomScene.ZoomLayer.Node.Lock") + vec2{0.0f, 150.0f}));
        Click(board + "b1");
        EXPECT_EQ(LockLights(game), "110") << "b1 lights b2 too";
        EXPECT_FALSE(game->IsFinished());
        ASSERT_NO_FATAL_FAILURE(saveInTheLock("between the lock's moves", [&] { return game->IsActive(); }));
        ASSERT_NO_FATAL_FAILURE(expectTheLockInPlay("110"));
        // The options changed over the lock leave it in play, and so does a
        // quit with them open.
        ASSERT_NO_FATAL_FAILURE(LowerTheMusicInTheGame(saveInTheLock));
        ASSERT_NO_FATAL_FAILURE(expectTheLockInPlay("110"));
        Click(board + "b3");
        EXPECT_EQ(LockLights(game), "111");
        EXPECT_TRUE(game->IsFinished());
        EXPECT_FALSE(game->IsActive());
        EXPECT_EQ(CDemoEventNote::Take(), "Minigame finished OnPlay") << "the solved lock sparkles";
        EXPECT_EQ(HudMode(), CHUD::HUD_MODE_INVENTORY) << "the HUD is back in its normal mode";
        auto born = [&] {
            const SEffectState& state = sparkle->GetState();
            return !state.m_Emitters.empty() && !state.m_Emitters[0].m_Drawn.empty();
        };
        EXPECT_TRUE(Until([&] { return born() || !sparkle->IsPlaying(); }) && born()) << "the sparkle's dots are born";
        ASSERT_NO_FATAL_FAILURE(saveInTheLock("while the solved lock's close-up closes and its door sparkles", [&] {
            return ZoomScene()->IsInTransition() && sparkle->IsPlaying();
        }));
        EXPECT_TRUE(game->IsFinished() && !game->IsActive()) << "the lock stays solved";
        EXPECT_EQ(LockLights(game), "111");
        EXPECT_EQ(HudMode(), CHUD::HUD_MODE_INVENTORY);
        EXPECT_TRUE(Until([&] { return hud->IsVisibleInTree() && !hud->GetMgSkipParent()->IsVisibleInTree(); }))
            << "the inventory bar comes back in the skip bar's place";
        ASSERT_TRUE(Until([&] { return ZoomSettled(false); })) << "the solved lock closes its close-up";
        // No compiled effect ships: the effect manager read the source form.
        const std::shared_ptr<CEffectInstance2D>& effect = sparkle->GetDefinition();
        ASSERT_TRUE(effect);
        ASSERT_EQ(effect->GetEmitterCount(), 1);
        EXPECT_FLOAT_EQ(effect->GetEmitter(0)->m_Duration, 0.5f);
        EXPECT_EQ(effect->GetEmitter(0)->m_Texture, "sparkle.png");
        EXPECT_TRUE(effect->GetEmitter(0)->m_Color.m_UseCurve && effect->GetEmitter(0)->m_Color.m_Curves[3])
            << "the dots fade along their colour curve";
        ASSERT_TRUE(Until([&] { return !sparkle->IsPlaying(); })) << "the sparkle's particles die";
        EXPECT_EQ(CDemoEventNote::Take(), "OnStop");
        EXPECT_EQ(ledger->m_Minigame, "Enter Start Finish Leave") << "the achievements node heard the minigame";
        achievements->SetContainer(container);
    }

    // The trophy follows the player as the players' dialogs close: a new
    // player's is locked, and the first player's is won again once chosen.
    void ExpectTheTrophyToFollowThePlayer()
    {
        std::shared_ptr<CWidget> players = Dialog("CProfileDialog");
        std::shared_ptr<CWidget> newPlayer = Dialog("CCreateNewProfileDialog");
        ASSERT_TRUE(players && newPlayer);
        Click("Scene.Players");
        ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the players' dialog";
        ASSERT_NO_FATAL_FAILURE(ClickIn(players, "New"));
        ASSERT_NO_FATAL_FAILURE(NameTheNewPlayer("Cid"));
        EXPECT_TRUE(Until([&] { return TrophyLocked(); })) << "the new player's trophy is locked, in the menu";
        Click("Scene.Players");
        ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the dialog again";
        ASSERT_NO_FATAL_FAILURE(ClickIn(players, "Player2"));
        ASSERT_NO_FATAL_FAILURE(ClickIn(players, "Player2"));
        ASSERT_TRUE(Until([&] { return IsClosed(players); })) << "a second click chooses and closes";
        EXPECT_EQ(ActivePlayer(), kFirstPlayer);
        EXPECT_TRUE(Until([&] { return TrophyWon(); })) << "the first player's trophy is won again, in the menu";
    }

    // In the menu the players' dialog opens on the one player, whom a
    // second click chooses again and closes it; "Continue" resumes in room
    // B. Quit with the dialog open, "Continue" resumes there too.
    void ContinueFromThePlayersDialog()
    {
        std::shared_ptr<CWidget> players = Dialog("CProfileDialog");
        ASSERT_TRUE(players);
        ASSERT_TRUE(Until([&] { return IsShown("Scene.Players"); })) << "the menu shows Players";
        Click("Scene.Players");
        ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the players' dialog";
        ASSERT_NO_FATAL_FAILURE(SaveAndContinue("with the players' dialog open in the menu",
                                                [&] { return IsOpen(players) && InNode("MainMenu"); }));
        if (m_Saves) {
            EXPECT_EQ(CurrentNode(), "RoomB");
            EXPECT_EQ(ActivePlayer(), kFirstPlayer);
            return;
        }
        ASSERT_NO_FATAL_FAILURE(ClickIn(players, "Player1"));
        ASSERT_NO_FATAL_FAILURE(ClickIn(players, "Player1"));
        ASSERT_TRUE(Until([&] { return IsClosed(players); })) << "a second click chooses and closes";
        EXPECT_EQ(ActivePlayer(), kFirstPlayer);
        ASSERT_NO_FATAL_FAILURE(EnterFromTheMenu("Continue", "RoomB"));
    }

    // The first player is chosen again; "Continue" resumes in room B
    // with the key used up, room A's door open, the lock solved, the attic
    // searched, the diary's objectives done and room B's door open.
    void ExpectResumedGame()
    {
        ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Intro reaches MainMenu";
        IMesk* core = GetMeskInstance();
        std::shared_ptr<IProfile> player = core ? core->GetProfileManager()->GetActiveProfile() : nullptr;
        ASSERT_TRUE(player);
        EXPECT_EQ(player->GetName(), kFirstPlayer);
        EnterFromTheMenu("Continue", "RoomB");
        std::shared_ptr<CItem> key = Key();
        ASSERT_TRUE(key);
        EXPECT_FALSE(key->IsInInventory());
        EXPECT_NE(key->GetObjectState(), ITEM_STATE_IN_INVENTORY);
        std::shared_ptr<IHierarchy> roomA = ContentMap("RoomA");
        ASSERT_TRUE(roomA);
        auto door = std::dynamic_pointer_cast<CActiveElement>(roomA->FindObjectByPath("Scene.Door"));
        ASSERT_TRUE(door);
        EXPECT_EQ(door->GetCurrentState(), "Open");
        std::shared_ptr<CHOInstance> hunt = Hunt();
        ASSERT_TRUE(hunt) << "the hidden-object scene's map is back";
        EXPECT_EQ(hunt->GetFoundItems(), 3);
        auto way = std::dynamic_pointer_cast<CHOSwitcher>(OnScreen("Scene.ToHOScene"));
        ASSERT_TRUE(way);
        EXPECT_TRUE(Until([&] { return !way->IsActive(); })) << "the finished scene's switcher stays dark";
        EXPECT_FALSE(way->IsActive());
        auto glow = std::dynamic_pointer_cast<CParticleEffect2D>(OnScreen("Scene.HOGlow"));
        ASSERT_TRUE(glow);
        EXPECT_FALSE(glow->IsPlaying()) << "and unlit";
        std::shared_ptr<CToggleLinkedButtonsMinigame> game = Lock();
        ASSERT_TRUE(game);
        EXPECT_TRUE(game->IsFinished()) << "the saved lock stays solved";
        EXPECT_EQ(LockLights(game), "111");
        ASSERT_NO_FATAL_FAILURE(ExpectTheWayToTheEnd());
        ASSERT_NO_FATAL_FAILURE(ExpectObjectives("FindKey:2 OpenLock:2 SearchAttic:2", "the resumed diary"));
    }

    // The solved lock stays solved: the door shows it lit and starts nothing.
    void ExpectSolvedLock()
    {
        std::shared_ptr<CToggleLinkedButtonsMinigame> game = Lock();
        ASSERT_TRUE(game);
        EXPECT_TRUE(game->IsFinished());
        EXPECT_EQ(LockLights(game), "111");
        Click("Scene.Door");
        ASSERT_TRUE(Until([&] { return ZoomSettled(true); })) << "the door opens the solved lock's close-up";
        EXPECT_TRUE(OnScreen("Scene.ZoomScene.ZoomLayer.Node.Lock"));
        EXPECT_FALSE(game->IsActive()) << "a solved lock starts nothing";
        EXPECT_EQ(HudMode(), CHUD::HUD_MODE_INVENTORY);
        EXPECT_EQ(LockLights(game), "111");
        Click("Scene.ZoomScene.ZoomLayer.Node.Lock.Close");
        ASSERT_TRUE(Until([&] { return ZoomSettled(false); })) << "the close button closes the solved lock";
    }

    Kelvo::Test::TempFolder m_GameFolder;
    Kelvo::Test::TempFolder m_DataHomeFolder;
    Kelvo::Test::ScopedEnv m_DataHome{"XDG_DATA_HOME", m_DataHomeFolder.Path()};
    Kelvo::Test::TempFolder m_LockFolder;
    Kelvo::Test::ScopedEnv m_LockPlace{"XDG_RUNTIME_DIR", m_LockFolder.Path()};
    const std::string m_ConfigBase = m_GameFolder / kConfigBase;
    const std::string m_Root = m_GameFolder / "Game";
    std::shared_ptr<std::int64_t> m_Ticks = std::make_shared<std::int64_t>(0);
    // The tick of the frame clock when the key in the drawer was clicked.
    std::int64_t m_KeyClickedAt = 0;
    std::shared_ptr<Application> m_Application;
    // Weakly: the program's end takes them.
    std::map<std::string, std::weak_ptr<CWidget>> m_OpenedAtStart;
    std::shared_ptr<CHierarchy> m_Ears = CHierarchy::Create(false);
};

TEST_F(DemoPlayThrough, TheGameIsPlayedThroughResumedFromItsSaveAndFinished)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayTheGame());

    // Leaving the content saved it under the profile the save made, who
    // keeps the achievement won before that save.
    EXPECT_TRUE(Until([&] { return TrophyWon(); })) << "the menu shows the attic's achievement won";
    ASSERT_NO_FATAL_FAILURE(ExpectTheTrophyToFollowThePlayer());
    const std::string folder = m_DataHomeFolder / (std::string(kCompany) + "/" + kGame + "/CE/profile/");
    for (const char* file : {"GlobalProfile.prf", "Profile_01.prf", "Save_01.mes", "Save_01_bak.mes",
                             kFirstPlayerAchievements})
        EXPECT_TRUE(std::filesystem::exists(folder + file)) << file;
    IMesk* core = GetMeskInstance();
    ASSERT_TRUE(core);
    std::shared_ptr<IProfile> player = core->GetProfileManager()->GetActiveProfile();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetName(), kFirstPlayer);
    EXPECT_FALSE(player->IsCorrupted());
    std::shared_ptr<IFileSystem> files = core->GetFileSystem();
    ASSERT_TRUE(files->MountPackage(folder + "Save_01", true));
    for (const char* entry : {"Save_01_room_a.meskbin", "Save_01_room_b.meskbin", "Save_01_items.meskbin",
                              "Save_01_ho_scene.meskbin"})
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
    ASSERT_NO_FATAL_FAILURE(PlayTheEnding(folder));
}

// The whole play saved and continued at each room change, in the middle of
// each flight, between the lock's moves and the chat's steps and with a
// dialog open, as a player quits and comes back, leaves what the straight
// play leaves: the whole state of every map, the same inventory, diary and
// trophy, and the game finished. So does the play whose player leaves the
// room at each of those saves where nothing runs or a leave settles what
// runs, for the main menu and "Continue" or another room and back. At each
// save where nothing runs, every map of either stands as the straight
// play's did there.
TEST_F(DemoPlayThrough, TheGameSavedOrLeftAndEnteredAgainAnywhereEndsAsPlayedStraight)
{
    m_TraceSaves = true;
    const SWholePlay& straight = StraightWholePlay();
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [name, saves, reenters] : {std::tuple{"saved and continued anywhere", true, false},
                                                 std::tuple{"left and entered again", false, true}}) {
        SCOPED_TRACE(name);
        const SWholePlay varied = PlayWhole(saves, reenters);
        ASSERT_FALSE(HasFatalFailure());
        ExpectSamePlay(straight, varied);
    }
}

// The same, the save or the leave in the middle of each flight, close-up,
// chat line, diary or lock move coming after as many of its frames as
// RapidCheck draws; each draw plays the whole game, so the property makes
// few of them.
TEST_F(DemoPlayThrough, TheGameSavedOrLeftAtDrawnFramesOfWhatRunsEndsAsPlayedStraight)
{
    m_TraceSaves = true;
    const SWholePlay& straight = StraightWholePlay();
    ASSERT_FALSE(HasFatalFailure());
    rc::detail::TestParams params = rc::detail::configuration().testParams;
    params.maxSuccess = std::min(params.maxSuccess, kDrawnWholePlays);
    rc::detail::TestMetadata metadata;
    metadata.id = "DemoPlayThrough/TheGameSavedOrLeftAtDrawnFramesOfWhatRunsEndsAsPlayedStraight";
    metadata.description = "the demo broken off at drawn frames";
    // Each draw plays the game saved and continued, then left and entered again.
    const auto result = rc::detail::checkProperty(rc::detail::toProperty([&] {
                                                      for (const bool saves : {true, false}) {
                                                          const std::string failures =
                                                              Kelvo::Test::CatchTestFailures([&] {
                                                                  m_DrawFrames = true;
                                                                  const SWholePlay varied = PlayWhole(saves, !saves);
                                                                  m_DrawFrames = false;
                                                                  if (!HasFatalFailure())
                                                                      ExpectSamePlay(straight, varied);
                                                              });
                                                          m_DrawFrames = false;
                                                          if (!failures.empty())
                                                              RC_FAIL(std::string(saves ? "saved: " : "left and entered: ") +
                                                                      failures);
                                                      }
                                                  }),
                                                  metadata, params);
    if (!result.template is<rc::detail::SuccessResult>()) {
        std::ostringstream message;
        rc::detail::printResultMessage(result, message);
        ADD_FAILURE() << message.str();
    }
}

// "Continue" waits for a save: absent on a first run, shown once leaving the
// game saved it, and it resumes; "New game" starts over with the key back in
// the drawer, though a save exists.
TEST_F(DemoPlayThrough, ContinueShowsOnlyWithASaveAndNewGameStartsOver)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
    EXPECT_FALSE(IsShown("Scene.Continue")) << "a first run has no save to continue";
    EXPECT_TRUE(IsShown("Scene.NewGame"));
    ClickAt(Middle("Scene.Continue"));
    for (int frame = 0; frame < kTicksPerSecond; ++frame)
        Frame();
    EXPECT_TRUE(InNode("MainMenu")) << "a click where the hidden Continue lies enters nothing; in " << CurrentNode();

    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    Click("HUDScene.HUD.Menu");
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for MainMenu; stuck in " << CurrentNode();
    ASSERT_TRUE(Until([&] { return IsShown("Scene.Continue"); })) << "the save shows Continue";

    ASSERT_NO_FATAL_FAILURE(EnterFromTheMenu("Continue", "RoomA"));
    ASSERT_TRUE(Key());
    EXPECT_TRUE(Key()->IsInInventory()) << "Continue resumes with the key taken";
    Click("HUDScene.HUD.Menu");
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for MainMenu; stuck in " << CurrentNode();

    ASSERT_NO_FATAL_FAILURE(EnterFromTheMenu("NewGame", "RoomA"));
    ASSERT_TRUE(Key());
    EXPECT_FALSE(Key()->IsInInventory()) << "New game starts over: the key is in the drawer again";
    EXPECT_NE(Key()->GetObjectState(), ITEM_STATE_IN_INVENTORY);
    Click("HUDScene.HUD.Menu");
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for MainMenu; stuck in " << CurrentNode();
    ASSERT_TRUE(Until([&] { return IsShown("Scene.Continue"); })) << "the new game's save shows Continue";
    ASSERT_NO_FATAL_FAILURE(EnterFromTheMenu("Continue", "RoomA"));
    EXPECT_FALSE(Key()->IsInInventory()) << "Continue resumes the new game, not the old one";
}

// A save that cannot be written is told: with a folder where the new save
// is written, leaving the game for the menu shows "The game could not be
// saved." over the menu, and Continue waits behind it; the older save is
// kept as it was.
TEST_F(DemoPlayThrough, ASaveThatCannotBeWrittenIsToldBeforeContinue)
{
    StartProgram();
    std::shared_ptr<CWidget> told = Dialog("CInfoSaveFailedDialog");
    ASSERT_TRUE(told);
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    Click("HUDScene.HUD.Menu");
    ASSERT_TRUE(Until([&] { return InNode("MainMenu") && IsShown("Scene.Continue"); })) << "the first save";
    for (int frame = 0; frame < kTicksPerSecond; ++frame)
        Frame();
    EXPECT_FALSE(told->IsVisibleInTree()) << "a save written is not reported";

    const std::string folder = m_DataHomeFolder / (std::string(kCompany) + "/" + kGame + "/CE/profile/");
    const std::string older = Kelvo::Test::TempFolder::Read(folder + "Save_01.mes");
    ASSERT_FALSE(older.empty());
    ASSERT_NO_FATAL_FAILURE(EnterFromTheMenu("Continue", "RoomA"));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    // The new save is written beside the old one first.
    std::filesystem::create_directories(folder + "Save_01_tmp.mes");
    Click("HUDScene.HUD.Menu");
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for MainMenu; stuck in " << CurrentNode();
    ASSERT_TRUE(Until([&] { return IsOpen(told); })) << "the player is told the game could not be saved";
    EXPECT_EQ(TextOf(told, "Text"), "SAVE_FAILED");
    EXPECT_EQ(GetMeskInstance()->GetLocaleSystem()->Translate("SAVE_FAILED"),
              "The game could not be saved. Continue resumes the save before it.");
    EXPECT_EQ(Kelvo::Test::TempFolder::Read(folder + "Save_01.mes"), older) << "the older save is kept";

    ClickAt(Middle("Scene.Continue"));
    for (int frame = 0; frame < kTicksPerSecond; ++frame)
        Frame();
    EXPECT_TRUE(InNode("MainMenu")) << "Continue waits behind the report; in " << CurrentNode();
    EXPECT_TRUE(IsOpen(told));
    ASSERT_NO_FATAL_FAILURE(ClickIn(told, "OK"));
    ASSERT_TRUE(Until([&] { return IsClosed(told); })) << "OK closes the report";
    EXPECT_TRUE(InNode("MainMenu"));
}

// Escape in the menu asks whether to quit: "No" keeps the menu, "Yes" asks
// the window to close, and so does the menu's "Quit" at once.
TEST_F(DemoPlayThrough, EscapeInTheMenuAsksToQuitAndQuitEndsTheProgram)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
    std::shared_ptr<CWidget> question = Dialog("CQuestionQuitDialog");
    ASSERT_TRUE(question);
    EXPECT_FALSE(question->IsVisibleInTree());
    ASSERT_NO_FATAL_FAILURE(Press(KEY_ESCAPE));
    ASSERT_TRUE(Until([&] { return IsOpen(question); })) << "Escape in the menu opens the quit question";
    ASSERT_NO_FATAL_FAILURE(ClickIn(question, "No"));
    ASSERT_TRUE(Until([&] { return IsClosed(question); })) << "No closes the quit question";
    EXPECT_TRUE(InNode("MainMenu"));
    EXPECT_FALSE(CloseRequested()) << "No keeps the program running";

    ASSERT_NO_FATAL_FAILURE(Press(KEY_ESCAPE));
    ASSERT_TRUE(Until([&] { return IsOpen(question); })) << "Escape opens the quit question again";
    ASSERT_NO_FATAL_FAILURE(Press(KEY_ESCAPE));
    ASSERT_TRUE(Until([&] { return IsClosed(question); })) << "Escape on the question closes it";
    EXPECT_FALSE(CloseRequested()) << "Escape on the question keeps the program running";

    ASSERT_NO_FATAL_FAILURE(Press(KEY_ESCAPE));
    ASSERT_TRUE(Until([&] { return IsOpen(question); })) << "Escape opens the quit question a third time";
    ASSERT_NO_FATAL_FAILURE(ClickIn(question, "Yes"));
    EXPECT_TRUE(Until([&] { return CloseRequested(); })) << "Yes on the quit question closes the window";
    ASSERT_TRUE(Until([&] { return IsClosed(question); })) << "and the question";

    ASSERT_TRUE(Until([&] { return IsShown("Scene.Quit"); })) << "the menu shows Quit";
    ASSERT_NO_FATAL_FAILURE(ExpectCursorOver("Scene.Quit", "Hand", {150.0f, 250.0f}));
    Click("Scene.Quit");
    EXPECT_TRUE(Until([&] { return CloseRequested(); })) << "Quit closes the window";
}

// Escape in a room opens the in-game menu, which holds the game: "Continue"
// closes it, "Help" and "Options" open their dialogs over it, "Main menu" asks first and on
// "Yes" leaves for the main menu, saving the game.
TEST_F(DemoPlayThrough, EscapeInARoomOpensTheInGameMenu)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    std::shared_ptr<CWidget> menu = Dialog("CInGameMenuDialog");
    std::shared_ptr<CWidget> help = Dialog("CHelpDialog");
    std::shared_ptr<CWidget> question = Dialog("CQuestionBackToMenuDialog");
    ASSERT_TRUE(menu && help && question);
    ASSERT_TRUE(Until([&] { return !Project()->IsSwitchingMap(); })) << "room A is entered";

    ASSERT_NO_FATAL_FAILURE(Press(KEY_ESCAPE));
    ASSERT_TRUE(Until([&] { return IsOpen(menu); })) << "Escape in room A opens the in-game menu";
    EXPECT_TRUE(Project()->IsSwitchingMap()) << "the open menu holds the game";
    ASSERT_NO_FATAL_FAILURE(ClickIn(menu, "Continue"));
    ASSERT_TRUE(Until([&] { return IsClosed(menu); })) << "Continue closes the in-game menu";
    EXPECT_TRUE(Until([&] { return !Project()->IsSwitchingMap(); })) << "and the game goes on";
    EXPECT_TRUE(InNode("RoomA"));

    ASSERT_NO_FATAL_FAILURE(Press(KEY_ESCAPE));
    ASSERT_TRUE(Until([&] { return IsOpen(menu); })) << "Escape opens the in-game menu again";
    ASSERT_NO_FATAL_FAILURE(ClickIn(menu, "Help"));
    ASSERT_TRUE(Until([&] { return IsOpen(help); })) << "Help opens the help over the menu";
    ASSERT_NO_FATAL_FAILURE(ClickIn(help, "Close"));
    ASSERT_TRUE(Until([&] { return IsClosed(help); })) << "the help's Close closes it";
    EXPECT_TRUE(IsOpen(menu)) << "the menu stays open under the help";
    std::shared_ptr<CWidget> options = Dialog("COptionsDialog");
    ASSERT_TRUE(options);
    ASSERT_NO_FATAL_FAILURE(ClickIn(menu, "Options"));
    ASSERT_TRUE(Until([&] { return IsOpen(options); })) << "Options opens the options over the menu";
    ASSERT_NO_FATAL_FAILURE(ClickIn(options, "OK"));
    ASSERT_TRUE(Until([&] { return IsClosed(options); })) << "the options' OK closes them";
    EXPECT_TRUE(IsOpen(menu)) << "the menu stays open under the options";
    // The dialog keeps the default cursor: its buttons answer the pointer
    // with their frames.
    for (const char* button : {"Continue", "Options", "Help", "MainMenu"})
        ASSERT_NO_FATAL_FAILURE(ExpectOverLookOf(std::dynamic_pointer_cast<CHierarchyObject2D>(menu->FindChild(button)),
                                                 button, {100.0f, 100.0f}));

    ASSERT_NO_FATAL_FAILURE(ClickIn(menu, "MainMenu"));
    ASSERT_TRUE(Until([&] { return IsOpen(question); })) << "Main menu asks first";
    ASSERT_NO_FATAL_FAILURE(ClickIn(question, "No"));
    ASSERT_TRUE(Until([&] { return IsClosed(question); })) << "No closes the question";
    EXPECT_TRUE(IsOpen(menu)) << "and leaves the menu open";
    EXPECT_TRUE(InNode("RoomA"));

    ASSERT_NO_FATAL_FAILURE(ClickIn(menu, "MainMenu"));
    ASSERT_TRUE(Until([&] { return IsOpen(question); })) << "Main menu asks again";
    ASSERT_NO_FATAL_FAILURE(ClickIn(question, "Yes"));
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Yes leaves for the main menu; stuck in " << CurrentNode();
    EXPECT_TRUE(Until([&] { return IsClosed(menu) && IsClosed(question); })) << "the menu and the question are closed";
    EXPECT_TRUE(Until([&] { return IsShown("Scene.Continue"); })) << "leaving saved the game";
}

// The options change the music and sound volumes and the cursor at once; OK
// keeps them in the player's profile, Cancel takes its changes back, and a
// restart finds the kept ones.
TEST_F(DemoPlayThrough, OptionsChangedAreKeptAfterARestart)
{
    StartProgram();
    // The first save makes the player whose profile keeps the options.
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    Click("HUDScene.HUD.Menu");
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for MainMenu; stuck in " << CurrentNode();
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    std::shared_ptr<ISoundManager> sounds = GetMeskInstance()->GetSoundManager();
    std::shared_ptr<ICursor> cursor = GetMeskInstance()->GetCursor();
    ASSERT_TRUE(music && sounds && cursor);
    const float musicBefore = music->GetMusicVolume();
    const float soundBefore = sounds->GetSoundVolume();
    ASSERT_GT(musicBefore, 0.5f);
    ASSERT_GT(soundBefore, 0.5f);
    EXPECT_TRUE(cursor->IsCustomPresetActive()) << "a first run shows the golden cursor";

    std::shared_ptr<CWidget> options = Dialog("COptionsDialog");
    ASSERT_TRUE(options);
    auto part = [&](const std::string& name) { return options->FindChild(name); };
    auto musicBar = std::dynamic_pointer_cast<CScrollBar>(part("Music"));
    auto soundBar = std::dynamic_pointer_cast<CScrollBar>(part("Sound"));
    auto box = std::dynamic_pointer_cast<CToggleButton>(part("Cursor"));
    ASSERT_TRUE(musicBar && soundBar && box);
    Click("Scene.Options");
    ASSERT_TRUE(Until([&] { return IsOpen(options); })) << "Options opens the options dialog";
    EXPECT_NEAR(musicBar->GetValue(), musicBefore, 1e-4f) << "the music bar shows the music volume";
    EXPECT_NEAR(soundBar->GetValue(), soundBefore, 1e-4f) << "the sound bar shows the sound volume";
    EXPECT_TRUE(box->IsToggled()) << "the box shows the golden cursor on";
    for (int step = 0; step < 2; ++step)
        ASSERT_NO_FATAL_FAILURE(ClickArrow(musicBar, false));
    EXPECT_TRUE(Until([&] { return std::abs(music->GetMusicVolume() - (musicBefore - 0.2f)) < 1e-4f; }))
        << "two steps down on the music bar lower the music; it is " << music->GetMusicVolume();
    for (int step = 0; step < 3; ++step)
        ASSERT_NO_FATAL_FAILURE(ClickArrow(soundBar, false));
    EXPECT_TRUE(Until([&] { return std::abs(sounds->GetSoundVolume() - (soundBefore - 0.3f)) < 1e-4f; }))
        << "three steps down on the sound bar lower the sounds; they are " << sounds->GetSoundVolume();
    ASSERT_NO_FATAL_FAILURE(ClickIn(options, "Cursor"));
    EXPECT_TRUE(Until([&] { return !cursor->IsCustomPresetActive(); })) << "unticked, the default cursor shows";
    ASSERT_NO_FATAL_FAILURE(ClickIn(options, "OK"));
    ASSERT_TRUE(Until([&] { return IsClosed(options); })) << "OK closes the options";

    Click("Scene.Options");
    ASSERT_TRUE(Until([&] { return IsOpen(options); })) << "Options opens the options again";
    ASSERT_NO_FATAL_FAILURE(ClickArrow(musicBar, false));
    EXPECT_TRUE(Until([&] { return std::abs(music->GetMusicVolume() - (musicBefore - 0.3f)) < 1e-4f; }))
        << "one more step down lowers the music";
    ASSERT_NO_FATAL_FAILURE(ClickIn(options, "Cancel"));
    ASSERT_TRUE(Until([&] { return IsClosed(options); })) << "Cancel closes the options";
    EXPECT_NEAR(music->GetMusicVolume(), musicBefore - 0.2f, 1e-4f) << "Cancel takes its change back";
    EndProgram();

    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
    music = CMusicManager::GetInstance();
    sounds = GetMeskInstance()->GetSoundManager();
    cursor = GetMeskInstance()->GetCursor();
    ASSERT_TRUE(music && sounds && cursor);
    EXPECT_NEAR(music->GetMusicVolume(), musicBefore - 0.2f, 1e-4f) << "the restart keeps the music volume";
    EXPECT_NEAR(sounds->GetSoundVolume(), soundBefore - 0.3f, 1e-4f) << "and the sound volume";
    EXPECT_FALSE(cursor->IsCustomPresetActive()) << "and the default cursor";
    options = Dialog("COptionsDialog");
    ASSERT_TRUE(options);
    musicBar = std::dynamic_pointer_cast<CScrollBar>(options->FindChild("Music"));
    box = std::dynamic_pointer_cast<CToggleButton>(options->FindChild("Cursor"));
    ASSERT_TRUE(musicBar && box);
    Click("Scene.Options");
    ASSERT_TRUE(Until([&] { return IsOpen(options); })) << "Options opens the options after the restart";
    EXPECT_NEAR(musicBar->GetValue(), musicBefore - 0.2f, 1e-4f) << "the music bar shows the kept volume";
    EXPECT_FALSE(box->IsToggled()) << "the box shows the golden cursor off";
}

// The player named at the first start keeps the options chosen before any
// game is saved: a restart finds them, and asks no name again.
TEST_F(DemoPlayThrough, OptionsChosenBeforeAnySaveAreKeptAfterARestart)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    ASSERT_TRUE(music);
    const float before = music->GetMusicVolume();
    std::shared_ptr<CWidget> options = Dialog("COptionsDialog");
    ASSERT_TRUE(options);
    auto musicBar = std::dynamic_pointer_cast<CScrollBar>(options->FindChild("Music"));
    Click("Scene.Options");
    ASSERT_TRUE(Until([&] { return IsOpen(options); })) << "Options opens the options dialog";
    ASSERT_NO_FATAL_FAILURE(ClickArrow(musicBar, false));
    EXPECT_TRUE(Until([&] { return std::abs(music->GetMusicVolume() - (before - 0.1f)) < 1e-4f; }))
        << "a step down on the music bar lowers the music";
    ASSERT_NO_FATAL_FAILURE(ClickIn(options, "OK"));
    ASSERT_TRUE(Until([&] { return IsClosed(options); })) << "OK closes the options";
    EndProgram();
    const std::string folder = m_DataHomeFolder / (std::string(kCompany) + "/" + kGame + "/CE/profile/");
    EXPECT_FALSE(std::filesystem::exists(folder + "Save_01.mes")) << "no game was saved";

    StartProgram();
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Intro reaches MainMenu; stuck in " << CurrentNode();
    EXPECT_EQ(ActivePlayer(), kFirstPlayer) << "the named player is there after the restart";
    for (int frame = 0; frame < kTicksPerSecond; ++frame)
        Frame();
    EXPECT_TRUE(IsClosed(Dialog("CCreateNewProfileDialog"))) << "no name is asked again";
    music = CMusicManager::GetInstance();
    ASSERT_TRUE(music);
    EXPECT_NEAR(music->GetMusicVolume(), before - 0.1f, 1e-4f) << "the restart keeps the music volume";
}

// OK writes the options at once: the files as they stand right after it
// (all a program killed then leaves) give them back at the next start.
TEST_F(DemoPlayThrough, OptionsAcceptedWithOkAreOnDiskBeforeTheProgramEnds)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    std::shared_ptr<ICursor> cursor = GetMeskInstance()->GetCursor();
    ASSERT_TRUE(music && cursor);
    const float before = music->GetMusicVolume();
    ASSERT_TRUE(cursor->IsCustomPresetActive());
    std::shared_ptr<CWidget> options = Dialog("COptionsDialog");
    ASSERT_TRUE(options);
    auto musicBar = std::dynamic_pointer_cast<CScrollBar>(options->FindChild("Music"));
    Click("Scene.Options");
    ASSERT_TRUE(Until([&] { return IsOpen(options); })) << "Options opens the options dialog";
    for (int step = 0; step < 2; ++step)
        ASSERT_NO_FATAL_FAILURE(ClickArrow(musicBar, false));
    ASSERT_NO_FATAL_FAILURE(ClickIn(options, "Cursor"));
    ASSERT_NO_FATAL_FAILURE(ClickIn(options, "OK"));
    ASSERT_TRUE(Until([&] { return IsClosed(options); })) << "OK closes the options";

    namespace fs = std::filesystem;
    const fs::path profiles = m_DataHomeFolder / (std::string(kCompany) + "/" + kGame + "/CE/profile");
    const fs::path killed = m_GameFolder / "killed";
    fs::copy(profiles, killed, fs::copy_options::recursive);
    EndProgram();
    fs::remove_all(profiles);
    fs::copy(killed, profiles, fs::copy_options::recursive);

    StartProgram();
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Intro reaches MainMenu; stuck in " << CurrentNode();
    EXPECT_EQ(ActivePlayer(), kFirstPlayer);
    music = CMusicManager::GetInstance();
    cursor = GetMeskInstance()->GetCursor();
    ASSERT_TRUE(music && cursor);
    EXPECT_NEAR(music->GetMusicVolume(), before - 0.2f, 1e-4f) << "the accepted music volume was on disk";
    EXPECT_FALSE(cursor->IsCustomPresetActive()) << "and the default cursor";
}

// "Players" lists the profiles: a new player is named in the new-player
// dialog and made active (no save of theirs: no "Continue"), the first one is
// chosen again by two clicks on their name ("Continue" is back), and the new
// one is selected and deleted after a question; a restart finds one player.
TEST_F(DemoPlayThrough, ASecondPlayerIsCreatedChosenAndDeleted)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    Click("HUDScene.HUD.Menu");
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for MainMenu; stuck in " << CurrentNode();
    ASSERT_TRUE(Until([&] { return IsShown("Scene.Continue"); })) << "the first player's save shows Continue";
    std::shared_ptr<CWidget> players = Dialog("CProfileDialog");
    std::shared_ptr<CWidget> newPlayer = Dialog("CCreateNewProfileDialog");
    std::shared_ptr<CWidget> question = Dialog("CQuestionDeleteProfileDialog");
    ASSERT_TRUE(players && newPlayer && question);
    std::shared_ptr<IProfileManager> profiles = GetMeskInstance()->GetProfileManager();

    Click("Scene.Players");
    ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the players' dialog";
    EXPECT_EQ(TextOf(players, "Player1"), kFirstPlayer);
    EXPECT_EQ(TextOf(players, "Player2"), "");
    EXPECT_EQ(TextOf(players, "Active"), kFirstPlayer);
    EXPECT_EQ(TextOf(players, "ActiveCaption"), "PLAYERS_ACTIVE") << "the active player's name has its caption";

    ASSERT_NO_FATAL_FAILURE(ClickIn(players, "New"));
    ASSERT_TRUE(Until([&] { return IsOpen(newPlayer) && IsClosed(players); })) << "New opens the new-player dialog";
    ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "Name"));
    ASSERT_NO_FATAL_FAILURE(Type("Ann"));
    ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "OK"));
    ASSERT_TRUE(Until([&] { return IsClosed(newPlayer); })) << "OK makes the player and closes the dialog";
    EXPECT_EQ(ActivePlayer(), "Ann") << "the new player is active";
    EXPECT_EQ(profiles->GetProfileCount(), 2);
    EXPECT_TRUE(Until([&] { return !IsShown("Scene.Continue"); })) << "the new player has no save to continue";

    Click("Scene.Players");
    ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the dialog again";
    EXPECT_EQ(TextOf(players, "Player1"), "Ann") << "a new player comes first";
    EXPECT_EQ(TextOf(players, "Player2"), kFirstPlayer);
    ASSERT_NO_FATAL_FAILURE(ClickIn(players, "Player2"));
    EXPECT_TRUE(IsOpen(players)) << "a first click only selects";
    EXPECT_EQ(ActivePlayer(), "Ann");
    ASSERT_NO_FATAL_FAILURE(ExpectSelectionFrameRound(players, "Player2"));
    ASSERT_NO_FATAL_FAILURE(ClickIn(players, "Player2"));
    ASSERT_TRUE(Until([&] { return IsClosed(players); })) << "a second click chooses and closes";
    EXPECT_EQ(ActivePlayer(), kFirstPlayer);
    EXPECT_TRUE(Until([&] { return IsShown("Scene.Continue"); })) << "the first player's save shows Continue again";

    Click("Scene.Players");
    ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the dialog a third time";
    ASSERT_NO_FATAL_FAILURE(ClickIn(players, "Player1"));
    ASSERT_NO_FATAL_FAILURE(ClickIn(players, "Delete"));
    ASSERT_TRUE(Until([&] { return IsOpen(question); })) << "Delete asks first";
    ASSERT_NO_FATAL_FAILURE(ClickIn(question, "Yes"));
    ASSERT_TRUE(Until([&] { return IsClosed(question); })) << "Yes deletes and closes the question";
    EXPECT_EQ(profiles->GetProfileCount(), 1);
    EXPECT_EQ(TextOf(players, "Player1"), kFirstPlayer);
    EXPECT_EQ(TextOf(players, "Player2"), "");
    ASSERT_NO_FATAL_FAILURE(Press(KEY_ESCAPE));
    ASSERT_TRUE(Until([&] { return IsClosed(players); })) << "Escape closes the players' dialog";
    EXPECT_EQ(ActivePlayer(), kFirstPlayer);
    EXPECT_TRUE(IsShown("Scene.Continue"));
    EndProgram();

    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
    EXPECT_EQ(GetMeskInstance()->GetProfileManager()->GetProfileCount(), 1) << "the deleted player stays deleted";
    EXPECT_EQ(ActivePlayer(), kFirstPlayer);
}

// A damaged profile never costs the save it points at: with the player's
// profile file emptied, the start reports it removed, the player named
// next saves beside the old save.
TEST_F(DemoPlayThrough, AnEmptiedProfileFileLeavesItsSaveAndTheNextGameTakesTheNextSlot)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    Click("HUDScene.HUD.Menu");
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for MainMenu; stuck in " << CurrentNode();
    EndProgram();
    const std::string folder = m_DataHomeFolder / (std::string(kCompany) + "/" + kGame + "/CE/profile/");
    ASSERT_TRUE(std::filesystem::exists(folder + "Save_01.mes"));
    const std::string save = Kelvo::Test::TempFolder::Read(folder + "Save_01.mes");
    const std::string backup = Kelvo::Test::TempFolder::Read(folder + "Save_01_bak.mes");
    std::filesystem::resize_file(folder + "Profile_01.prf", 0);

    StartProgram();
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Intro reaches MainMenu; stuck in " << CurrentNode();
    std::shared_ptr<CWidget> report = Dialog("CInfoCorruptedProfilesDialog");
    ASSERT_TRUE(Until([&] { return IsOpen(report); })) << "the start reports the damaged player";
    ASSERT_NO_FATAL_FAILURE(ClickIn(report, "OK"));
    ASSERT_NO_FATAL_FAILURE(NameTheNewPlayer("Cid"));
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    std::shared_ptr<CItem> key = Key();
    ASSERT_TRUE(key);
    EXPECT_FALSE(key->IsInInventory()) << "a new game: the key is in the drawer again";
    Click("HUDScene.HUD.Menu");
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for MainMenu; stuck in " << CurrentNode();
    std::shared_ptr<IProfile> player = GetMeskInstance()->GetProfileManager()->GetActiveProfile();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->GetName(), "Cid");
    EXPECT_EQ(player->GetSaveName(0), "Save_02");
    EndProgram();

    EXPECT_TRUE(Kelvo::Test::TempFolder::Read(folder + "Save_01.mes") == save) << "the old save is untouched";
    EXPECT_TRUE(Kelvo::Test::TempFolder::Read(folder + "Save_01_bak.mes") == backup) << "and so is its backup";
    EXPECT_TRUE(std::filesystem::exists(folder + "Save_02.mes"));
    EXPECT_TRUE(std::filesystem::exists(folder + "Save_02_bak.mes"));
}

// A damaged player is removed and told: the start's check shows its
// report, one line by the player's place in the list, and the
// log names the place, the name as read and the files. A save that still
// reads stays on disk under its name, is not offered again, and the next
// player takes another slot; damaged saves go.
TEST_F(DemoPlayThrough, ADamagedPlayerIsRemovedAndToldAndASaveThatStillReadsStays)
{
    struct SDamage
    {
        const char* what;
        std::vector<std::string> cut;
        bool saveReads;
        const char* nextSave;
    };
    const SDamage damages[] = {
        {"the profile file cut", {"Profile_01.prf"}, true, "Save_02"},
        {"both saves cut", {"Save_01.mes", "Save_01_bak.mes"}, false, "Save_01"},
    };
    const std::string folder = m_DataHomeFolder / (std::string(kCompany) + "/" + kGame + "/CE/profile/");
    std::vector<std::string> log;
    // The sink goes before the lines it fills, however the test ends.
    struct SSinkReset
    {
        ~SSinkReset() { SetLogSink(nullptr); }
    } sinkReset;
    for (const SDamage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::filesystem::remove_all(m_DataHomeFolder.Path());
        std::filesystem::create_directories(m_DataHomeFolder.Path());
        StartProgram();
        ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
        Click("HUDScene.HUD.Menu");
        ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu saves and leaves; stuck in " << CurrentNode();
        EndProgram();
        const std::string save = Kelvo::Test::TempFolder::Read(folder + "Save_01.mes");
        const std::string backup = Kelvo::Test::TempFolder::Read(folder + "Save_01_bak.mes");
        ASSERT_FALSE(save.empty());
        ASSERT_TRUE(std::filesystem::exists(folder + kFirstPlayerAchievements));
        for (const std::string& file : damage.cut)
            std::filesystem::resize_file(folder + file, std::filesystem::file_size(folder + file) / 2);

        log.clear();
        SetLogSink([&](const std::string& line) { log.push_back(line); });
        StartProgram();
        ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Intro reaches MainMenu; stuck in " << CurrentNode();
        std::shared_ptr<CWidget> players = Dialog("CProfileDialog");
        std::shared_ptr<CWidget> report = Dialog("CInfoCorruptedProfilesDialog");
        std::shared_ptr<CWidget> newPlayer = Dialog("CCreateNewProfileDialog");
        ASSERT_TRUE(players && report && newPlayer);
        ASSERT_TRUE(Until([&] { return IsOpen(report); })) << "the start's check shows the report";
        EXPECT_TRUE(IsClosed(players));
        EXPECT_TRUE(IsClosed(newPlayer)) << "the report comes first";
        EXPECT_FALSE(IsShown("Scene.Continue")) << "the damaged player's game is not offered";
        EXPECT_EQ(TextOf(report, "Line1"), "Player 1");
        EXPECT_EQ(TextOf(report, "Line2"), "");
        auto told = [&](const std::vector<std::string>& parts) {
            return std::count_if(log.begin(), log.end(), [&](const std::string& line) {
                return std::all_of(parts.begin(), parts.end(),
                                   [&](const std::string& part) { return line.find(part) != std::string::npos; });
            });
        };
        EXPECT_EQ(told({"damaged profile at position 1", "\"Bea\"", "Profile_01.prf",
                        damage.saveReads ? "not offered again: Save_01.mes, Save_01_bak.mes"
                                         : "damaged saves deleted: Save_01.mes, Save_01_bak.mes"}),
                  1);
        EXPECT_EQ(told({kFirstPlayerAchievements, "\"Bea\"", "deleted"}), 1);
        EXPECT_FALSE(std::filesystem::exists(folder + kFirstPlayerAchievements));
        EXPECT_EQ(std::filesystem::exists(folder + "Save_01.mes"), damage.saveReads);
        EXPECT_EQ(std::filesystem::exists(folder + "Save_01_bak.mes"), damage.saveReads);
        EXPECT_EQ(GetMeskInstance()->GetProfileManager()->GetProfileCount(), 0);

        ASSERT_NO_FATAL_FAILURE(ClickIn(report, "OK"));
        ASSERT_TRUE(Until([&] { return IsClosed(report) && IsOpen(newPlayer); }))
            << "with no player left OK leads to the name of a new one";
        ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "Name"));
        ASSERT_NO_FATAL_FAILURE(Type("Ann"));
        ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "OK"));
        ASSERT_TRUE(Until([&] { return IsClosed(newPlayer); })) << "OK makes the player";
        EXPECT_EQ(ActivePlayer(), "Ann");
        std::shared_ptr<IProfile> ann = GetMeskInstance()->GetProfileManager()->GetActiveProfile();
        ASSERT_TRUE(ann);
        EXPECT_EQ(ann->GetSaveName(0), damage.nextSave) << "a slot whose save still reads is not taken again";
        EXPECT_FALSE(IsShown("Scene.Continue")) << "the new player has no game to continue";
        EndProgram();
        if (damage.saveReads) {
            EXPECT_TRUE(Kelvo::Test::TempFolder::Read(folder + "Save_01.mes") == save) << "the save is untouched";
            EXPECT_TRUE(Kelvo::Test::TempFolder::Read(folder + "Save_01_bak.mes") == backup) << "so is its backup";
        }
        DestroyMeskEngine();
    }
}

// The key flies from the drawer into the middle of its slot. The pointer
// comes down straight onto the slot while the bar is closed; the bar opens
// under it, and a click there takes the key into the hand as the cursor. The
// key follows the pointer to the door, and a click there opens it.
TEST_F(DemoPlayThrough, TheKeyTakenByAClickOnItsSlotIsTheCursorAndAClickOnTheDoorUsesIt)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    CDemoLanding::Landings().clear();
    CDemoLanding::s_Ticks = m_Ticks.get();
    std::shared_ptr<IHierarchy> items = ContentMap("Items");
    ASSERT_TRUE(items && Key());
    ASSERT_TRUE(items->CreateObject("OnFlightEnd_Land", CDemoLanding::GetStaticTypeInfo(), Key()));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    CDemoLanding::s_Ticks = nullptr;
    auto slot = std::dynamic_pointer_cast<CInventorySlot>(OnScreen("HUDScene.HUD.Inventory.Slot1"));
    ASSERT_TRUE(slot);
    EXPECT_EQ(Key()->GetInventorySlot(), slot);
    const vec2 middle = MiddleOf(*slot);
    ASSERT_EQ(CDemoLanding::Landings().size(), 1u) << "one flight carried the key";
    const CDemoLanding::SLanding landing = CDemoLanding::Landings()[0];
    EXPECT_NEAR(landing.centre.x, middle.x, 0.5f) << "the flight lands in the middle of the slot";
    EXPECT_NEAR(landing.centre.y, middle.y, 0.5f);
    EXPECT_LE(landing.tick - m_KeyClickedAt, kTicksPerSecond * 3 / 2) << "within a second and a half of game time";
    std::shared_ptr<CPanel> picture = slot->GetDisplayPanel();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->IsVisibleInTree());
    EXPECT_NEAR(MiddleOf(*picture).x, middle.x, 0.5f) << "the slot shows the key in its middle";
    EXPECT_NEAR(MiddleOf(*picture).y, middle.y, 0.5f);

    std::shared_ptr<CInventory> bar = CInventory::GetInstance();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(Until([&] { return !bar->AreItemsEnabled() && !bar->IsMoving(); })) << "the idle bar closes";
    ASSERT_TRUE(Queue());
    Queue()->OnMouseMove(Middle("HUDScene.HUD.Inventory.Slot1"), 0);
    ASSERT_TRUE(Until([&] { return bar->AreItemsEnabled() && !bar->IsMoving(); }))
        << "the pointer over the bar opens it";
    Click("HUDScene.HUD.Inventory.Slot1");
    ASSERT_EQ(bar->GetHeldCItem(), Key()) << "the click takes the key from its slot";

    // Held after the click: the key is the cursor.
    EXPECT_EQ(bar->GetHeldItemViewMode(), HELD_VIEW_CURSOR);
    std::shared_ptr<ICursor> cursor = GetMeskInstance()->GetCursor();
    ASSERT_TRUE(cursor);
    const SCursorRequest shown = cursor->GetCurrentRequestCopy();
    EXPECT_EQ(shown.m_Priority, CInventory::kHeldItemCursorPriority);
    EXPECT_EQ(shown.m_PresetName, "key.png");
    Queue()->OnMouseMove(Middle("Scene.Door"), 0);
    for (int frame = 0; frame < kTicksPerSecond; ++frame)
        Frame();
    EXPECT_EQ(bar->GetHeldCItem(), Key()) << "the key stays in the hand on the way";

    Click("Scene.Door");
    auto door = std::dynamic_pointer_cast<CActiveElement>(OnScreen("Scene.Door"));
    ASSERT_TRUE(door);
    ASSERT_TRUE(Until([&] { return door->GetCurrentState() == "Open"; })) << "the carried key opens the door";
    EXPECT_FALSE(Key()->IsInInventory()) << "the key is used up";
    EXPECT_FALSE(bar->GetHeldCItem());
    EXPECT_NE(cursor->GetCurrentRequestCopy().m_Priority, CInventory::kHeldItemCursorPriority)
        << "the hand is empty again";
}

// A quick hand, or a slow frame: the button comes down on the closed bar's
// slot before the bar has opened under the pointer, and goes up once it has.
// The click takes the key; the slot's turning grabbable does not drop the press.
TEST_F(DemoPlayThrough, AClickPressedWhileTheBarOpensUnderThePointerTakesTheKey)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    std::shared_ptr<CInventory> bar = CInventory::GetInstance();
    ASSERT_TRUE(bar && Queue());
    ASSERT_TRUE(Until([&] { return !bar->AreItemsEnabled() && !bar->IsMoving() && !IsZoomOpen(); }))
        << "the idle bar closes";
    const vec2 slot = Middle("HUDScene.HUD.Inventory.Slot1");
    Queue()->OnMouseMove(slot, 0);
    Queue()->OnMouseDown(slot, 0, 0);
    Frame();
    ASSERT_FALSE(bar->AreItemsEnabled()) << "the press came while the bar was still closed";
    ASSERT_TRUE(Until([&] { return bar->AreItemsEnabled() && !bar->IsMoving(); }))
        << "the pointer over the bar opens it";
    Queue()->OnMouseUp(slot, 0, 0);
    Frame();
    EXPECT_EQ(bar->GetHeldCItem(), Key()) << "the click takes the key from its slot";
}

// The lock solved before the attic is searched: the door shows it lit and
// starts nothing when opened again, and stays a lock until the attic is done.
TEST_F(DemoPlayThrough, ASolvedLockStaysSolvedAndTheDoorWaitsForTheAttic)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    ASSERT_NO_FATAL_FAILURE(UseTheKeyAndEnterRoomB());
    ASSERT_NO_FATAL_FAILURE(OpenTheLock());
    ASSERT_NO_FATAL_FAILURE(ExpectObjectives("FindKey:2 OpenLock:2 SearchAttic:1", "the solved lock is done"));
    ASSERT_NO_FATAL_FAILURE(ExpectSolvedLock());
    EXPECT_FALSE(IsShown("Scene.Exit")) << "the door stays a lock while the attic waits";
    EXPECT_TRUE(IsShown("Scene.Door"));
}

// On the silent output the menu's location starts its playlist: the theme
// sounds as soon as the menu is entered.
TEST_F(DemoPlayThrough, EnteringTheMenuStartsItsPlaylistsSong)
{
    struct SSilentOutput
    {
        SSilentOutput() { dsound::SelectDsoundOutput(dsound::DsoundOutput::Silent); }
        ~SSilentOutput() { dsound::SelectDsoundOutput(dsound::DsoundOutput::Device); }
    } silent;
    StartProgram();
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Intro reaches MainMenu";
    std::shared_ptr<CMusicManager> music = CMusicManager::GetInstance();
    ASSERT_TRUE(music);
    std::shared_ptr<CProject_MusicPlaylist> playlist = music->GetCurrentPlaylist();
    ASSERT_TRUE(playlist) << "the menu's location hands its playlist on";
    EXPECT_EQ(playlist->GetPlaylistName(), "MenuMusic");
    std::shared_ptr<CProject_Song> song = music->GetCurrentSong();
    ASSERT_TRUE(song) << "the playlist holds its song";
    EXPECT_EQ(song->GetFileName(), "theme.ogg");
    EXPECT_TRUE(music->IsPlaying());
    ASSERT_TRUE(song->GetMusic()) << "the song's file opened";
    EXPECT_TRUE(song->GetMusic()->IsPlaying()) << "the theme sounds on entering";
    // It plays on, fading round its end, while the player stays.
    for (int frame = 0; frame < 10 * kTicksPerSecond; ++frame)
        Frame();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->GetCurrentSong(), song);
}

// What takes a click answers the pointer: the cursor turns into the
// picture of what a click there does, and switchers show their over look.
TEST_F(DemoPlayThrough, ThePointerOverWhatTakesClicksChangesTheCursorAndItsLook)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
    const vec2 wall{150.0f, 250.0f};
    ASSERT_NO_FATAL_FAILURE(ExpectCursorOver("Scene.NewGame", "Hand", wall));
    ASSERT_NO_FATAL_FAILURE(ExpectOverLook("Scene.NewGame", wall));
    Click("Scene.NewGame");
    ASSERT_TRUE(Until([&] { return InNode("RoomA"); })) << "New game enters RoomA; stuck in " << CurrentNode();
    ASSERT_NO_FATAL_FAILURE(ExpectCursorOver("Scene.DrawerFront", "Close Up", wall));
    ASSERT_NO_FATAL_FAILURE(ExpectCursorOver("Scene.Character", "Speech", wall));
    ASSERT_NO_FATAL_FAILURE(ExpectCursorOver("HUDScene.HUD.Menu", "Hand", wall));
    ASSERT_NO_FATAL_FAILURE(ExpectOverLook("HUDScene.HUD.Menu", wall));
    Click("Scene.DrawerFront");
    ASSERT_TRUE(Until([&] { return ZoomSettled(true); })) << "the drawer opens its close-up";
    const std::string drawer = "Scene.ZoomScene.ZoomLayer.Node.Drawer";
    ASSERT_NO_FATAL_FAILURE(ExpectCursorOver(drawer + ".Key", "Pick Up", Middle(drawer + ".Inside") + vec2{0.0f, 150.0f}));
    ASSERT_NO_FATAL_FAILURE(ExpectCursorOver(drawer + ".Close", "Hand", Middle(drawer + ".Inside") + vec2{0.0f, 150.0f}));
}

// What takes a click but has no switcher's highlight shows an over look too:
// the drawer, the character, both doors, the "Hint" button, and the lock's
// "Skip", which also asks for the hand.
TEST_F(DemoPlayThrough, TheDrawerTheCharacterTheDoorsTheHintAndTheSkipAnswerThePointer)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    const vec2 wall{150.0f, 250.0f};
    for (const char* path : {"Scene.DrawerFront", "Scene.Character", "Scene.Door", "HUDScene.HUD.Hint"})
        ASSERT_NO_FATAL_FAILURE(ExpectOverLook(path, wall));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    ASSERT_NO_FATAL_FAILURE(UseTheKeyAndEnterRoomB());
    ASSERT_NO_FATAL_FAILURE(ExpectOverLook("Scene.Door", wall));
    Click("Scene.Door");
    ASSERT_TRUE(Until([&] { return ZoomSettled(true); })) << "the door opens the lock's close-up";
    ASSERT_TRUE(Until([&] { return IsShown("HUDScene.MgSkip.Skip"); })) << "the lock's minigame shows its skip";
    // The skip takes the pointer once its bar has filled over the lock's
    // minute of skip delay.
    auto skip = std::dynamic_pointer_cast<CWidget>(OnScreen("HUDScene.MgSkip.Skip"));
    ASSERT_TRUE(skip);
    // While its bar fills the skip does not look clickable: a veil dims it.
    auto veil = std::dynamic_pointer_cast<CHierarchyObject2D>(skip->FindChild("Wait"));
    ASSERT_TRUE(veil) << "the skip has a veil";
    for (int frame = 0; frame < 65 * kTicksPerSecond && skip->IsNoInput(); ++frame) {
        ASSERT_TRUE(veil->IsVisibleInTree()) << "the veil dims the skip while it takes no click";
        Frame();
    }
    ASSERT_FALSE(skip->IsNoInput()) << "the skip takes the pointer after its delay";
    EXPECT_TRUE(Until([&] { return !veil->IsVisibleInTree(); })) << "the veil goes as the skip takes clicks";
    const vec2 board = Middle("Scene.ZoomScene.ZoomLayer.Node.Lock") + vec2{0.0f, 150.0f};
    ASSERT_NO_FATAL_FAILURE(ExpectCursorOver("HUDScene.MgSkip.Skip", "Hand", board));
    ASSERT_NO_FATAL_FAILURE(ExpectOverLook("HUDScene.MgSkip.Skip", board));
}

// The pointer comes to rest on the key's slot while the bar is closed: once
// the bar has opened under it the slot shows the hand, as it does to a
// pointer that comes onto the open bar, and loses it as the bar closes.
TEST_F(DemoPlayThrough, TheKeysSlotShowsTheHandOnceTheBarHasOpenedUnderAPointerAtRest)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    std::shared_ptr<CInventory> bar = CInventory::GetInstance();
    ASSERT_TRUE(bar && Queue());
    Queue()->OnMouseMove({150.0f, 250.0f}, 0);
    ASSERT_TRUE(Until([&] { return !bar->AreItemsEnabled() && !bar->IsMoving() && !IsZoomOpen(); }))
        << "the idle bar closes";
    Queue()->OnMouseMove(Middle("HUDScene.HUD.Inventory.Slot1"), 0);
    ASSERT_TRUE(Until([&] { return bar->AreItemsEnabled(); })) << "the pointer opens the bar";
    EXPECT_TRUE(Until([&] { return CursorName() == "Hand"; }))
        << "the slot asks for the hand; the cursor is \"" << CursorName() << "\"";
    if (Until([&] { return !bar->AreItemsEnabled(); })) {
        EXPECT_TRUE(Until([&] { return CursorName() == "Default"; }))
            << "the closed bar's slot keeps the hand; the cursor is \"" << CursorName() << "\"";
    }
}

// On a phone (the developer keys Ctrl+Alt+I turn the mouse into touches)
// a tap on the key's slot takes the key out of the slot, and the HUD's
// grabbed-item icon shows it there; a tap on the door uses it.
TEST_F(DemoPlayThrough, OnAPhoneTheKeyTappedInItsSlotShowsInTheGrabbedItemIcon)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    std::shared_ptr<CLowLevelInput> queue = Queue();
    ASSERT_TRUE(queue);
    constexpr uint32_t kKeyI = KEY_A + 8;
    constexpr uint32_t kHeld = MODIFIER_CTRL | MODIFIER_ALT;
    queue->OnKeyDown(KEY_CTRL, MODIFIER_CTRL);
    queue->OnKeyDown(KEY_ALT, kHeld);
    queue->OnKeyDown(kKeyI, kHeld);
    Frame();
    // I is let go while Ctrl and Alt are still held.
    queue->OnKeyUp(kKeyI, kHeld);
    Frame();
    queue->OnKeyUp(KEY_ALT, MODIFIER_CTRL);
    queue->OnKeyUp(KEY_CTRL, 0);
    Frame();
    std::shared_ptr<IInput> input = MeskServices().m_Input;
    ASSERT_TRUE(input);
    ASSERT_TRUE(Until([&] { return input->HasTouch(); })) << "Ctrl+Alt+I turns the mouse into touches";

    auto icon = std::dynamic_pointer_cast<CGrabbedItemIcon>(OnScreen("HUDScene.GrabbedIcon"));
    ASSERT_TRUE(icon) << "the HUD has a grabbed-item icon";
    EXPECT_FALSE(icon->IsShown());
    std::shared_ptr<CInventory> bar = CInventory::GetInstance();
    ASSERT_TRUE(bar);
    auto slot = std::dynamic_pointer_cast<CInventorySlot>(OnScreen("HUDScene.HUD.Inventory.Slot1"));
    ASSERT_TRUE(slot);
    Click("HUDScene.HUD.Inventory.Slot1");
    ASSERT_TRUE(Until([&] { return bar->GetHeldCItem() == Key(); })) << "the tap takes the key from its slot";
    EXPECT_EQ(bar->GetHeldItemViewMode(), HELD_VIEW_GRABBED_ICON);
    ASSERT_TRUE(Until([&] { return icon->IsShown(); })) << "the grabbed-item icon shows the tapped key";
    auto picture = std::dynamic_pointer_cast<CPanel>(icon->FindChild("Icon"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetTextureName(), "key.png");
    EXPECT_TRUE(picture->IsVisibleInTree());
    const vec2 middle = MiddleOf(*slot);
    EXPECT_NEAR(MiddleOf(*picture).x, middle.x, 1.0f) << "the key shows over its slot";
    EXPECT_NEAR(MiddleOf(*picture).y, middle.y, 1.0f);

    Click("Scene.Door");
    auto door = std::dynamic_pointer_cast<CActiveElement>(OnScreen("Scene.Door"));
    ASSERT_TRUE(door);
    ASSERT_TRUE(Until([&] { return door->GetCurrentState() == "Open"; })) << "a tap on the door uses the key";
    EXPECT_FALSE(bar->GetHeldCItem());
    EXPECT_TRUE(Until([&] { return !icon->IsShown(); })) << "the used key leaves the icon";
}

// The phone simulation as a player meets it in the window: Ctrl+Alt+I and
// the taps come as the window layer's events. The idle bar has closed by
// then: a tap on it opens it, a tap on the key's slot takes the key, and a
// tap on the door uses it; a drag from the slot to the door does the same.
TEST_F(DemoPlayThrough, OnAPhoneSimulatedInTheWindowTheKeyTappedInItsSlotOpensTheTappedDoor)
{
    ASSERT_NO_FATAL_FAILURE(UseTheKeyOnAPhoneInTheWindow(false));
}

TEST_F(DemoPlayThrough, OnAPhoneSimulatedInTheWindowTheKeyDraggedFromItsSlotOpensTheDoor)
{
    ASSERT_NO_FATAL_FAILURE(UseTheKeyOnAPhoneInTheWindow(true));
}

// "Hint" marks the way on with a copy of the hint system's scenario, whose
// mark is drawn at the way's corner at the mark's own size as it grows from
// its tip, in a picture of the game's, and goes after its time.
class DemoPlayThroughHint : public DemoPlayThrough
{
protected:
    // The marks on show: each copy's animated panel, visible.
    std::vector<std::shared_ptr<CPanel>> Marks() const
    {
        std::vector<std::shared_ptr<CPanel>> marks;
        std::shared_ptr<CHierarchyObject> parent = OnScreen("HUDScene.HintTempObjectsParent");
        for (int i = 0; parent && i < parent->GetChildCount(); ++i) {
            auto copy = std::dynamic_pointer_cast<CScenario>(parent->GetChild(i));
            std::shared_ptr<CTrack> track = copy ? copy->GetTrack(0) : nullptr;
            auto mark = track ? std::dynamic_pointer_cast<CPanel>(track->GetTargetObject()) : nullptr;
            if (mark && mark->IsVisibleInTree())
                marks.push_back(mark);
        }
        return marks;
    }

    // Where the mark is drawn, and why not when it is not drawn at the corner.
    std::string DrawnAt(CPanel& mark, CHierarchyObject2D& way) const
    {
        const vec2 from = mark.LocalToGlobal({0.0f, 0.0f}, true);
        const vec2 to = mark.LocalToGlobal({mark.GetWidth(), mark.GetHeight()}, true);
        const vec2 corner = way.GetGlobalPosition();
        const std::string told = "drawn from " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
                                 std::to_string(to.x) + "," + std::to_string(to.y) + " in \"" +
                                 mark.GetTextureName() + "\"";
        const bool atCorner = std::fabs(from.x - corner.x) < 0.5f && std::fabs(from.y - corner.y) < 0.5f;
        // The mark grows from 1.6 times its size to its size.
        auto grown = [](float drawn, float size) { return drawn >= size - 0.5f && drawn <= 1.6f * size + 0.5f; };
        const bool ownSize = grown(to.x - from.x, mark.GetWidth()) && grown(to.y - from.y, mark.GetHeight());
        const bool picture =
            !mark.GetTextureName().empty() && std::filesystem::exists(m_Root + "/" + mark.GetTextureName());
        return atCorner && ownSize && picture ? "" : told;
    }

    // Asks for a hint, which must be of that kind; its switcher or the object
    // it uses, if any.
    std::shared_ptr<CHierarchyObject2D> AskForAHint(int32_t kind)
    {
        std::shared_ptr<CHintSystem> hints = CHintSystem::GetInstance();
        EXPECT_TRUE(hints);
        if (!hints)
            return nullptr;
        Click("HUDScene.HUD.Hint");
        EXPECT_FALSE(hints->GetLastHint().empty()) << "Hint finds the way on";
        if (hints->GetLastHint().empty())
            return nullptr;
        const std::shared_ptr<SHintData> step = hints->GetLastHint().back();
        EXPECT_EQ(step->m_Kind, kind);
        if (step->m_HierarchySwitcher)
            return step->m_HierarchySwitcher;
        if (step->m_Object)
            return step->m_Object;
        return step->m_ZoomSwitcher;
    }

    // The hint's one mark is drawn on the way as it grows, and goes after its time.
    void ExpectTheArrowOn(const std::shared_ptr<CHierarchyObject2D>& way)
    {
        ASSERT_TRUE(way);
        // The first look that went wrong, for the message.
        std::string seen;
        auto drawn = [&] {
            std::vector<std::shared_ptr<CPanel>> marks = Marks();
            const std::string look =
                marks.size() == 1 ? DrawnAt(*marks[0], *way) : std::to_string(marks.size()) + " marks";
            if (seen.empty() && !marks.empty())
                seen = look;
            return look.empty();
        };
        ASSERT_TRUE(Until(drawn)) << "a golden arrow is drawn at " << way->GetName() << "'s corner; "
                               << (seen.empty() ? "no mark showed" : seen);
        for (int frame = 0; frame < kTicksPerSecond && Marks().size() == 1; ++frame) {
            EXPECT_EQ(DrawnAt(*Marks()[0], *way), "") << "the arrow stays at " << way->GetName() << " as it grows";
            Frame();
        }
        EXPECT_TRUE(Until([&] { return Marks().empty(); })) << "the arrow goes after its time";
    }

    // A hint of that kind that leads through one of the named ways.
    void ExpectTheHintThrough(int32_t kind, const std::vector<std::string>& ways)
    {
        std::shared_ptr<CHierarchyObject2D> way = AskForAHint(kind);
        ASSERT_TRUE(way) << "the hint leads on through a switcher or an object to use";
        EXPECT_TRUE(std::find(ways.begin(), ways.end(), way->GetName()) != ways.end()) << way->GetName();
        ASSERT_NO_FATAL_FAILURE(ExpectTheArrowOn(way));
    }

    void WaitForTheIdleBar()
    {
        std::shared_ptr<CInventory> bar = CInventory::GetInstance();
        ASSERT_TRUE(bar);
        ASSERT_TRUE(Until([&] { return !bar->AreItemsEnabled() && !bar->IsMoving() && !IsZoomOpen(); }))
            << "the idle bar closes";
    }
};

// The "Hint" button marks the next step with a copy of the hint system's
// scenario: the drawer first; with the key taken, its slot in the opened bar
// and the door it opens.
TEST_F(DemoPlayThroughHint, TheHintButtonMarksTheNextStep)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    auto corner = [&](const std::string& path) {
        auto object = std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen(path));
        return object ? object->GetGlobalPosition() : vec2{-1.0f, -1.0f};
    };
    // The marks shown, by the places of their tips.
    auto marks = [&] {
        std::vector<vec2> tips;
        for (const std::shared_ptr<CPanel>& mark : Marks())
            tips.push_back(mark->GetGlobalPosition());
        return tips;
    };
    Click("HUDScene.HUD.Hint");
    EXPECT_TRUE(Until([&] { return marks() == std::vector<vec2>{corner("Scene.DrawerFront")}; }))
        << "the mark shows on the drawer";
    EXPECT_TRUE(Until([&] { return marks().empty(); })) << "the mark goes after its time";

    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    std::shared_ptr<CInventory> bar = CInventory::GetInstance();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(Until([&] { return !bar->AreItemsEnabled() && !bar->IsMoving(); })) << "the idle bar closes";
    Click("HUDScene.HUD.Hint");
    ASSERT_FALSE(CHintSystem::GetInstance()->GetLastHint().empty());
    EXPECT_EQ(CHintSystem::GetInstance()->GetLastHint().back()->m_Kind, SHintData::KIND_USE_ITEM);
    // The slot's mark, at the screen's bottom edge, is drawn whole in every
    // frame as it grows: it stands in the screen over the slot's corner, as
    // far up as it has to.
    const auto bottom = [](CPanel& mark) { return mark.LocalToGlobal({mark.GetWidth(), mark.GetHeight()}, true).y; };
    const auto over = [](CPanel& mark, const vec2& at) {
        const vec2 from = mark.LocalToGlobal({0.0f, 0.0f}, true);
        const vec2 to = mark.LocalToGlobal({mark.GetWidth(), mark.GetHeight()}, true);
        return from.x == at.x && from.y <= at.y && at.y <= to.y;
    };
    bool marked = false;
    float lowest = 0.0f;
    for (int frame = 0; frame < kStepFrames && !(marked && Marks().empty()); ++frame) {
        const std::vector<std::shared_ptr<CPanel>> shown = Marks();
        if (shown.size() == 2) {
            marked = marked || (over(*shown[0], corner("HUDScene.HUD.Inventory.Slot1")) &&
                                shown[1]->GetGlobalPosition() == corner("Scene.Door"));
            lowest = std::max(lowest, bottom(*shown[0]));
        }
        Frame();
    }
    EXPECT_TRUE(marked) << "the key's slot and the door are marked";
    EXPECT_LE(lowest, 768.0f) << "the slot's mark stands out of the screen's bottom edge as it grows";
    // The bar's veil lifts over a quarter of a second before its items take clicks.
    EXPECT_TRUE(Until([&] { return bar->AreItemsEnabled(); })) << "the bar opens to show the key";
}

// "Select" closes the players' dialog before it makes the selected player
// the active one: "Continue" still follows the player then active, shown
// for one with a save and hidden for one without.
TEST_F(DemoPlayThrough, ContinueFollowsThePlayerChosenBySelect)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    Click("HUDScene.HUD.Menu");
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Menu leaves for MainMenu; stuck in " << CurrentNode();
    ASSERT_TRUE(Until([&] { return IsShown("Scene.Continue"); })) << "the first player's save shows Continue";
    std::shared_ptr<CWidget> players = Dialog("CProfileDialog");
    ASSERT_TRUE(players);
    Click("Scene.Players");
    ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the players' dialog";
    ASSERT_NO_FATAL_FAILURE(ClickIn(players, "New"));
    ASSERT_NO_FATAL_FAILURE(NameTheNewPlayer("Ann"));
    ASSERT_TRUE(Until([&] { return !IsShown("Scene.Continue"); })) << "Ann has no save to continue";

    // Ann is listed first, the first player second.
    const std::pair<const char*, std::string> kChoices[] = {{"Player2", kFirstPlayer}, {"Player1", "Ann"}};
    for (const auto& [label, name] : kChoices) {
        SCOPED_TRACE(name);
        Click("Scene.Players");
        ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the dialog again";
        ASSERT_NO_FATAL_FAILURE(ClickIn(players, label));
        ASSERT_NO_FATAL_FAILURE(ClickIn(players, "Select"));
        ASSERT_TRUE(Until([&] { return IsClosed(players); })) << "Select closes the dialog";
        EXPECT_EQ(ActivePlayer(), name);
        const bool hasSave = name == kFirstPlayer;
        for (int frame = 0; frame < kTicksPerSecond; ++frame)
            Frame();
        EXPECT_EQ(IsShown("Scene.Continue"), hasSave) << "Continue follows the player chosen";
    }
}

// At the first start the name must be given: the name dialog's "Cancel" is
// drawn dimmed and does nothing; once a player exists it looks as "OK" does
// and takes the player back to the players' dialog.
TEST_F(DemoPlayThrough, AtTheFirstStartTheNameDialogsCancelIsDimmedAndDoesNothing)
{
    StartProgram();
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Intro reaches MainMenu; stuck in " << CurrentNode();
    std::shared_ptr<CWidget> newPlayer = Dialog("CCreateNewProfileDialog");
    ASSERT_TRUE(Until([&] { return IsOpen(newPlayer); })) << "the first start asks the player's name";
    auto part = [&](const char* name) { return std::dynamic_pointer_cast<CWidget>(newPlayer->FindChild(name)); };
    ASSERT_TRUE(part("OK") && part("Cancel"));
    auto brightness = [](const color& tint) { return (tint.r + tint.g + tint.b) / 3.0f * tint.a; };
    EXPECT_LT(brightness(part("Cancel")->GetColor()), 0.5f * brightness(part("OK")->GetColor()))
        << "Cancel is drawn dimmed";
    ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "Cancel"));
    for (int frame = 0; frame < kTicksPerSecond; ++frame)
        Frame();
    EXPECT_TRUE(IsOpen(newPlayer)) << "Cancel does nothing while no player exists";
    ASSERT_NO_FATAL_FAILURE(NameTheNewPlayer());

    std::shared_ptr<CWidget> players = Dialog("CProfileDialog");
    Click("Scene.Players");
    ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the players' dialog";
    ASSERT_NO_FATAL_FAILURE(ClickIn(players, "New"));
    ASSERT_TRUE(Until([&] { return IsOpen(newPlayer); })) << "New asks a name";
    EXPECT_EQ(brightness(part("Cancel")->GetColor()), brightness(part("OK")->GetColor()))
        << "with a player to go back to, Cancel looks as OK does";
    ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "Cancel"));
    EXPECT_TRUE(Until([&] { return IsClosed(newPlayer) && IsOpen(players); }))
        << "Cancel goes back to the players' dialog";
}

// Every button looks as it acts under the pointer: the menu's buttons all
// lay the same frame over themselves, none changes its picture, and those
// that open dialogs ask for the hand as the switchers do; both questions'
// "Yes" frame themselves as their "No" does; in the game "Hint" asks for the
// hand as "Menu" does and "Diary" frames itself.
TEST_F(DemoPlayThrough, EveryButtonAnswersThePointerAsItActs)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
    const vec2 wall{150.0f, 250.0f};
    for (const char* button : {"Scene.NewGame", "Scene.Options", "Scene.Players", "Scene.Quit"}) {
        ASSERT_NO_FATAL_FAILURE(ExpectCursorOver(button, "Hand", wall));
        ASSERT_NO_FATAL_FAILURE(ExpectOverLook(button, wall));
        std::shared_ptr<CHierarchyObject> object = OnScreen(button);
        std::shared_ptr<IProperty> over = object ? object->FindProperty("Texture Name (over)", "Graphics") : nullptr;
        std::string picture;
        if (over)
            over->GetString(picture);
        EXPECT_EQ(picture, "") << button << " keeps its picture under the pointer";
    }
    std::shared_ptr<CWidget> quit = Dialog("CQuestionQuitDialog");
    ASSERT_NO_FATAL_FAILURE(Press(KEY_ESCAPE));
    ASSERT_TRUE(Until([&] { return IsOpen(quit); })) << "Escape in the menu opens the quit question";
    for (const char* button : {"Yes", "No"})
        ASSERT_NO_FATAL_FAILURE(ExpectOverLookOf(std::dynamic_pointer_cast<CHierarchyObject2D>(quit->FindChild(button)),
                                                 button, {100.0f, 100.0f}));
    ASSERT_NO_FATAL_FAILURE(ClickIn(quit, "No"));
    ASSERT_TRUE(Until([&] { return IsClosed(quit); })) << "No closes the quit question";

    Click("Scene.NewGame");
    ASSERT_TRUE(Until([&] { return InNode("RoomA"); })) << "New game enters RoomA; stuck in " << CurrentNode();
    ASSERT_NO_FATAL_FAILURE(ExpectCursorOver("HUDScene.HUD.Hint", "Hand", wall));
    ASSERT_NO_FATAL_FAILURE(ExpectCursorOver("HUDScene.HUD.Diary", "Hand", wall));
    ASSERT_NO_FATAL_FAILURE(ExpectOverLook("HUDScene.HUD.Diary", wall));
    std::shared_ptr<CWidget> menu = Dialog("CInGameMenuDialog");
    std::shared_ptr<CWidget> back = Dialog("CQuestionBackToMenuDialog");
    ASSERT_TRUE(Until([&] { return !Project()->IsSwitchingMap(); })) << "room A is entered";
    ASSERT_NO_FATAL_FAILURE(Press(KEY_ESCAPE));
    ASSERT_TRUE(Until([&] { return IsOpen(menu); })) << "Escape in room A opens the in-game menu";
    ASSERT_NO_FATAL_FAILURE(ClickIn(menu, "MainMenu"));
    ASSERT_TRUE(Until([&] { return IsOpen(back); })) << "Main menu asks first";
    for (const char* button : {"Yes", "No"})
        ASSERT_NO_FATAL_FAILURE(ExpectOverLookOf(std::dynamic_pointer_cast<CHierarchyObject2D>(back->FindChild(button)),
                                                 button, {100.0f, 100.0f}));
}

// Names as people write them: a space, a hyphen, an apostrophe and full
// stops are typed into the name, kept by the profile files and the list
// file after a restart, and file the achievements under the name's hex
// spelling; "." and ".." are names like any other, and no file lands
// outside the profile folder.
TEST_F(DemoPlayThrough, NamesAsPeopleWriteThemSurviveTheProfileFiles)
{
    const std::vector<std::string> kNames = {"Jo Ann", "O'Neil-Ray", "J.R.", ".."};
    StartProgram();
    ASSERT_TRUE(Until([&] { return InNode("MainMenu"); })) << "Intro reaches MainMenu; stuck in " << CurrentNode();
    ASSERT_NO_FATAL_FAILURE(NameTheNewPlayer(kNames.front()));
    std::shared_ptr<CWidget> players = Dialog("CProfileDialog");
    std::shared_ptr<CWidget> question = Dialog("CQuestionDeleteProfileDialog");
    ASSERT_TRUE(players && question);
    for (size_t index = 1; index < kNames.size(); ++index) {
        Click("Scene.Players");
        ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the players' dialog";
        ASSERT_NO_FATAL_FAILURE(ClickIn(players, "New"));
        ASSERT_NO_FATAL_FAILURE(NameTheNewPlayer(kNames[index]));
    }
    // ".." gives way to ".".
    Click("Scene.Players");
    ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the players' dialog";
    ASSERT_EQ(TextOf(players, "Player1"), "..");
    ASSERT_NO_FATAL_FAILURE(ClickIn(players, "Delete"));
    ASSERT_TRUE(Until([&] { return IsOpen(question); })) << "Delete asks first";
    ASSERT_NO_FATAL_FAILURE(ClickIn(question, "Yes"));
    ASSERT_TRUE(Until([&] { return IsClosed(question); })) << "Yes deletes the player";
    ASSERT_NO_FATAL_FAILURE(ClickIn(players, "New"));
    ASSERT_NO_FATAL_FAILURE(NameTheNewPlayer("."));
    EndProgram();

    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
    std::shared_ptr<IProfileManager> profiles = GetMeskInstance()->GetProfileManager();
    const std::vector<std::string> kKept = {".", "J.R.", "O'Neil-Ray", "Jo Ann"};
    std::vector<std::string> listed;
    for (int32_t index = 0; index < profiles->GetProfileCount(); ++index)
        listed.push_back(profiles->GetProfile(index)->GetName());
    EXPECT_EQ(listed, kKept) << "the list file and the profile files keep the names as typed";
    EXPECT_EQ(ActivePlayer(), ".");

    const std::filesystem::path home = m_DataHomeFolder.Path();
    const std::filesystem::path folder = home / kCompany / kGame / "CE" / "profile";
    std::set<std::string> achievements;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        if (entry.is_directory())
            continue;
        EXPECT_EQ(entry.path().parent_path(), folder) << entry.path() << " lies outside the profile folder";
        if (entry.path().extension() == ".ach")
            achievements.insert(entry.path().filename().string());
    }
    auto hex = [](const std::string& name) {
        static const char kDigits[] = "0123456789ABCDEF";
        std::string spelled;
        for (unsigned char character : name) {
            spelled += kDigits[character >> 4];
            spelled += kDigits[character & 15];
        }
        return spelled + ".ach";
    };
    std::set<std::string> expected;
    for (const std::string& name : kKept)
        expected.insert(hex(name));
    EXPECT_EQ(achievements, expected) << "each player's achievements are filed under the name's hex spelling";
}

// The players' dialogs tell what they cannot do: "New" with four players
// says the list is full and an empty or taken name is refused with a word;
// each "OK" closes only the word, over the dialog it came from.
TEST_F(DemoPlayThrough, ThePlayersDialogsTellWhatTheyCannotDo)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(ReachTheMenu());
    std::shared_ptr<CWidget> players = Dialog("CProfileDialog");
    std::shared_ptr<CWidget> newPlayer = Dialog("CCreateNewProfileDialog");
    std::shared_ptr<CWidget> badName = Dialog("CInfoBadProfileNameDialog");
    std::shared_ptr<CWidget> full = Dialog("CInfoListFullDialog");
    std::shared_ptr<CWidget> noneSelected = Dialog("CInfoNoProfileSelectedDialog");
    ASSERT_TRUE(players && newPlayer && badName && full && noneSelected);
    auto told = [&](const std::shared_ptr<CWidget>& info, const std::shared_ptr<CWidget>& under,
                    const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(Until([&] { return IsOpen(info); })) << "a word opens";
        EXPECT_TRUE(IsOpen(under)) << "over the dialog it came from";
        ASSERT_NO_FATAL_FAILURE(ClickIn(info, "OK"));
        ASSERT_TRUE(Until([&] { return IsClosed(info); })) << "OK closes the word";
        EXPECT_TRUE(IsOpen(under)) << "and leaves the dialog open";
    };

    Click("Scene.Players");
    ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the players' dialog";
    ASSERT_NO_FATAL_FAILURE(ClickIn(players, "New"));
    ASSERT_TRUE(Until([&] { return IsOpen(newPlayer); })) << "New asks a name";
    // The first key replaces the proposed name; Backspace leaves it empty.
    ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "Name"));
    ASSERT_NO_FATAL_FAILURE(Press(KEY_BACKSPACE));
    ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "OK"));
    ASSERT_NO_FATAL_FAILURE(told(badName, newPlayer, "an empty name"));
    ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "Name"));
    ASSERT_NO_FATAL_FAILURE(Type(kFirstPlayer));
    ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "OK"));
    ASSERT_NO_FATAL_FAILURE(told(badName, newPlayer, "a name taken"));
    EXPECT_EQ(GetMeskInstance()->GetProfileManager()->GetProfileCount(), 1) << "no player was made";
    ASSERT_NO_FATAL_FAILURE(ClickIn(newPlayer, "Cancel"));
    ASSERT_TRUE(Until([&] { return IsClosed(newPlayer) && IsOpen(players); })) << "Cancel goes back to the players";

    for (const char* name : {"Cid", "Dee", "Eve"}) {
        ASSERT_NO_FATAL_FAILURE(ClickIn(players, "New"));
        ASSERT_NO_FATAL_FAILURE(NameTheNewPlayer(name));
        Click("Scene.Players");
        ASSERT_TRUE(Until([&] { return IsOpen(players); })) << "Players opens the players' dialog";
    }
    ASSERT_NO_FATAL_FAILURE(ClickIn(players, "New"));
    ASSERT_NO_FATAL_FAILURE(told(full, players, "four players"));
    EXPECT_TRUE(IsClosed(newPlayer)) << "no name is asked";

    // The players' dialog always selects the active player, and a player is
    // active while any is listed, so "Select" and "Delete" never find no
    // name selected here; the word for it is the dialogs map's all the same,
    // and its "OK" closes it over the players.
    auto info = std::dynamic_pointer_cast<CDialog>(noneSelected);
    ASSERT_TRUE(info);
    info->Open(Project()->GetCurrentHierarchy(), 0.125f);
    ASSERT_NO_FATAL_FAILURE(told(noneSelected, players, "no player selected"));
}

// A new game that only takes the key and opens the door: "Hint" points at a
// way into room B, the sign or the doorway.
TEST_F(DemoPlayThroughHint, WithTheDoorOpenTheHintPointsIntoRoomB)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    ASSERT_NO_FATAL_FAILURE(UseTheKeyOnTheDoor());
    Queue()->OnMouseMove({150.0f, 250.0f}, 0);
    ASSERT_NO_FATAL_FAILURE(WaitForTheIdleBar());
    ASSERT_NO_FATAL_FAILURE(ExpectTheHintThrough(SHintData::KIND_HIERARCHY_SWITCHER, {"ToRoomB", "Doorway"}));
}

// Inside the drawer's close-up with the key taken the step left is to leave
// it: the arrow points at the close-up's close button, not at the screen's
// corner.
TEST_F(DemoPlayThroughHint, InTheEmptiedCloseUpTheHintPointsAtItsCloseButton)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    Click("Scene.DrawerFront");
    ASSERT_TRUE(Until([&] { return ZoomSettled(true); })) << "the close-up opens";
    const std::string drawer = "Scene.ZoomScene.ZoomLayer.Node.Drawer";
    Click(drawer + ".Key");
    ASSERT_TRUE(Until([&] {
        std::shared_ptr<CItem> item = Key();
        return item && item->IsInInventory() && !item->IsInFlight();
    })) << "a click on the key puts it into a slot";
    EXPECT_FALSE(AskForAHint(SHintData::KIND_LEAVE_ZOOM));
    ASSERT_NO_FATAL_FAILURE(
        ExpectTheArrowOn(std::dynamic_pointer_cast<CHierarchyObject2D>(OnScreen(drawer + ".Close"))));
    EXPECT_TRUE(IsZoomOpen()) << "the hint leaves the close-up open";
}

// With the attic searched and the lock still shut the way on leads into
// room B and through its door's close-up, where the lock waits to start:
// "Hint" points at the door in room B, and in room A at a switcher into
// room B, each with its golden arrow.
TEST_F(DemoPlayThroughHint, TheHintLeadsToTheLockThroughTheDoors)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    ASSERT_NO_FATAL_FAILURE(UseTheKeyAndEnterRoomB());
    ASSERT_NO_FATAL_FAILURE(SearchTheAtticAndLeave());
    ASSERT_NO_FATAL_FAILURE(FinishTheAttic());
    ASSERT_NO_FATAL_FAILURE(WaitForTheIdleBar());
    ASSERT_NO_FATAL_FAILURE(ExpectTheHintThrough(SHintData::KIND_ZOOM_SWITCHER, {"Door"}));
    Click("Scene.ToRoomA");
    ASSERT_TRUE(Until([&] { return InNode("RoomA"); })) << "ToRoomA enters RoomA; stuck in " << CurrentNode();
    ASSERT_NO_FATAL_FAILURE(WaitForTheIdleBar());
    ASSERT_NO_FATAL_FAILURE(ExpectTheHintThrough(SHintData::KIND_HIERARCHY_SWITCHER, {"ToRoomB", "Doorway"}));
}

// The game's last step, with the lock solved and the attic searched: "Hint"
// points at room B's open door, and in room A at a way into room B.
TEST_F(DemoPlayThroughHint, AtTheLastStepTheHintPointsAtRoomBsOpenDoor)
{
    StartProgram();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheStart("RoomA"));
    ASSERT_NO_FATAL_FAILURE(TakeKeyFromTheDrawer());
    ASSERT_NO_FATAL_FAILURE(UseTheKeyAndEnterRoomB());
    ASSERT_NO_FATAL_FAILURE(SearchTheAtticAndLeave());
    ASSERT_NO_FATAL_FAILURE(OpenTheLock());
    ASSERT_NO_FATAL_FAILURE(FinishTheAttic());
    ASSERT_NO_FATAL_FAILURE(ExpectTheWayToTheEnd());
    ASSERT_NO_FATAL_FAILURE(WaitForTheIdleBar());
    ASSERT_NO_FATAL_FAILURE(ExpectTheHintThrough(SHintData::KIND_USE_OBJECT, {"Exit"}));
    Click("Scene.ToRoomA");
    ASSERT_TRUE(Until([&] { return InNode("RoomA"); })) << "ToRoomA enters RoomA; stuck in " << CurrentNode();
    ASSERT_NO_FATAL_FAILURE(WaitForTheIdleBar());
    ASSERT_NO_FATAL_FAILURE(ExpectTheHintThrough(SHintData::KIND_HIERARCHY_SWITCHER, {"ToRoomB", "Doorway"}));
}

} // namespace
} // namespace Kelvo
