// A location map for the hidden-object tests and for the boards that hidden-
// object scenes play: a project that notes its
// messages and tap indicators and answers the content type and tap settings,
// the real input service fed through its queue, a cursor and a profile with
// a difficulty. Lists, scenes, items and actions note their events in one
// journal.
#pragma once

#include "core/engine/creation/Mesk.h"
#include "core/engine/interface/GameEvent.h"
#include "core/hierarchy/Hierarchy.h"
#include "core/hierarchy/UpperClassHooks.h"
#include "core/reflection/Property.h"
#include "game/hidden_object/HOInstance.h"
#include "game/hidden_object/HOInventory.h"
#include "game/hidden_object/HOItem.h"
#include "game/hidden_object/HOProject.h"
#include "game/project/interface/HierarchyInstanceSource.h"
#include "logic/actions/ObjectStateTargets.h"
#include "platform/input/IInput.h"
#include "scenario/Scenario.h"
#include "sound/music/MapSwitchState.h"
#include "tests/support/CursorStub.h"
#include "tests/support/InputServiceDouble.h"
#include "tests/support/ProfileDoubles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo::test {

std::vector<std::string>& HOJournal();

// Notes its name when fired as an action or when an event calls its "Hear".
class CHONote : public CHierarchyObject, public IActionLogicHook
{
    KELVO_DECLARE_CLASS(CHONote, CHierarchyObject)

public:
    bool Fire() override;
    void Hear();
};

// Holds as the test sets it.
class CHOTestCondition : public CHierarchyObject, public IConditionHook
{
    KELVO_DECLARE_CLASS(CHOTestCondition, CHierarchyObject)

public:
    bool Check() override { return m_Holds; }
    bool MatchesProbe() override { return false; }

    bool m_Holds = false;
};

// Notes game events as "msg <action> [<outcome>] <object kind>" and "indicator <name>".
class CHOTestProject : public CHierarchyObject,
                       public IProjectHook,
                       public IProjectMessageQueue,
                       public IHOProject,
                       public IGameContentHolder,
                       public IMapSwitchState,
                       public IHierarchyInstanceSource
{
    KELVO_DECLARE_CLASS(CHOTestProject, CHierarchyObject)

public:
    bool IsGamePaused() override { return false; }
    std::shared_ptr<IProjectMessageQueue> GetMessageQueue() override;
    std::shared_ptr<CHierarchyObject> FindTemplate(const std::string&) override { return {}; }
    std::shared_ptr<CHierarchyObject> FindTemplateForContent(const std::string&, int32_t) override { return {}; }
    void AddPendingObject(const std::shared_ptr<CHierarchyObject>&) override {}
    void OnModalPushed(bool) override {}
    void OnModalStackChanged(bool) override {}
    void PostEvent(const SGameEvent& event) override;

    bool IsCurrentHOGame() override { return m_HOGame; }
    bool GetHOTapSettings(SHOTapSettings& settings) override;
    bool ShowTapIndicator(const std::string& name, const vec2& position) override;
    bool RequestCustomMapLoad(const std::shared_ptr<CHierarchyObject>&, const std::shared_ptr<CHierarchyObject>&) override
    {
        return false;
    }
    bool IsConsoleOpen() override { return false; }
    // The name the test gave the map, else the map's own.
    std::string GetMapName(const std::shared_ptr<IHierarchy>& map) override;
    bool GetCurrentContentType(int32_t& type) override;
    bool IsSwitchingMap() const override { return false; }
    // The map the test gave the node's name.
    std::shared_ptr<IHierarchy> GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node) override;

    bool m_HOGame = true;
    bool m_HasTapSettings = true;
    SHOTapSettings m_Tap;
    int32_t m_ContentType = 0;
    std::vector<std::pair<std::weak_ptr<IHierarchy>, std::string>> m_MapNames;
    std::map<std::string, std::weak_ptr<IHierarchy>> m_NodeMaps;
};

// Notes "cursor <priority> <id>" and "cursor <priority> <name>|clear".
class CHOJournalCursor : public CCursorStub
{
public:
    bool SetCursor(int32_t priority, const std::string& name) override;
    bool SetCursorById(int32_t priority, int32_t cursorId) override;
};

// A source whose queue the tests fill.
class CHOQueueSource : public FakeSource
{
public:
    void SetSink(std::shared_ptr<ILowLevelInput> sink) override { m_Sink = std::move(sink); }
    std::shared_ptr<ILowLevelInput> m_Sink;
};

class HOTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    template <class T>
    std::shared_ptr<T> Make(const std::string& name, const std::string& className,
                            const std::shared_ptr<CHierarchyObject>& parent = nullptr)
    {
        auto made = std::dynamic_pointer_cast<T>(m_Map->CreateObjectEx(name, className, parent));
        EXPECT_TRUE(made) << name;
        return made;
    }
    // A full-screen standard list (or of the kind), preloaded and loaded.
    std::shared_ptr<CHOInventory> MakeList(const std::string& name = "List", bool mini = false);
    // A scene requiring the count, preloaded; its triggers are heard.
    std::shared_ptr<CHOInstance> MakeScene(const std::string& name, int32_t required,
                                           const std::shared_ptr<CHierarchyObject>& parent = nullptr);
    // A 100 x 100 item named by the key, at the position, loaded.
    std::shared_ptr<CHOItem> MakeItem(const std::string& name, const std::string& key,
                                      const std::shared_ptr<CHierarchyObject>& parent, const vec2& position = {});
    // A noting action in the object's list.
    void AddAction(const std::shared_ptr<CHierarchyObject>& object, const std::string& list, const std::string& name);
    // The object's trigger calls a note of the trigger's name.
    void Hear(const std::shared_ptr<CHierarchyObject>& object, const std::string& trigger);
    void SetField(const std::shared_ptr<CHierarchyObject>& object, const std::string& name, const std::string& value,
                  const std::string& group = {});
    void Refer(const std::shared_ptr<CHierarchyObject>& object, const std::string& name,
               const std::shared_ptr<CHierarchyObject>& target);
    // A frame: the queued input, then the list's update.
    void Frame(float seconds = 0.0f);
    void Click(const vec2& position, uint32_t button);
    void Touch(const vec2& position);
    // The journal so far, space-separated, and cleared.
    static std::string TakeJournal();
    // The same without the cursor requests.
    static std::string TakeEvents();
    void SetDifficulty(int32_t difficulty);
    // A scenario with one track moving its stand-in from (0, 0) to (10, 10) over a second.
    std::shared_ptr<CScenario> MakeEffectScenario(const std::string& name);

    CMesk m_Core;
    std::shared_ptr<CHierarchy> m_Map = CHierarchy::Create(false);
    std::shared_ptr<CHierarchy> m_ProjectMap = CHierarchy::Create(false);
    std::shared_ptr<CHOTestProject> m_Project;
    std::shared_ptr<IInput> m_Input;
    std::shared_ptr<CHOQueueSource> m_Source = std::make_shared<CHOQueueSource>();
    std::shared_ptr<CHOJournalCursor> m_Cursor = std::make_shared<CHOJournalCursor>();
    std::shared_ptr<CFakeProfiles> m_Profiles = std::make_shared<CFakeProfiles>();
    std::shared_ptr<CDifficultyProfile> m_Profile = std::make_shared<CDifficultyProfile>();
    std::shared_ptr<CHierarchyObject> m_Root;
    std::vector<std::shared_ptr<CHOInventory>> m_Lists;
};

} // namespace Kelvo::test
