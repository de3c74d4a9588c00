#include "game/map/GameMapLocation.h"

#include "core/base/MatrixMath.h"
#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/HierarchyRoot.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/map/GameMap.h"
#include "game/map/MapHintSource.h"
#include "game/objects/ExpertProfile.h"
#include "game/objects/HUD.h"
#include "game/objects/HierarchySwitcher.h"
#include "game/objects/SwitcherProject.h"
#include "graphics/interface/IGfxObject.h"
#include "graphics/interface/IGfxRenderer.h"
#include "logic/actions/ActionLogic.h"
#include "platform/input/GestureEventInfo.h"
#include "platform/input/ICursor.h"
#include "platform/input/InputServiceAccess.h"
#include "widgets/CursorContextDisplay.h"
#include "widgets/WidgetImage.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CGameMapLocation, 0)
KELVO_REGISTER_CLASS(CGameMapConnector, 0)

namespace {

constexpr const char* kEnterLocation = "OnEnterLocation";
constexpr const char* kLeaveLocation = "OnLeaveLocation";
constexpr int32_t kNormalBlend = 1;
constexpr int32_t kAdditiveBlend = 2;
const color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

std::shared_ptr<IGfxRenderer> CurrentRenderer()
{
    IMesk* core = GetMeskInstance();
    return core ? core->GetRenderer() : nullptr;
}

void SetImageVisible(const std::shared_ptr<IGfxImage2D>& image, bool visible)
{
    if (image)
        image->SetVisible(visible);
}

} // namespace

bool CGameMapLocation::DeclareClass(CClassDeclaration<CGameMapLocation>& c)
{
    using C = CGameMapLocation;
    c.Field<&C::m_NormalTexture>("Normal Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_OverTexture>("Over Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_GreyTexture>("Grey Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_LockedTexture>("Locked Texture").EditAs(FIELD_FLAG_FILE_NAME).FileFilter(kWidgetImageFilter);
    c.Field<&C::m_ContextString>("Context String").EditAs(FIELD_FLAG_STRING_14);
    c.Field<&C::m_ActionAvailableOffset>("Action Available Offset");
    c.Field<&C::m_YouAreHereOffset>("You Are Here Offset");
    c.Field<&C::m_LocationReference>("Location Reference");
    c.Field<&C::m_AdditiveOver>("Additive Over");
    c.Field<&C::m_HasBackground>("Has Background");
    c.Field<&C::m_LinkedWidgets>("Linked Widgets");
    c.Field<&C::m_SavedScale>("Saved Scale").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_LocationRoot>("Location Root").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Reachable>("Reachable").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Visited>("Visited").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_Revealed>("Revealed").Flags(FIELD_FLAG_MARKED);
    c.Field<&C::m_FirstLoad>("First Load").Flags(FIELD_FLAG_MARKED);
    // A lock is the player's progress: stored (only when set) so a save keeps it.
    c.Field<&C::m_Locked>("Locked").Flags(FIELD_FLAG_MARKED);
    c.Function(kEnterLocation, &C::OnEnterLocation);
    c.Function(kLeaveLocation, &C::OnLeaveLocation);
    c.EventField("OnLocationClicked");
    c.EventField("OnLocationClickedEx");
    c.EventField("OnLocationZoomed");
    c.EventField("OnLocationUnzoomed");
    return true;
}

CGameMapLocation::CGameMapLocation() = default;
CGameMapLocation::~CGameMapLocation() = default;

bool CGameMapLocation::IsEditing() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsEditorHierarchy();
}

bool CGameMapLocation::IsHierarchyActive() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsActive();
}

std::shared_ptr<CHierarchyRoot> CGameMapLocation::GetLocationRoot() const
{
    return m_LocationRoot.Get();
}

std::shared_ptr<CHierarchyObject> CGameMapLocation::GetLocationReference() const
{
    std::shared_ptr<CHierarchyObject> entry = m_LocationReference.Get();
    // The project's entries live above the maps; they are known here by name.
    if (!entry || !IsOfClassNamed(*entry, "CProject_Location"))
        return {};
    return entry;
}

// ---- looks ----

void CGameMapLocation::UpdateLook()
{
    SetVisible(m_Revealed);
    if (!m_Reachable || m_Locked)
        SetTextureName(m_LockedTexture);
    else if (m_Visited)
        SetTextureName(m_NormalTexture);
    else
        SetTextureName(m_GreyTexture);
}

void CGameMapLocation::Reveal()
{
    m_Revealed = true;
    UpdateLook();
}

void CGameMapLocation::Conceal()
{
    m_Reachable = false;
    m_Revealed = false;
    UpdateLook();
}

void CGameMapLocation::MarkVisited()
{
    m_Revealed = true;
    m_Visited = true;
    m_Reachable = true;
    UpdateLook();
}

void CGameMapLocation::RefreshMarkers()
{
    const bool visible = IsVisibleInTree();
    SetImageVisible(m_CurrentMarker, m_IsCurrent && visible);
    SetImageVisible(m_ActionMarker, m_ShowActionMarker && visible && m_Visited);
    SetImageVisible(m_OverImage, visible);
}

void CGameMapLocation::OnVisibilityChanged()
{
    CPanel::OnVisibilityChanged();
    RefreshMarkers();
}

void CGameMapLocation::PlaceMarkers()
{
    const vec2 scale = GetScale();
    const float invX = scale.x != 0.0f ? 1.0f / scale.x : 1.0f;
    const float invY = scale.y != 0.0f ? 1.0f / scale.y : 1.0f;
    auto place = [invX, invY](const std::shared_ptr<IGfxImage2D>& marker, const vec2& position, const vec2& size) {
        if (marker)
            marker->SetTransform(MatrixTranslation({-size.x / 2.0f, -size.y / 2.0f, 0.0f}) *
                                 MatrixScaling({invX, invY, 1.0f}) *
                                 MatrixTranslation({position.x, position.y, 0.0f}));
    };
    std::shared_ptr<CGameMap> map = m_Map.lock();
    if (!map)
        return;
    place(m_CurrentMarker, m_CurrentMarkerPosition, map->GetYouAreHereSize());
    place(m_ActionMarker, m_ActionMarkerPosition, map->GetActionAvailableSize());
}

void CGameMapLocation::OnTransformChanged()
{
    CPanel::OnTransformChanged();
    PlaceMarkers();
}

void CGameMapLocation::ApplyColorToGfxObjects()
{
    CPanel::ApplyColorToGfxObjects();
    if (m_OverImage) {
        color tint = GetGlobalColor();
        tint.a *= m_ZoomProgress;
        m_OverImage->SetColor(tint);
    }
}

void CGameMapLocation::PrepareRender()
{
    CPanel::PrepareRender();
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    if (!renderer)
        return;
    // The spot, its over picture and then the markers, in this order on top.
    if (m_HasBackground && GetImage())
        GetImage()->SetRenderOrder(renderer->NextObjectId());
    for (const std::shared_ptr<IGfxImage2D>& image : {m_OverImage, m_CurrentMarker, m_ActionMarker})
        if (image)
            image->SetRenderOrder(renderer->NextObjectId());
}

// ---- life cycle ----

void CGameMapLocation::PreloadResources(bool fromFile)
{
    CPanel::PreloadResources(fromFile);
    if (!fromFile)
        SetPivotInCenter(true);
    for (std::shared_ptr<IGfxImage2D>* image : {&m_CurrentMarker, &m_ActionMarker, &m_OverImage}) {
        if (*image)
            continue;
        *image = CreateImage2D();
        if (!*image)
            continue;
        (*image)->SetBlendMode(kNormalBlend);
        (*image)->SetColor(kWhite);
        (*image)->SetScale(kInitialImageSize, kInitialImageSize);
    }
}

void CGameMapLocation::OnLoad()
{
    CPanel::OnLoad();
    std::shared_ptr<CGameMap> map;
    for (std::shared_ptr<CHierarchyObject> parent = GetParent(); parent && !map; parent = parent->GetParent())
        map = std::dynamic_pointer_cast<CGameMap>(parent);
    m_Map = map;
    if (!map)
        return;
    if (m_FirstLoad && !IsEditing()) {
        m_SavedScale = GetScale();
        for (std::string* texture : {&m_NormalTexture, &m_GreyTexture, &m_OverTexture, &m_LockedTexture})
            if (texture->empty())
                *texture = GetTextureName();
        m_FirstLoad = false;
        SetVisible(false);
        UpdateLook();
    }
    m_CurrentMarkerPosition = map->GetYouAreHereOffset() + m_YouAreHereOffset;
    m_ActionMarkerPosition = map->GetActionAvailableOffset() + m_ActionAvailableOffset;
    if (m_CurrentMarker) {
        m_CurrentMarker->SetImage(map->GetYouAreHereTexture());
        m_CurrentMarker->SetScale(map->GetYouAreHereSize().x, map->GetYouAreHereSize().y);
        m_CurrentMarker->SetTransform(MatrixTranslation({m_CurrentMarkerPosition.x, m_CurrentMarkerPosition.y, 0.0f}));
    }
    if (m_ActionMarker) {
        m_ActionMarker->SetImage(map->GetActionAvailableTexture());
        m_ActionMarker->SetScale(map->GetActionAvailableSize().x, map->GetActionAvailableSize().y);
        m_ActionMarker->SetTransform(MatrixTranslation({m_ActionMarkerPosition.x, m_ActionMarkerPosition.y, 0.0f}));
    }
    if (m_OverImage) {
        m_OverImage->SetImage(m_OverTexture);
        m_OverImage->SetScale(GetWidth(), GetHeight());
        m_OverImage->SetColor(color{1.0f, 1.0f, 1.0f, 0.0f});
        m_OverImage->SetBlendMode(m_AdditiveOver ? kAdditiveBlend : kNormalBlend);
    }
    RefreshMarkers();
    CollectSwitchers();
}

void CGameMapLocation::OnHierarchyActivated()
{
    CPanel::OnHierarchyActivated();
    if (IsHierarchyActive()) {
        std::shared_ptr<CHierarchyObject> entry = GetLocationReference();
        std::shared_ptr<IHierarchy> instance = entry ? GetNodeHierarchyInstance(entry) : nullptr;
        auto root = instance ? std::dynamic_pointer_cast<CHierarchyRoot>(instance->GetRoot()) : nullptr;
        m_LocationRoot = reference_ptr<CHierarchyRoot>(root);
        if (!root)
            return;
        std::shared_ptr<CHierarchyObject> self = GetSelf();
        // A map entered again must not call the location twice.
        root->ConnectTriggerOnce(kEnterLocation, self, kEnterLocation);
        root->ConnectTriggerOnce(kLeaveLocation, self, kLeaveLocation);
        CollectSwitchers();
        std::shared_ptr<IHierarchy> own = GetHierarchy();
        if (own && own->GetRoot() == root)
            OnEnterLocation();
    }
    UpdateActionMarker();
}

void CGameMapLocation::Destroy()
{
    CPanel::Destroy();
    m_Switchers.clear();
    m_Neighbours.clear();
}

// ---- entering and leaving ----

void CGameMapLocation::OnEnterLocation()
{
    m_Visited = true;
    m_Reachable = true;
    m_Revealed = true;
    SetVisible(true);
    UpdateLook();
    for (const reference_ptr<CWidget>& reference : m_LinkedWidgets)
        if (std::shared_ptr<CWidget> widget = reference.Get())
            widget->SetVisible(true);
    if (std::shared_ptr<CGameMap> map = m_Map.lock())
        map->SetCurrentLocation(SelfAs<CGameMapLocation>());
    RefreshMarkers();
}

void CGameMapLocation::OnLeaveLocation()
{
    RefreshMarkers();
}

// ---- paths ----

void CGameMapLocation::CollectSwitchers()
{
    m_Switchers.clear();
    if (std::shared_ptr<CHierarchyRoot> root = m_LocationRoot.Get())
        root->CollectDescendants(m_Switchers);
}

std::shared_ptr<CHierarchySwitcher> CGameMapLocation::FindSwitcherTo(const CGameMapLocation& other) const
{
    std::shared_ptr<CHierarchyObject> entry = other.GetLocationReference();
    if (!entry)
        return {};
    for (const std::shared_ptr<CHierarchySwitcher>& switcher : m_Switchers)
        if (switcher->IsActive() && switcher->GetTargetReference() == entry)
            return switcher;
    return {};
}

void CGameMapLocation::AddNeighbour(const std::shared_ptr<CGameMapLocation>& other)
{
    if (other && FindSwitcherTo(*other))
        m_Neighbours.push_back(other);
}

void CGameMapLocation::RevealNeighbours(const std::vector<std::shared_ptr<CGameMapConnector>>& connectors)
{
    m_Neighbours.clear();
    auto open = [this](const std::shared_ptr<CGameMapLocation>& other) {
        if (!other || other->IsLocked() || !FindSwitcherTo(*other))
            return;
        other->Reveal();
        other->SetReachable(true);
    };
    for (const std::shared_ptr<CGameMapConnector>& connector : connectors) {
        if (connector->IsLocked())
            continue;
        if (connector->GetStartLocation().get() == this)
            open(connector->GetEndLocation());
        if (!connector->IsOneWay() && connector->GetEndLocation().get() == this)
            open(connector->GetStartLocation());
    }
}

// ---- action marker ----

void CGameMapLocation::UpdateActionMarker()
{
    std::shared_ptr<IMapHintSource> hints = GetMapHintSource();
    std::shared_ptr<CHierarchyRoot> root = m_LocationRoot.Get();
    if (!hints || !root)
        return;
    const bool idle = hints->IsActionTestIdle();
    hints->SetActionTestIdle(false);
    m_ActionsFound = hints->MapHoldsHint(root->GetHierarchy());
    m_ShowActionMarker = m_ActionsFound && !IsExpertProfileActive();
    SetImageVisible(m_ActionMarker, m_ShowActionMarker && IsVisibleInTree() && m_Visited);
    hints->SetActionTestIdle(idle);
}

// ---- hover and touch preview ----

float CGameMapLocation::ZoomRate(const CGameMap& map) const
{
    const float time = map.GetMouseOverFadeTime();
    return time == 0.0f ? kInstantZoomRate : 1.0f / time;
}

void CGameMapLocation::ZoomIn()
{
    std::shared_ptr<CGameMap> map = m_Map.lock();
    if (map && m_Reachable) {
        m_ZoomSpeed = ZoomRate(*map);
        if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
            cursor->SetCursorById(kCursorPriority, map->GetMapCursorType());
    }
    if (map) {
        // The text stands beside the location, not at the pointer.
        if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
            hud->SetCursorContextOwner(SelfAs<CHierarchyObject2D>());
        if (std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay())
            display->ShowCursorContext(m_ContextString, kWhite, "");
    }
    FireActionList("OnLocationZoomed");
}

void CGameMapLocation::ZoomOut()
{
    std::shared_ptr<CGameMap> map = m_Map.lock();
    if (map && m_Reachable) {
        m_ZoomSpeed = -ZoomRate(*map);
        if (std::shared_ptr<ICursor> cursor = GetCurrentCursor())
            cursor->SetCursor(kCursorPriority, "");
    }
    if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
        hud->SetCursorContextOwner(nullptr);
    if (std::shared_ptr<ICursorContextDisplay> display = GetCursorContextDisplay())
        display->HideCursorContext();
    FireActionList("OnLocationUnzoomed");
}

void CGameMapLocation::Update(float seconds)
{
    CPanel::Update(seconds);
    std::shared_ptr<CGameMap> map = m_Map.lock();
    if (!map || m_ZoomSpeed == 0.0f)
        return;
    m_ZoomProgress += seconds * m_ZoomSpeed;
    if (m_ZoomProgress >= 1.0f) {
        m_ZoomProgress = 1.0f;
        m_ZoomSpeed = 0.0f;
    } else if (m_ZoomProgress <= 0.0f) {
        m_ZoomProgress = 0.0f;
        m_ZoomSpeed = 0.0f;
    }
    ApplyZoom();
}

void CGameMapLocation::ApplyZoom()
{
    std::shared_ptr<CGameMap> map = m_Map.lock();
    if (!map)
        return;
    const vec2 grow = map->GetMouseOverEndScale() - vec2{1.0f, 1.0f};
    const vec2 scale = vec2{1.0f, 1.0f} + grow * m_ZoomProgress;
    const float halfWidth = GetWidth() / 2.0f;
    const float halfHeight = GetHeight() / 2.0f;
    const matrix4 zoom = MatrixTranslation({-halfWidth, -halfHeight, 0.0f}) * MatrixScaling({scale.x, scale.y, 1.0f}) *
                         MatrixTranslation({halfWidth, halfHeight, 0.0f});
    if (m_OverImage)
        m_OverImage->SetTransform(zoom);
    if (GetImage())
        GetImage()->SetTransform(zoom);
    ApplyColorToGfxObjects();
}

void CGameMapLocation::OnMouseEnter(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseEnter(sender, position);
    if (m_Visited && m_Revealed)
        ZoomIn();
}

void CGameMapLocation::OnMouseLeave(const std::shared_ptr<CHierarchyObject>& sender, const vec2& position)
{
    CPanel::OnMouseLeave(sender, position);
    if (m_Visited && m_Revealed)
        ZoomOut();
}

void CGameMapLocation::OnClick(int32_t kind, const vec2& position)
{
    // The click's lists may remove the location.
    std::shared_ptr<CRttiClass> keep = shared_from_this();
    CPanel::OnClick(kind, position);
    std::shared_ptr<CGameMap> map = m_Map.lock();
    if (!map)
        return;
    if (kind == CLICK_TOUCH && map->GetClickActionType() != CGameMap::CLICK_CHOOSE_TARGET) {
        if (m_AwaitingFirstTap) {
            ZoomIn();
            m_AwaitingFirstTap = false;
            return;
        }
        ZoomOut();
        m_AwaitingFirstTap = true;
    }
    if (m_Reachable && m_Visited) {
        map->HandleLocationClick(SelfAs<CGameMapLocation>(), kind, position);
        m_AwaitingFirstTap = true;
    }
}

void CGameMapLocation::OnGesture(const std::shared_ptr<CHierarchyObject>& target, SGestureEventInfo* info)
{
    CPanel::OnGesture(target, info);
    if (!info || info->kind != GESTURE_FIRST_TOUCH || target.get() == this || m_AwaitingFirstTap)
        return;
    ZoomOut();
    m_AwaitingFirstTap = true;
}

void CGameMapLocation::GetExpectedGestures(GestureKindSet& kinds)
{
    CPanel::GetExpectedGestures(kinds);
    kinds.insert(GESTURE_FIRST_TOUCH);
}

// ---- connector ----

bool CGameMapConnector::DeclareClass(CClassDeclaration<CGameMapConnector>& c)
{
    using C = CGameMapConnector;
    c.Field<&C::m_StartLocation>("Start Location");
    c.Field<&C::m_EndLocation>("End Location");
    c.Field<&C::m_OneWay>("One Way Connection");
    c.Field<&C::m_FirstLoad>("First Load").Flags(FIELD_FLAG_MARKED);
    // A lock is the player's progress: stored (only when set) so a save keeps it.
    c.Field<&C::m_Locked>("Locked").Flags(FIELD_FLAG_MARKED);
    return true;
}

CGameMapConnector::CGameMapConnector() = default;
CGameMapConnector::~CGameMapConnector() = default;

bool CGameMapConnector::CanTravelForward() const
{
    if (m_Locked)
        return false;
    std::shared_ptr<CGameMapLocation> start = GetStartLocation();
    std::shared_ptr<CGameMapLocation> end = GetEndLocation();
    return start && end && start->IsAvailable() && end->IsAvailable();
}

bool CGameMapConnector::CanTravelBackward() const
{
    return !m_OneWay && CanTravelForward();
}

void CGameMapConnector::OnLoad()
{
    CPanel::OnLoad();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (map && !map->IsEditorHierarchy() && m_FirstLoad) {
        SetVisible(false);
        m_FirstLoad = false;
    }
}

void CGameMapConnector::PrepareRender()
{
    CPanel::PrepareRender();
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    if (!map || !map->IsEditorHierarchy())
        return;
    std::shared_ptr<IGfxRenderer> renderer = CurrentRenderer();
    std::shared_ptr<CGameMapLocation> start = GetStartLocation();
    std::shared_ptr<CGameMapLocation> end = GetEndLocation();
    if (renderer && start && end)
        renderer->DrawDebugLine(end->GetGlobalPosition(), start->GetGlobalPosition(), kWhite);
}

} // namespace Kelvo
