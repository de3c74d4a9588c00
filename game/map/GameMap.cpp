#include "game/map/GameMap.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/map/GameMapLocation.h"
#include "game/map/MapHintSource.h"
#include "game/map/ProgressControllers.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/objects/SwitcherProject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "graphics/interface/PictureSize.h"
#include "logic/actions/ActionLogic.h"
#include "platform/input/GestureEventInfo.h"
#include "platform/input/IWidgetsInputManager.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/Label.h"
#include "widgets/WidgetImage.h"

#include <deque>

namespace Kelvo {

KELVO_REGISTER_CLASS(CGameMap, 0)
KELVO_REGISTER_CLASS(CGameMapPointer, 0)

namespace {

constexpr const char* kShowEndAction = "Show End Action";
constexpr const char* kHideEndAction = "Hide End Action";
constexpr const char* kMapHintAction = "Map Hint Action";

// The picture's pixel size as the renderer finds it; 20 by 20 without one.
vec2 MarkerSize(const std::string& fileName)
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr;
    return FindPictureSize(renderer.get(), fileName)
        .value_or(vec2{CGameMap::kMissingMarkerSize, CGameMap::kMissingMarkerSize});
}

std::shared_ptr<IProfileObserverList> ProfileObservers()
{
    IMesk* core = GetMeskInstance();
    std::shared_ptr<IProfileManager> profiles = core ? core->GetProfileManager() : nullptr;
    return std::dynamic_pointer_cast<IProfileObserverList>(profiles);
}

} // namespace

bool CGameMap::DeclareClass(CClassDeclaration<CGameMap>& c)
{
    using C = CGameMap;
    c.Field<&C::m_ActionAvailableTexture>("Action Available Texture")
        .EditAs(FIELD_FLAG_FILE_NAME)
        .FileFilter(kWidgetImageFilter);
    c.Field<&C::m_YouAreHereTexture>("You Are Here Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_MapCursorType>("Map Cursor Type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_MouseOverFadeTime>("Mouse Over Fade Time");
    c.Field<&C::m_ActionAvailableOffset>("Action Available Offset");
    c.Field<&C::m_YouAreHereOffset>("You Are Here Offset");
    c.Field<&C::m_MouseOverEndScale>("Mouse Over End Scale");
    c.Field<&C::m_TravelButton>("Travel Button Reference");
    c.Field<&C::m_TravelSwitcher>("Travel Switcher Reference");
    c.Field<&C::m_MainSwitcher>("Main Switcher Reference");
    c.Field<&C::m_AutoShowConnections>("Auto Show Connections");
    c.Field<&C::m_HideOnEnter>("Hide On Enter");
    c.Field<&C::m_UseHints>("Use Hints");
    c.Field<&C::m_ProgressController>("Progress Controler");
    c.Field<&C::m_ProgressTarget>("Progress target");
    c.Field<&C::m_ShowMapButton>("Show Map button");
    c.Field<&C::m_ClickActionType>("Map Click Action Type").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_TravelMethod>("Travel Method").Tag(0).Flags(FIELD_FLAG_EDITOR_HINT);
    c.Field<&C::m_ActionAvailableSize>("Action Available Size").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_YouAreHereSize>("You Are Here Size").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_LastVisited>("Last Visited").Flags(FIELD_FLAG_MARKED);
    c.EventField(kMapHintAction);
    c.EventField(kShowEndAction);
    c.EventField(kHideEndAction);
    c.Function("RefreshMap", &C::RefreshMap);
    return true;
}

CGameMap::CGameMap() = default;
CGameMap::~CGameMap() = default;

std::shared_ptr<CGameMapLocation> CGameMap::GetLastVisited() const
{
    return m_LastVisited.Get();
}

// ---- lists ----

void CGameMap::CollectLocations(const std::shared_ptr<CHierarchyObject>& object,
                                std::vector<std::shared_ptr<CGameMapLocation>>& out)
{
    if (object)
        object->CollectDescendants(out);
}

void CGameMap::CollectConnectors(const std::shared_ptr<CHierarchyObject>& object,
                                 std::vector<std::shared_ptr<CGameMapConnector>>& out)
{
    if (object)
        object->CollectDescendants(out);
}

void CGameMap::CollectLabels(const std::shared_ptr<CHierarchyObject>& object, std::vector<std::shared_ptr<CLabel>>& out)
{
    if (object)
        object->CollectDescendants(out);
}

// ---- life cycle ----

void CGameMap::OnLoad()
{
    CHierarchyObject::OnLoad();
    m_Locations.clear();
    m_Connectors.clear();
    std::shared_ptr<CHierarchyObject> self = GetSelf();
    CollectLocations(self, m_Locations);
    CollectConnectors(self, m_Connectors);
    m_YouAreHereSize = MarkerSize(m_YouAreHereTexture);
    m_ActionAvailableSize = MarkerSize(m_ActionAvailableTexture);
}

std::shared_ptr<CHierarchyObject> CGameMap::GetProgressTarget() const
{
    // Without a target of its own the map slides itself; the field stays
    // empty, so that copies and saved states hold no reference to the map.
    std::shared_ptr<CHierarchyObject> target = m_ProgressTarget.Get();
    return target ? target : GetSelf();
}

void CGameMap::OnHierarchyActivated()
{
    CHierarchyObject::OnHierarchyActivated();
    if (m_SwitchersPending) {
        for (const std::shared_ptr<CGameMapLocation>& location : m_Locations)
            location->CollectSwitchers();
        m_SwitchersPending = false;
    }
    if (!m_ProfileMonitor)
        m_ProfileMonitor = std::make_shared<CGameMapPMWraper>();
    m_ProfileMonitor->SetMap(SelfAs<CGameMap>());
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->AddListener(GetSelf(), {GESTURE_FIRST_TOUCH});
    m_ShowProgress = 0.0f;
    m_Shown = false;
    m_ShowSpeed = 0.0f;
    if (m_HideOnEnter)
        if (std::shared_ptr<CProgressControler> controller = m_ProgressController.Get())
            controller->SetProgress(0.0f, GetProgressTarget());
    if (std::shared_ptr<IProfileObserverList> observers = ProfileObservers())
        observers->AddObserver(m_ProfileMonitor);
    if (std::shared_ptr<CGameMapLocation> current = m_LastVisited.Get()) {
        current->SetCurrent(true);
        current->RefreshMarkers();
    }
}

void CGameMap::OnHierarchyDeactivated()
{
    CHierarchyObject::OnHierarchyDeactivated();
    if (std::shared_ptr<IWidgetsInputManager> widgets = GetCurrentWidgetsInputManager())
        widgets->RemoveListener(GetSelf());
    if (m_ProfileMonitor) {
        if (std::shared_ptr<IProfileObserverList> observers = ProfileObservers())
            observers->RemoveObserver(m_ProfileMonitor);
        m_ProfileMonitor->SetMap({});
    }
}

void CGameMap::Destroy()
{
    // The locations hold the map weakly; the lists are what keeps them.
    m_Locations.clear();
    m_Connectors.clear();
    CHierarchyObject::Destroy();
}

void CGameMap::OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    CHierarchyObject::OnGesture(target, info);
    // A copy: a location's handler may change what the map holds.
    const std::vector<std::shared_ptr<CGameMapLocation>> locations = m_Locations;
    for (const std::shared_ptr<CGameMapLocation>& location : locations)
        location->OnGesture(target, info);
}

// ---- showing and hiding ----

void CGameMap::Update(float seconds)
{
    CHierarchyObject::Update(seconds);
    if (m_ShowSpeed == 0.0f)
        return;
    m_ShowProgress += seconds * m_ShowSpeed;
    if (m_ShowSpeed < 0.0f && m_ShowProgress <= 0.0f) {
        m_ShowProgress = 0.0f;
        m_ShowSpeed = 0.0f;
        FireActionList(kHideEndAction);
    } else if (m_ShowSpeed > 0.0f && m_ShowProgress >= 1.0f) {
        m_ShowProgress = 1.0f;
        m_ShowSpeed = 0.0f;
        FireActionList(kShowEndAction);
    }
    if (std::shared_ptr<CProgressControler> controller = m_ProgressController.Get())
        controller->SetProgress(m_ShowProgress, GetProgressTarget());
}

void CGameMap::FinishSlide(float progress, const char* endList)
{
    m_ShowProgress = progress;
    m_ShowSpeed = 0.0f;
    FireActionList(endList);
    if (std::shared_ptr<CProgressControler> controller = m_ProgressController.Get())
        controller->SetProgress(progress, GetProgressTarget());
}

void CGameMap::StartSlide(bool show, bool instant)
{
    std::shared_ptr<CProgressControler> controller = m_ProgressController.Get();
    const float duration = controller ? controller->GetDuration() : 0.0f;
    if (!controller || duration <= 0.0f || instant)
        FinishSlide(show ? 1.0f : 0.0f, show ? kShowEndAction : kHideEndAction);
    else
        m_ShowSpeed = (show ? 1.0f : -1.0f) / duration;
    m_Shown = show;
}

void CGameMap::Show(bool instant)
{
    if (m_Shown)
        return;
    StartSlide(true, instant);
    RefreshMap();
}

void CGameMap::Hide(bool instant)
{
    if (m_Shown)
        StartSlide(false, instant);
}

// ---- locations ----

void CGameMap::RefreshMap()
{
    for (const std::shared_ptr<CGameMapLocation>& location : m_Locations)
        if (location->IsVisited())
            location->RevealNeighbours(m_Connectors);
    UpdateReachability();
    UpdateActionMarkers();
}

void CGameMap::SetCurrentLocation(const std::shared_ptr<CGameMapLocation>& location)
{
    if (std::shared_ptr<CGameMapLocation> previous = m_LastVisited.Get()) {
        previous->SetCurrent(false);
        previous->RefreshMarkers();
    }
    if (location) {
        location->SetCurrent(true);
        location->RefreshMarkers();
        location->RevealNeighbours(m_Connectors);
    }
    m_LastVisited = reference_ptr<CGameMapLocation>(location);
    UpdateReachability();
}

void CGameMap::UpdateReachability()
{
    std::shared_ptr<CGameMapLocation> current = m_LastVisited.Get();
    if (!current)
        return;
    if (m_TravelMethod == TRAVEL_WITHOUT_CONNECTORS) {
        for (const std::shared_ptr<CGameMapLocation>& location : m_Locations) {
            location->SetReachable(location->IsReachable() && !location->IsLocked());
            location->UpdateLook();
        }
        return;
    }
    for (const std::shared_ptr<CGameMapLocation>& location : m_Locations) {
        location->SetReachable(false);
        location->ClearNeighbours();
    }
    for (const std::shared_ptr<CGameMapConnector>& connector : m_Connectors) {
        std::shared_ptr<CGameMapLocation> start = connector->GetStartLocation();
        std::shared_ptr<CGameMapLocation> end = connector->GetEndLocation();
        if (connector->CanTravelForward())
            start->AddNeighbour(end);
        if (connector->CanTravelBackward())
            end->AddNeighbour(start);
    }
    // Breadth first from the current location; a location taken twice changes nothing.
    std::deque<std::shared_ptr<CGameMapLocation>> queue{current};
    while (!queue.empty()) {
        std::shared_ptr<CGameMapLocation> location = queue.front();
        queue.pop_front();
        location->SetReachable(true);
        for (const std::shared_ptr<CGameMapLocation>& neighbour : location->GetNeighbours())
            if (!neighbour->IsReachable())
                queue.push_back(neighbour);
    }
    for (const std::shared_ptr<CGameMapLocation>& location : m_Locations) {
        location->UpdateLook();
        location->ClearNeighbours();
    }
}

void CGameMap::UpdateActionMarkers()
{
    for (const std::shared_ptr<CGameMapLocation>& location : m_Locations)
        if (location->IsReachable())
            location->UpdateActionMarker();
}

void CGameMap::RefreshAllActionMarkers()
{
    for (const std::shared_ptr<CGameMapLocation>& location : m_Locations)
        location->UpdateActionMarker();
}

std::shared_ptr<CHierarchySwitcher> CGameMap::LocationSwitcher(const reference_ptr<CHierarchySwitcher>& reference)
{
    std::shared_ptr<CHierarchySwitcher> switcher = reference.Get();
    // The location switcher lives above the maps; it is known here by name.
    if (!switcher || !IsOfClassNamed(*switcher, "CLocationSwitcher"))
        return {};
    return switcher;
}

void CGameMap::TravelTo(const std::shared_ptr<CHierarchySwitcher>& switcher, const CGameMapLocation& location, bool go)
{
    switcher->SetTarget(location.GetLocationReference());
    if (go)
        switcher->SwitchToTarget();
}

void CGameMap::HandleLocationClick(const std::shared_ptr<CGameMapLocation>& location, int32_t kind,
                                   const vec2& position)
{
    (void)kind;
    (void)position;
    if (!location)
        return;
    location->FireActionList("OnLocationClickedEx");
    switch (m_ClickActionType) {
    case CLICK_EVENT_ONLY:
        location->FireActionList("OnLocationClicked");
        return;
    case CLICK_TRAVEL:
        if (m_TravelMethod != TRAVEL_NEVER)
            if (std::shared_ptr<CHierarchySwitcher> switcher = LocationSwitcher(m_MainSwitcher))
                TravelTo(switcher, *location, true);
        return;
    case CLICK_CHOOSE_TARGET:
        if (m_TravelMethod == TRAVEL_NEVER)
            return;
        if (std::shared_ptr<CHierarchySwitcher> switcher = LocationSwitcher(m_TravelSwitcher)) {
            TravelTo(switcher, *location, false);
            if (std::shared_ptr<CWidget> button = m_TravelButton.Get())
                button->ShowDirect();
        }
        return;
    default:
        return;
    }
}

void CGameMap::SetElementEnabled(bool enable, const std::shared_ptr<IHierarchyObject>& element, bool markVisited)
{
    auto object = std::dynamic_pointer_cast<CHierarchyObject>(element);
    if (!object)
        return;
    if (auto connector = std::dynamic_pointer_cast<CGameMapConnector>(object)) {
        connector->SetVisible(enable && m_AutoShowConnections);
        return;
    }
    if (auto location = std::dynamic_pointer_cast<CGameMapLocation>(object)) {
        if (enable)
            location->Reveal();
        else
            location->Conceal();
        if (markVisited)
            location->MarkVisited();
        return;
    }
    std::vector<std::shared_ptr<CGameMapLocation>> below;
    CollectLocations(object, below);
    for (const std::shared_ptr<CGameMapLocation>& location : below) {
        if (enable)
            location->Reveal();
        else
            location->Conceal();
        if (markVisited)
            location->MarkVisited();
    }
}

void CGameMap::SetElementsEnabled(bool enable, const std::shared_ptr<CHierarchyObject>& object, bool markVisited)
{
    SetElementEnabled(enable, object, markVisited);
}

// ---- hints ----

bool CGameMap::OffersHint(const CGameMapLocation& location) const
{
    if (!location.IsVisited() || !location.HasActionsFound())
        return false;
    std::shared_ptr<IHierarchy> own = GetHierarchy();
    std::shared_ptr<CHierarchyObject> entry = location.GetLocationReference();
    std::shared_ptr<IHierarchy> named = entry ? GetNodeHierarchyInstance(entry) : nullptr;
    return !(named && own && named->GetGUID() == own->GetGUID());
}

bool CGameMap::HasMapHint()
{
    std::shared_ptr<IMapHintSource> hints = GetMapHintSource();
    if ((hints && !hints->IsActionTestIdle()) || !m_UseHints)
        return false;
    if (!m_Shown)
        return true;
    for (const std::shared_ptr<CGameMapLocation>& location : m_Locations)
        if (OffersHint(*location))
            return true;
    return false;
}

void CGameMap::ShowMapHint(IMapHintContext* context)
{
    if (!m_UseHints)
        return;
    if (!m_Shown) {
        if (std::shared_ptr<CWidget> button = m_ShowMapButton.Get(); button && context)
            context->SetHintTarget(button);
        return;
    }
    for (const std::shared_ptr<CGameMapLocation>& location : m_Locations) {
        if (OffersHint(*location)) {
            FireActionList(kMapHintAction);
            return;
        }
    }
}

void CGameMap::RunMapHint()
{
    if (!m_UseHints)
        return;
    if (!m_Shown) {
        Show(false);
        return;
    }
    if (m_TravelMethod != TRAVEL_WITHOUT_CONNECTORS ||
        (m_ClickActionType != CLICK_TRAVEL && m_ClickActionType != CLICK_CHOOSE_TARGET))
        return;
    std::shared_ptr<CHierarchySwitcher> switcher = LocationSwitcher(m_MainSwitcher);
    if (!switcher)
        return;
    for (const std::shared_ptr<CGameMapLocation>& location : m_Locations) {
        if (OffersHint(*location)) {
            TravelTo(switcher, *location, true);
            return;
        }
    }
}

// ---- pointer, profile monitor, lookup ----

bool CGameMapPointer::DeclareClass(CClassDeclaration<CGameMapPointer>& c)
{
    c.Field<&CGameMapPointer::m_GameMap>("Game Map");
    return true;
}

CGameMapPointer::CGameMapPointer() = default;
CGameMapPointer::~CGameMapPointer() = default;

std::shared_ptr<CGameMap> CGameMapPointer::GetGameMap() const
{
    return m_GameMap.Get();
}

void CGameMapPMWraper::OnDifficultyChanged(const std::shared_ptr<IProfile>&, int32_t)
{
    if (std::shared_ptr<CGameMap> map = m_Map.lock())
        map->RefreshAllActionMarkers();
}

std::shared_ptr<CGameMap> FindGameMap(const std::shared_ptr<IHierarchy>& hierarchy)
{
    if (!hierarchy)
        return {};
    std::shared_ptr<IHierarchyObjectCollection> pointers =
        hierarchy->FindObjectsByType(CGameMapPointer::GetStaticTypeInfo());
    if (pointers && pointers->GetCount() > 0) {
        auto pointer = std::dynamic_pointer_cast<CGameMapPointer>(pointers->GetAt(0));
        return pointer ? pointer->GetGameMap() : nullptr;
    }
    std::shared_ptr<IHierarchyObjectCollection> maps = hierarchy->FindObjectsByType(CGameMap::GetStaticTypeInfo());
    if (maps && maps->GetCount() > 0)
        return std::dynamic_pointer_cast<CGameMap>(maps->GetAt(0));
    return {};
}

} // namespace Kelvo
