// A fixture for the travel map's tests: a project whose location entries name
// maps of their own (each with a root and the exits the test gives it), a
// travel map in the fixture's map with one spot per location, a hint system
// whose answers the test sets, a profile manager with observers, and a cursor
// and cursor-context display that note what they are told.
#pragma once

#include "game/map/GameMap.h"
#include "game/map/GameMapLocation.h"
#include "game/map/MapHintSource.h"
#include "game/project/interface/HierarchyInstanceSource.h"
#include "game/project/interface/IProfileMonitor.h"
#include "tests/game/map/GameMapTestSupport.h"
#include "tests/support/ProfileDoubles.h"
#include "widgets/CursorContextDisplay.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kelvo::test {

// The project: maps by entry name.
class CTravelProject : public CHierarchyObject, public IHierarchyInstanceSource
{
    KELVO_DECLARE_CLASS(CTravelProject, CHierarchyObject)

public:
    std::shared_ptr<IHierarchy> GetHierarchyInstance(const std::shared_ptr<CHierarchyObject>& node) override;

    std::map<std::string, std::weak_ptr<IHierarchy>> m_Maps;
};

// Notes each progress it is given as "<target> 0.5"; takes the seconds set.
class CTravelSlideController : public CProgressControler
{
    KELVO_DECLARE_CLASS(CTravelSlideController, CProgressControler)

public:
    float GetDuration() override { return m_Duration; }
    void SetProgress(float progress, const std::shared_ptr<CHierarchyObject>& target) override;

    float m_Duration = 1.0f;
    std::vector<std::string> m_Notes;
};

class CTravelHints : public IMapHintSource
{
public:
    bool MapHoldsHint(const std::shared_ptr<IHierarchy>& map) override;
    bool IsActionTestIdle() override { return m_Idle; }
    void SetActionTestIdle(bool idle) override { m_Idle = idle; }

    std::set<const IHierarchy*> m_Holding;
    bool m_Idle = true;
    // The flag as each question found it.
    std::vector<bool> m_IdleWhenAsked;
};

class CTravelHintContext : public IMapHintContext
{
public:
    void SetHintTarget(const std::shared_ptr<CHierarchyObject>& object) override { m_Targets.push_back(object); }
    std::vector<std::shared_ptr<CHierarchyObject>> m_Targets;
};

class CTravelProfiles : public CFakeProfiles, public IProfileObserverList
{
public:
    void AddObserver(const std::shared_ptr<IProfileMonitor>& observer) override { m_Observers.push_back(observer); }
    void RemoveObserver(const std::shared_ptr<IProfileMonitor>& observer) override;
    // Sets the difficulty and tells the observers, as the manager does.
    void ChangeDifficulty(int32_t difficulty);

    std::vector<std::shared_ptr<IProfileMonitor>> m_Observers;
    std::shared_ptr<CDifficultyProfile> m_Profile = std::make_shared<CDifficultyProfile>();
};

// Notes cursor requests as "cursor 6 id 4" and "cursor 6 ''", and the
// context text as "context Bridge" and "context hidden".
class CTravelCursor : public CMapCursor, public ICursorContextDisplay
{
public:
    bool SetCursor(int32_t priority, const std::string& name) override;
    bool SetCursorById(int32_t priority, int32_t cursorId) override;
    void ShowCursorContext(const std::string& textKey, const color& tint, const std::string& background) override;
    void HideCursorContext() override;
    std::string GetCursorContextFont() override { return {}; }

    std::vector<std::string> m_Notes;
};

// Notes the debug lines it is asked to draw, as "(x,y)-(x,y)".
class CTravelRenderer : public CTexRectRenderer
{
public:
    void DrawDebugLine(const vec2& from, const vec2& to, const color&) override;

    std::vector<std::string> m_DebugLines;
};

class TravelMapFixture : public GameMapFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A location of the game: its project entry, its map (with a root) and its spot.
    std::shared_ptr<CGameMapLocation> AddLocation(const std::string& name);
    // An active exit of the first location's map leading to the second location.
    std::shared_ptr<CHierarchySwitcher> AddExit(const std::string& from, const std::string& to,
                                                const std::string& className = "CHierarchySwitcher");
    std::shared_ptr<CGameMapConnector> Connect(const std::string& start, const std::string& end, bool oneWay = false);
    // Loads the travel map's objects as a map load does, then activates the travel map.
    void Start();
    // Every spot's state as "A:visited,reachable,revealed,l.png" ...
    std::string Describe(const std::string& name);

    std::shared_ptr<CHierarchy> m_ProjectMap = CHierarchy::Create(false);
    std::shared_ptr<CTravelProject> m_Project;
    std::shared_ptr<CGameMap> m_GameMap;
    std::map<std::string, std::shared_ptr<CHierarchyObject>> m_Entries;
    std::map<std::string, std::shared_ptr<CHierarchy>> m_LocationMaps;
    std::map<std::string, std::shared_ptr<CGameMapLocation>> m_Spots;
    std::shared_ptr<CTravelHints> m_Hints = std::make_shared<CTravelHints>();
    std::shared_ptr<CTravelProfiles> m_Profiles = std::make_shared<CTravelProfiles>();
    std::shared_ptr<CTravelCursor> m_TravelCursor = std::make_shared<CTravelCursor>();
    std::shared_ptr<CTravelRenderer> m_TravelRenderer = std::make_shared<CTravelRenderer>();
};

} // namespace Kelvo::test
