// One spot of the travel map: a panel standing for a location of the game
// (its project entry). It remembers whether the player has visited, can reach
// and has discovered the location and shows the matching picture; it zooms
// and fades in an over picture while hovered, carries the you-are-here and the
// action marker, and reports clicks to its map. The exits of the location's
// own map (its switchers) decide which paths lead anywhere.
#pragma once

#include "core/hierarchy/HierarchyRoot.h"
#include "core/reflection/Reference.h"
#include "widgets/Panel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvo {

class CGameMap;
class CGameMapConnector;
class CHierarchySwitcher;
class IGfxImage2D;

class CGameMapLocation : public CPanel
{
    KELVO_DECLARE_CLASS(CGameMapLocation, CPanel)

public:
    // The cursor request of a hovered reachable location.
    static constexpr int32_t kCursorPriority = 6;
    // The zoom rate when the map's fade time is 0: done in one frame.
    static constexpr float kInstantZoomRate = 100000.0f;
    // The drawn size the markers are made with before the map sizes them.
    static constexpr float kInitialImageSize = 100.0f;

    CGameMapLocation();
    ~CGameMapLocation() override;

    // The player entered the location's map: visited, reachable, revealed and current.
    virtual void OnEnterLocation();
    virtual void OnLeaveLocation();
    virtual std::shared_ptr<CHierarchyRoot> GetLocationRoot() const;
    // The project entry, when "Location Reference" names a location entry.
    virtual std::shared_ptr<CHierarchyObject> GetLocationReference() const;
    virtual void ZoomIn();
    virtual void ZoomOut();

    // Visibility from "Revealed", then the picture for the state.
    void UpdateLook();
    void Reveal();
    void Conceal();
    void MarkVisited();
    bool IsAvailable() const { return !m_Locked && m_Revealed; }
    // Reveals (and marks reachable) the far ends of the paths this map has an exit to.
    void RevealNeighbours(const std::vector<std::shared_ptr<CGameMapConnector>>& connectors);
    void AddNeighbour(const std::shared_ptr<CGameMapLocation>& other);
    // The first active switcher of this location's map leading to the other location.
    std::shared_ptr<CHierarchySwitcher> FindSwitcherTo(const CGameMapLocation& other) const;
    void CollectSwitchers();
    // Asks the hint system whether the location's map holds something to do.
    void UpdateActionMarker();
    // The current marker follows the current flag and the visibility.
    void RefreshMarkers();

    bool IsReachable() const { return m_Reachable; }
    bool IsVisited() const { return m_Visited; }
    bool IsRevealed() const { return m_Revealed; }
    bool IsLocked() const { return m_Locked; }
    bool IsCurrent() const { return m_IsCurrent; }
    bool HasActionsFound() const { return m_ActionsFound; }
    bool IsActionMarkerShown() const { return m_ShowActionMarker; }
    bool IsAwaitingFirstTap() const { return m_AwaitingFirstTap; }
    float GetZoomProgress() const { return m_ZoomProgress; }
    const std::vector<std::shared_ptr<CGameMapLocation>>& GetNeighbours() const { return m_Neighbours; }
    const std::vector<std::shared_ptr<CHierarchySwitcher>>& GetSwitchers() const { return m_Switchers; }
    const std::shared_ptr<IGfxImage2D>& GetOverImage() const { return m_OverImage; }
    const std::shared_ptr<IGfxImage2D>& GetCurrentMarker() const { return m_CurrentMarker; }
    const std::shared_ptr<IGfxImage2D>& GetActionMarker() const { return m_ActionMarker; }
    std::shared_ptr<CGameMap> GetMap() const { return m_Map.lock(); }

    void SetReachable(bool on) { m_Reachable = on; }
    void SetVisited(bool on) { m_Visited = on; }
    void SetLocked(bool on) { m_Locked = on; }
    void SetCurrent(bool on) { m_IsCurrent = on; }
    void ClearNeighbours() { m_Neighbours.clear(); }

    void Update(float seconds) override;
    void PrepareRender() override;
    void OnHierarchyActivated() override;
    void Destroy() override;
    void PreloadResources(bool fromFile) override;
    void OnLoad() override;
    void OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info) override;
    void OnVisibilityChanged() override;
    void OnTransformChanged() override;
    void ApplyColorToGfxObjects() override;
    void OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position) override;
    void OnClick(int32_t kind, const vec2& position) override;
    void GetExpectedGestures(GestureKindSet& kinds) override;

private:
    bool IsEditing() const;
    bool IsHierarchyActive() const;
    float ZoomRate(const CGameMap& map) const;
    // Both markers at their positions, the location's own scale divided out.
    void PlaceMarkers();
    void ApplyZoom();

    // Reflected.
    std::string m_NormalTexture;
    std::string m_OverTexture;
    std::string m_GreyTexture;
    std::string m_LockedTexture;
    std::string m_ContextString;
    vec2 m_ActionAvailableOffset{0.0f, 0.0f};
    vec2 m_YouAreHereOffset{0.0f, 0.0f};
    reference_ptr<CHierarchyObject> m_LocationReference;
    bool m_AdditiveOver = false;
    bool m_HasBackground = false;
    std::vector<reference_ptr<CWidget>> m_LinkedWidgets;
    vec2 m_SavedScale{0.0f, 0.0f};
    reference_ptr<CHierarchyRoot> m_LocationRoot;
    bool m_Reachable = false;
    bool m_Visited = false;
    bool m_Revealed = false;
    bool m_FirstLoad = true;

    vec2 m_ActionMarkerPosition{0.0f, 0.0f};
    vec2 m_CurrentMarkerPosition{0.0f, 0.0f};
    bool m_IsCurrent = false;
    bool m_ActionsFound = false;
    bool m_ShowActionMarker = false;
    bool m_AwaitingFirstTap = true;
    bool m_Locked = false;
    std::weak_ptr<CGameMap> m_Map;
    std::vector<std::shared_ptr<CGameMapLocation>> m_Neighbours;
    std::vector<std::shared_ptr<CHierarchySwitcher>> m_Switchers;
    std::shared_ptr<IGfxImage2D> m_OverImage;
    std::shared_ptr<IGfxImage2D> m_CurrentMarker;
    std::shared_ptr<IGfxImage2D> m_ActionMarker;
    float m_ZoomSpeed = 0.0f;
    float m_ZoomProgress = 0.0f;
};

// A path between two locations, travelled both ways unless it is one-way.
class CGameMapConnector : public CPanel
{
    KELVO_DECLARE_CLASS(CGameMapConnector, CPanel)

public:
    CGameMapConnector();
    ~CGameMapConnector() override;

    std::shared_ptr<CGameMapLocation> GetStartLocation() const { return m_StartLocation.Get(); }
    std::shared_ptr<CGameMapLocation> GetEndLocation() const { return m_EndLocation.Get(); }
    bool IsOneWay() const { return m_OneWay; }
    bool IsLocked() const { return m_Locked; }
    void SetLocked(bool on) { m_Locked = on; }
    // Neither the path nor an end is locked, and both ends are revealed.
    bool CanTravelForward() const;
    bool CanTravelBackward() const;

    void PrepareRender() override;
    void OnLoad() override;

private:
    reference_ptr<CGameMapLocation> m_StartLocation;
    reference_ptr<CGameMapLocation> m_EndLocation;
    bool m_OneWay = false;
    bool m_FirstLoad = true;
    bool m_Locked = false;
};

} // namespace Kelvo
