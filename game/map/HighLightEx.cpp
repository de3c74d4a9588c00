#include "game/map/HighLightEx.h"

#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "game/map/HighLight.h"
#include "game/objects/HUD.h"
#include "graphics/interface/IGfxObject.h"
#include "logic/actions/ItemTargets.h"
#include "scenario/ICutsceneProject.h"
#include "scenario/IScene2DProject.h"
#include "widgets/Widget.h"

namespace Kelvo {

KELVO_REGISTER_CLASS(CHighLightSpot, 0)
KELVO_REGISTER_CLASS(CHighLightEx, 0)

namespace {

constexpr float kSpotsRunOutStep = 1000.0f;
constexpr int kSpotsRunOutSteps = 100;
constexpr int32_t kSpotsBlendMode = 1;
constexpr float kScreenHeight = 768.0f;

} // namespace

bool CHighLightSpot::DeclareClass(CClassDeclaration<CHighLightSpot>& c)
{
    using C = CHighLightSpot;
    c.Field<&C::m_Target>("Target");
    c.Field<&C::m_Offset>("Offset");
    c.Field<&C::m_Radius>("Radius");
    return true;
}

CHighLightSpot::CHighLightSpot() = default;
CHighLightSpot::~CHighLightSpot() = default;

vec2 CHighLightSpot::GetCentre() const
{
    if (std::shared_ptr<CWidget> target = m_Target.Get())
        return target->GetGlobalPosition() + m_Offset;
    return {CHighLight::kReferenceCentreX, CHighLight::kReferenceCentreY};
}

bool CHighLightEx::DeclareClass(CClassDeclaration<CHighLightEx>& c)
{
    using C = CHighLightEx;
    c.Field<&C::m_SpotTexture>("Spot texture");
    c.Field<&C::m_ShowTime>("Show time");
    c.Field<&C::m_MaxAlpha>("Max alpha");
    c.Field<&C::m_HideOnClick>("Hide on click");
    c.Field<&C::m_FadeTime>("Fade time");
    c.Field<&C::m_ParentObject>("ParentObject").Flags(FIELD_FLAG_MARKED);
    c.EventField("OnShow");
    c.EventField("OnStepForward");
    c.EventField("OnHLFinished");
    return true;
}

CHighLightEx::CHighLightEx() = default;
CHighLightEx::~CHighLightEx() = default;

bool CHighLightEx::IsMapPaused() const
{
    std::shared_ptr<IHierarchy> map = GetHierarchy();
    return map && map->IsEditorHierarchy();
}

vec2 CHighLightEx::ScreenSize() const
{
    std::shared_ptr<CHierarchyObject> project = GetOwnerProject();
    if (const auto* cutscenes = dynamic_cast<const ICutsceneProject*>(project.get()))
        return {cutscenes->GetNativeWidth(), kScreenHeight};
    return HighlightDesignSize();
}

void CHighLightEx::CollectSpots()
{
    m_Spots.clear();
    std::shared_ptr<CHierarchyObject> holder = FindChild("Spots");
    if (!holder)
        return;
    for (int i = 0; i < holder->GetChildCount(); ++i)
        if (auto spot = std::dynamic_pointer_cast<CHighLightSpot>(holder->GetChild(i)))
            m_Spots.push_back(spot);
}

std::vector<SSpotSquare> CHighLightEx::SpotSquares() const
{
    std::vector<SSpotSquare> squares;
    for (const std::weak_ptr<CHighLightSpot>& weak : m_Spots)
        if (std::shared_ptr<CHighLightSpot> spot = weak.lock())
            squares.push_back({spot->GetCentre(), spot->GetRadius()});
    return squares;
}

std::vector<OverlayRect> CHighLightEx::DarkRects() const
{
    const vec2 screen = ScreenSize();
    return ComputeDarkRects(SpotSquares(), screen.x, screen.y);
}

// ---- the overlay ----

void CHighLightEx::CreateOverlay()
{
    m_ObjectFlags |= OBJECT_FLAG_FORCE_COLOR;
    if (m_Overlay)
        RemoveGfxObject(m_Overlay);
    m_Overlay = CreateCustom2D();
    const vec2 size = HighlightNativeResolution(*this);
    SetWidth(size.x);
    SetHeight(size.y);
    SetPosition({0.0f, 0.0f});
    SetGlobalPosition({0.0f, 0.0f});
    if (m_Overlay) {
        m_Overlay->SetTexture(m_SpotTexture);
        m_Overlay->SetBlendMode(kSpotsBlendMode);
        m_Overlay->SetVisible(IsVisibleInTree());
        // The mesh is given in global coordinates.
        m_Overlay->SetAbsoluteTransform(matrix4());
    }
    CollectSpots();
    RebuildOverlay();
}

void CHighLightEx::RebuildOverlay()
{
    if (!m_Overlay)
        return;
    const std::vector<SSpotSquare> spots = SpotSquares();
    const vec2 screen = ScreenSize();
    const SOverlayMesh mesh = BuildMultiSpotOverlay(spots, ComputeDarkRects(spots, screen.x, screen.y));
    // The quad count follows the spots and the bands, so the mesh is built anew.
    WriteOverlayMesh(*m_Overlay, mesh, true);
}

void CHighLightEx::RefreshOverlayColor()
{
    if (m_Overlay)
        m_Overlay->SetColor({1.0f, 1.0f, 1.0f, IsMapPaused() ? FullAlpha() : m_Alpha});
}

void CHighLightEx::ApplyAlpha()
{
    color tint = GetColor();
    const float full = FullAlpha();
    tint.a = full > 0.0f ? m_Alpha / full : 0.0f;
    SetColor(tint);
    RefreshOverlayColor();
}

void CHighLightEx::PrepareRender()
{
    CLogicObject::PrepareRender();
    if (!m_Active && !IsMapPaused())
        return;
    RebuildOverlay();
    RefreshOverlayColor();
}

void CHighLightEx::ApplyColorToGfxObjects()
{
    CLogicObject::ApplyColorToGfxObjects();
    RefreshOverlayColor();
}

void CHighLightEx::OnVisibilityChanged()
{
    CLogicObject::OnVisibilityChanged();
    if (m_Overlay)
        m_Overlay->SetVisible(IsVisibleInTree());
}

// ---- running ----

void CHighLightEx::Start()
{
    if (m_FadingIn || m_Active)
        return;
    if (std::shared_ptr<CHUD> hud = CHUD::GetInstance())
        if (std::shared_ptr<CHierarchyObject> parent = hud->GetHighlightParent(); parent && parent != GetParent())
            MoveUnderFreeName(GetSelf(), parent, true);
    SetGlobalPosition({0.0f, 0.0f});
    std::shared_ptr<CHierarchyObject> project = GetOwnerProject();
    if (const auto* scenes = dynamic_cast<const IScene2DProject*>(project.get())) {
        const vec2 size = GlobalToLocalVector(scenes->GetSceneSize());
        SetWidth(size.x);
        SetHeight(size.y);
    }
    CollectSpots();
    ShowDirect();
    m_Active = true;
    m_FadingIn = true;
    m_FadingOut = false;
    if (std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory())
        inventory->Block(GetSelf());
}

void CHighLightEx::BeginFadeOut()
{
    if (!m_Active || m_FadingOut)
        return;
    m_FadingIn = false;
    m_FadingOut = true;
}

void CHighLightEx::Update(float seconds)
{
    CLogicObject::Update(seconds);
    if (!m_Active)
        return;
    const float full = FullAlpha();
    const float change = m_FadeTime > 0.0f ? seconds * full / m_FadeTime : full;
    if (m_FadingIn) {
        m_Alpha += change;
        if (m_Alpha >= full) {
            m_Alpha = full;
            m_FadingIn = false;
            m_ShowLeft = m_ShowTime;
            FireActionList("OnShow");
        }
        ApplyAlpha();
    } else if (m_FadingOut) {
        m_Alpha -= change;
        if (m_Alpha <= 0.0f) {
            m_FadingOut = false;
            m_Alpha = 0.0f;
            m_Active = false;
            Finish();
            FireActionList("OnHLFinished");
        }
        ApplyAlpha();
    } else if (m_ShowLeft > 0.0f) {
        m_ShowLeft -= seconds;
        if (m_ShowLeft <= 0.0f) {
            BeginFadeOut();
            m_ShowLeft = 0.0f;
        }
    }
}

void CHighLightEx::Finish()
{
    if (auto parent = std::dynamic_pointer_cast<CHierarchyObject>(m_ParentObject.Get()); parent && parent != GetParent())
        MoveHomeUnderOldName(GetSelf(), parent, m_HomeName, true);
    const vec2 size = HighlightNativeResolution(*this);
    SetWidth(size.x);
    SetHeight(size.y);
    SetPosition({0.0f, 0.0f});
    Hide();
    if (std::shared_ptr<IPlayerInventory> inventory = GetPlayerInventory())
        inventory->Unblock(GetSelf());
}

void CHighLightEx::OnClick(int32_t kind, const vec2& position)
{
    CLogicObject::OnClick(kind, position);
    if (kind != CLICK_LEFT && kind != CLICK_TOUCH)
        return;
    if (m_HideOnClick)
        BeginFadeOut();
    FireActionList("OnStepForward");
}

bool CHighLightEx::IsBusy(float& key)
{
    if (!m_Active)
        return CLogicObject::IsBusy(key);
    key = kSpotsRunOutStep;
    return true;
}

void CHighLightEx::FinishAnimations()
{
    CLogicObject::FinishAnimations();
    for (int i = 0; i < kSpotsRunOutSteps && m_Active; ++i) {
        Update(kSpotsRunOutStep);
        if (m_HideOnClick)
            BeginFadeOut();
        FireActionList("OnStepForward");
    }
}

// ---- life cycle ----

void CHighLightEx::AppendChild(const std::shared_ptr<CHierarchyObject>& child)
{
    CLogicObject::AppendChild(child);
    CollectSpots();
}

void CHighLightEx::RemoveChild(const std::shared_ptr<CHierarchyObject>& child)
{
    CLogicObject::RemoveChild(child);
    CollectSpots();
}

void CHighLightEx::Destroy()
{
    m_Spots.clear();
    if (m_Overlay) {
        RemoveGfxObject(m_Overlay);
        m_Overlay.reset();
    }
    CLogicObject::Destroy();
}

void CHighLightEx::PreloadResources(bool fromFile)
{
    CLogicObject::PreloadResources(fromFile);
    if (!fromFile)
        CreateOverlay();
}

void CHighLightEx::OnLoad()
{
    CLogicObject::OnLoad();
    CreateOverlay();
    if (IsMapPaused())
        return;
    if (!m_Active)
        Hide();
    m_ParentObject = reference_ptr<IHierarchyObject>(std::static_pointer_cast<IHierarchyObject>(GetParent()));
    m_HomeName = GetName();
}

void CHighLightEx::OnPropertyChanged(const std::shared_ptr<CClassField>& field)
{
    CLogicObject::OnPropertyChanged(field);
    if (IsMapPaused() && IsField<&CHighLightEx::m_MaxAlpha>(field))
        RefreshOverlayColor();
}

} // namespace Kelvo
