// Doubles for the minigame framework tests: a minigame of the tests' own,
// the project with its game-event queue, mechanics sounds, extras-content
// question and dialog event, input with released keys and a recording
// widget filter, the cursor, the inventory and the comments; and a fixture
// with a minigame in a 2D scene of one map.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "game/objects/HUD.h"
#include "game/project/interface/IExtrasContentCheck.h"
#include "game/project/interface/IProfileManager.h"
#include "logic/actions/CommentTargets.h"
#include "minigames/framework/BaseMinigame.h"
#include "scenario/NonWideScene2D.h"
#include "scenario/Scenario.h"
#include "tests/support/CursorStub.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/PlayerInventoryStub.h"
#include "tests/support/ProfileDoubles.h"
#include "widgets/input/ActiveWidgetsFilter.h"
#include "widgets/input/WidgetsInputManager.h"
#include "tests/support/ZoomContentHookDouble.h"
#include "tests/widgets/input/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo::test {

// What the minigame and its neighbours did, in order: "init first",
// "start", "Minigame started", "OnStart", "event Enter", "sound
// Minigame_Skipping", "cursor 8 Token", "block CButton 1" ...
std::vector<std::string>& MinigameLog();
using Log = std::vector<std::string>;
// The log so far, emptied.
Log TakeMinigameLog();
// The log entries that start with the prefix, in order.
Log MinigameLogOf(const std::string& prefix);

// A minigame of the tests' own ("CTestMinigame"): its hooks are logged;
// its reflected "Move" finishes it the second time, "Solve" at once.
class CTestMinigame : public CBaseMinigame
{
    KELVO_DECLARE_CLASS(CTestMinigame, CBaseMinigame)

public:
    // "init first" on the very first set-up, "init again" after a load.
    void InitMinigame() override;
    void OnMinigameStart() override;
    // "perform skip"; finishes at once unless the skip is shown slowly.
    void PerformSkip() override;
    void DropHoldObject() override;
    void Move();
    // Reflected: logs "solve <name>" and finishes.
    void Solve();
    // Reflected: ends every animation at once.
    void FinishAll() { FinishAnimations(); }

    bool m_SlowSkip = false;
    int m_Moves = 0;
};

// Logs its name up to a "_" when fired as a member of an event list (its
// name tells which list ran) and when its reflected "Note" is called.
class CLoggingAction : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CLoggingAction, CHierarchyObject)

public:
    bool Fire() override;
    void Note();
};

// A close-up content of the tests; active (open) until told otherwise.
class CTestZoomContent : public CLogicObject, public Kelvo::Test::CZoomContentHookDouble
{
    KELVO_DECLARE_CLASS(CTestZoomContent, CLogicObject)

public:
    bool IsActive() override { return m_Open; }
    bool m_Open = true;
};

// The project: game events, the extras-content question and "OnOpenDialog".
class CMinigameProject : public CHierarchyObject,
                         public IProjectHook,
                         public IProjectMessageQueue,
                         public IExtrasContentCheck
{
    KELVO_DECLARE_CLASS(CMinigameProject, CHierarchyObject)

public:
    bool IsGamePaused() override { return false; }
    std::shared_ptr<IProjectMessageQueue> GetMessageQueue() override;
    std::shared_ptr<CHierarchyObject> FindTemplate(const std::string&) override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplateForContent(const std::string&, int32_t) override { return {}; }
    void AddPendingObject(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnModalPushed(bool) override {}
    void OnModalStackChanged(bool) override {}
    // Logged as "event Enter", "event Finish Skip" ... for object kind 9.
    void PostEvent(const SGameEvent& message) override;
    // Logged as "extras content asked".
    bool IsExtrasContent() override;

    std::vector<SGameEvent> m_Messages;
};

// "event Enter" ...: the names of the minigame game events.
std::string GameEventText(const SGameEvent& message);

class CMinigameSounds : public IMechanicsSoundsHook
{
public:
    void EnsureSound(const std::string& name) override { MinigameLog().push_back("ensure " + name); }
    bool PlaySound(const std::string& name) override;
};

// Logs "block X 1", "allow X 1", "clear 1" and filters as the engine's does.
class CRecordingFilter : public CActiveWidgetsFilter
{
public:
    void AddBlockedClass(const std::string& className, int32_t key) override;
    void AddAllowedClass(const std::string& className, int32_t key) override;
    void ClearEntry(int32_t key) override;
};

class CRecordingInputManager : public CWidgetsInputManager
{
public:
    IActiveWidgetsFilter& GetActiveWidgetsFilter() override { return m_Filter; }
    CRecordingFilter m_Filter;
};

class CMinigameInput : public FakeInput
{
public:
    CMinigameInput() { widgets = m_Manager; }
    bool WasReleased(uint32_t keyCode) override { return m_Released.count(keyCode) != 0; }
    std::set<uint32_t> m_Released;
    std::shared_ptr<CRecordingInputManager> m_Manager = std::make_shared<CRecordingInputManager>();
};

// Logs "cursor 8 Token 1:1 4:5 0", "cursor 8 hidden", "cursor 8 removed",
// "cursor 6 cleared" (an empty name) and "cursor 6 id 2".
class CMinigameCursor : public CCursorStub
{
public:
    bool SetCursorFull(int32_t priority, const std::string& name, const vec2& scale, const vec2& hotSpot,
                       float value) override;
    void SetRequestVisible(int32_t priority, bool visible) override;
    void RemoveRequest(int32_t priority) override;
    bool SetCursor(int32_t priority, const std::string& name) override;
    bool SetCursorById(int32_t priority, int32_t cursorId) override;
};

class CMinigameInventory : public CPlayerInventoryStub
{
public:
    std::shared_ptr<CHierarchyObject> GetSelectedItem() override { return m_Held; }
    std::shared_ptr<CHierarchyObject> m_Held;
};

// Logs "comment Minor Default <text> 2".
class CMinigameComments : public ICommentObjects
{
public:
    bool ShowCommentOfType(const std::string& type, const std::string& presetName, const std::string& textKey,
                           float seconds, const std::shared_ptr<IHierarchy>& map) override;
    bool GetCommentFont(const std::string&, const std::string&, std::string&) override { return false; }
    void PlayCommentSound(const std::string&) override {}
    std::weak_ptr<ISoundInstance> GetCommentSound() override { return {}; }
};

// Keeps the debug lines drawn through it, in order.
class CDebugLineRenderer : public CRecordingRenderer
{
public:
    void DrawDebugLine(const vec2& from, const vec2& to, const color& colour) override
    {
        m_Lines.push_back({from, to, colour});
    }
    struct SLine
    {
        vec2 from, to;
        color colour;
    };
    std::vector<SLine> m_Lines;
};

class MinigameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto object = std::dynamic_pointer_cast<T>(m_Map->CreateObject(name, T::GetStaticTypeInfo(), parent));
        EXPECT_TRUE(object) << name;
        return object;
    }
    // A fresh map with a fresh minigame, for the next case of a table.
    void StartOver();
    // By class name, for classes the program has not got yet.
    std::shared_ptr<CHierarchyObject> MakeNamed(const std::string& className, const std::string& name,
                                                const std::shared_ptr<CHierarchyObject>& parent = nullptr);
    // An action in each of the object's lists, logging "<list>" when it runs.
    void ListActions(const std::shared_ptr<CHierarchyObject>& owner, const std::vector<std::string>& lists);
    // Logs "<trigger>" when the minigame raises one of its four triggers.
    void WatchTriggers(const std::shared_ptr<CBaseMinigame>& minigame);
    // Points a reference field of the object at the target.
    static void Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& field,
                      const std::shared_ptr<CHierarchyObject>& target);
    // A HUD of the map, loaded; with a skip button and a progress bar that
    // lasts the skip delay.
    std::shared_ptr<CHUD> MakeHud(const std::shared_ptr<CHierarchy>& map);
    // The game events posted so far, as "Enter", "Finish Skip" ...
    Log GameEvents() const;
    // A scenario of the map whose one track lasts the seconds.
    std::shared_ptr<CScenario> MakeTimedScenario(const std::string& name, float seconds,
                                                 const std::shared_ptr<CHierarchyObject>& parent = nullptr);

    CMesk m_Core;
    std::shared_ptr<CMinigameInput> m_Input = std::make_shared<CMinigameInput>();
    std::shared_ptr<CMinigameCursor> m_Cursor = std::make_shared<CMinigameCursor>();
    std::shared_ptr<CFakeProfiles> m_Profiles = std::make_shared<CFakeProfiles>();
    std::shared_ptr<CMinigameInventory> m_Inventory = std::make_shared<CMinigameInventory>();
    std::shared_ptr<CMinigameComments> m_Comments = std::make_shared<CMinigameComments>();
    std::shared_ptr<CMinigameSounds> m_Sounds = std::make_shared<CMinigameSounds>();
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CMinigameProject> m_Project;
    std::shared_ptr<CNonWideScene2D> m_Scene;
    std::shared_ptr<CTestMinigame> m_Game;
    std::vector<std::shared_ptr<CHierarchy>> m_OtherMaps;
};

} // namespace Kelvo::test
