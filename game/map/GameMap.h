// The travel map: one clickable spot per location of the game with paths
// between them. The map keeps the current location, works out which spots can
// be reached from it along the paths that a working exit of the location's
// map backs, marks the spots that still hold something to do, turns a click
// into travel through a location switcher, slides in and out through a
// progress controller, and takes part in the hint system. Code in other maps
// finds it through a CGameMapPointer or by class (FindGameMap).
#pragma once

#include "core/base/MathTypes.h"
#include "core/reflection/Reference.h"
#include "game/map/GameMapLocation.h"
#include "game/map/ProgressControllers.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/project/interface/IProfileMonitor.h"
#include "logic/actions/GuideTargets.h"
#include "widgets/Widget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CGameMapPMWraper;
class CLabel;
class IHierarchy;
class IMapHintContext;

class CGameMap : public CHierarchyObject, public IMapElements
{
    KELVO_DECLARE_CLASS(CGameMap, CHierarchyObject)

public:
    // The marker size when its picture cannot be found.
    static constexpr float kMissingMarkerSize = 20.0f;

    enum EClickAction : int32_t
    {
        CLICK_EVENT_ONLY = 1,
        CLICK_TRAVEL = 2,
        CLICK_CHOOSE_TARGET = 3,
    };
    enum ETravelMethod : int32_t
    {
        TRAVEL_NEVER = 0,
        TRAVEL_WITHOUT_CONNECTORS = 2,
    };

    CGameMap();
    ~CGameMap() override;

    // Reveals the neighbours of visited locations, then reachability and markers.
    void RefreshMap();
    // Nothing when already shown (hidden); instant, or a controller that
    // takes no time, ends the slide within the call.
    void Show(bool instant);
    void Hide(bool instant);
    bool IsShown() const { return m_Shown; }
    float GetShowProgress() const { return m_ShowProgress; }
    void SetCurrentLocation(const std::shared_ptr<CGameMapLocation>& location);
    // Nothing without a current location.
    void UpdateReachability();
    // The action state of every reachable location.
    void UpdateActionMarkers();
    // The same for every location, reachable or not.
    void RefreshAllActionMarkers();
    void HandleLocationClick(const std::shared_ptr<CGameMapLocation>& location, int32_t kind, const vec2& position);
    // Locations are revealed or concealed, connectors shown or hidden; any
    // other object stands for the locations below it. Nothing is refreshed.
    void SetElementEnabled(bool enable, const std::shared_ptr<IHierarchyObject>& element, bool markVisited);
    void SetElementsEnabled(bool enable, const std::shared_ptr<CHierarchyObject>& object, bool markVisited) override;

    // The map's part in the hint system.
    bool HasMapHint();
    void ShowMapHint(IMapHintContext* context);
    void RunMapHint();

    // The object itself when of the kind, then its descendants of the kind,
    // depth first in child order; appended to the list.
    static void CollectLocations(const std::shared_ptr<CHierarchyObject>& object,
                                 std::vector<std::shared_ptr<CGameMapLocation>>& out);
    static void CollectConnectors(const std::shared_ptr<CHierarchyObject>& object,
                                  std::vector<std::shared_ptr<CGameMapConnector>>& out);
    static void CollectLabels(const std::shared_ptr<CHierarchyObject>& object, std::vector<std::shared_ptr<CLabel>>& out);

    // What the locations read of their map.
    const std::string& GetActionAvailableTexture() const { return m_ActionAvailableTexture; }
    const std::string& GetYouAreHereTexture() const { return m_YouAreHereTexture; }
    vec2 GetActionAvailableOffset() const { return m_ActionAvailableOffset; }
    vec2 GetYouAreHereOffset() const { return m_YouAreHereOffset; }
    vec2 GetActionAvailableSize() const { return m_ActionAvailableSize; }
    vec2 GetYouAreHereSize() const { return m_YouAreHereSize; }
    vec2 GetMouseOverEndScale() const { return m_MouseOverEndScale; }
    float GetMouseOverFadeTime() const { return m_MouseOverFadeTime; }
    int32_t GetMapCursorType() const { return m_MapCursorType; }
    int32_t GetClickActionType() const { return m_ClickActionType; }
    int32_t GetTravelMethod() const { return m_TravelMethod; }
    std::shared_ptr<CGameMapLocation> GetLastVisited() const;
    // "Progress target", else the map itself.
    std::shared_ptr<CHierarchyObject> GetProgressTarget() const;
    const std::vector<std::shared_ptr<CGameMapLocation>>& GetLocations() const { return m_Locations; }
    const std::vector<std::shared_ptr<CGameMapConnector>>& GetConnectors() const { return m_Connectors; }

    void Update(float seconds) override;
    void OnHierarchyActivated() override;
    void OnHierarchyDeactivated() override;
    void Destroy() override;
    void OnLoad() override;
    void OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;

private:
    // Slides in or out over the controller's duration, or at once.
    void StartSlide(bool show, bool instant);
    // Ends a slide at once: progress, end list and controller.
    void FinishSlide(float progress, const char* endList);
    // The switcher when the reference resolves to a location switcher.
    static std::shared_ptr<CHierarchySwitcher> LocationSwitcher(const reference_ptr<CHierarchySwitcher>& reference);
    // Visited, with actions found, and standing for another map than this one's.
    bool OffersHint(const CGameMapLocation& location) const;
    void TravelTo(const std::shared_ptr<CHierarchySwitcher>& switcher, const CGameMapLocation& location, bool go);

    // Reflected.
    std::string m_ActionAvailableTexture;
    std::string m_YouAreHereTexture;
    int32_t m_MapCursorType = 0;
    float m_MouseOverFadeTime = 1.0f;
    vec2 m_ActionAvailableOffset{0.0f, 0.0f};
    vec2 m_YouAreHereOffset{0.0f, 0.0f};
    vec2 m_MouseOverEndScale{1.2f, 1.2f};
    reference_ptr<CWidget> m_TravelButton;
    reference_ptr<CHierarchySwitcher> m_TravelSwitcher;
    reference_ptr<CHierarchySwitcher> m_MainSwitcher;
    bool m_AutoShowConnections = true;
    bool m_HideOnEnter = true;
    bool m_UseHints = true;
    reference_ptr<CProgressControler> m_ProgressController;
    reference_ptr<CHierarchyObject> m_ProgressTarget;
    reference_ptr<CWidget> m_ShowMapButton;
    int32_t m_ClickActionType = 0;
    int32_t m_TravelMethod = 1;
    vec2 m_ActionAvailableSize{0.0f, 0.0f};
    vec2 m_YouAreHereSize{0.0f, 0.0f};
    reference_ptr<CGameMapLocation> m_LastVisited;

    float m_ShowProgress = 0.0f;
    float m_ShowSpeed = 0.0f;
    std::vector<std::shared_ptr<CGameMapLocation>> m_Locations;
    std::vector<std::shared_ptr<CGameMapConnector>> m_Connectors;
    bool m_Shown = false;
    bool m_SwitchersPending = true;
    std::shared_ptr<CGameMapPMWraper> m_ProfileMonitor;
};

// Names the game map that FindGameMap gives for the map it is placed in.
class CGameMapPointer : public CHierarchyObject
{
    KELVO_DECLARE_CLASS(CGameMapPointer, CHierarchyObject)

public:
    CGameMapPointer();
    ~CGameMapPointer() override;

    // Empty when "Game Map" does not resolve.
    std::shared_ptr<CGameMap> GetGameMap() const;

private:
    reference_ptr<CGameMap> m_GameMap;
};

// Tells its map when the player's difficulty changed, so that the action
// markers follow it.
class CGameMapPMWraper : public CProfileMonitorBase
{
public:
    void SetMap(const std::weak_ptr<CGameMap>& map) { m_Map = map; }
    std::shared_ptr<CGameMap> GetMap() const { return m_Map.lock(); }
    void OnDifficultyChanged(const std::shared_ptr<IProfile>& profile, int32_t difficulty) override;

private:
    std::weak_ptr<CGameMap> m_Map;
};

// The first CGameMapPointer's map when the map holds one (possibly empty),
// else its first CGameMap.
std::shared_ptr<CGameMap> FindGameMap(const std::shared_ptr<IHierarchy>& hierarchy);

} // namespace Kelvo
