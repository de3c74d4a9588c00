#include "game/items/ItemFlight.h"

#include "core/engine/interface/IMesk.h"
#include "core/hierarchy/FreeNameMove.h"
#include "core/hierarchy/IHierarchy.h"
#include "core/reflection/ClassDeclaration.h"
#include "core/reflection/Property.h"
#include "core/reflection/ReflectedCall.h"
#include "effects/particles/ParticleEffect2D.h"
#include "game/items/Item.h"
#include "graphics/interface/IGfxRenderer.h"
#include "scenario/IScene2DProject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Kelvo {

KELVO_REGISTER_CLASS(CItemFlight, 0)

namespace {

constexpr float kDefaultScreenWidth = 1024.0f;
// Sampling of a leg while its bend is sought.
constexpr int kBendTries = 10;
constexpr int kLegSamples = 9;
constexpr float kBendShrink = 0.75f;

void SetAlphaBlendProperty(CRttiClass& object)
{
    if (std::shared_ptr<IProperty> blend = object.FindProperty("Alpha Blend Mode", "Graphics"))
        blend->SetInt(1);
}

} // namespace

bool CItemFlight::DeclareClass(CClassDeclaration<CItemFlight>& c)
{
    using C = CItemFlight;
    c.Trigger("OnFinished");
    c.Function("OnZoomClosed", &C::OnZoomClosed);
    return true;
}

CItemFlight::CItemFlight() = default;

CItemFlight::~CItemFlight() = default;

void CItemFlight::SetItem(const std::shared_ptr<CItem>& item, bool useCurrentIcon)
{
    if (!item)
        return;
    m_Carried = item;
    SetPivot({0.0f, 0.0f});
    if (useCurrentIcon) {
        SetTextureName(item->GetCurrentIconImage());
        ResizeToTexture();
        SetPivot({GetWidth() * 0.5f, GetHeight() * 0.5f});
    } else {
        SetTextureName(item->GetTextureName());
        SetWidth(item->GetWidth());
        SetHeight(item->GetHeight());
        SetPivot(item->GetPivot());
    }
    SetColor(item->GetColor());
    // An animated icon runs during the flight.
    SetLooped(true);
    Play();
    SetAlphaBlendProperty(*this);
}

void CItemFlight::SetObject(const std::shared_ptr<CPanel>& panel)
{
    if (!panel)
        return;
    m_Carried = panel;
    SetPivot({0.0f, 0.0f});
    SetTextureName(panel->GetTextureName());
    SetWidth(panel->GetWidth());
    SetHeight(panel->GetHeight());
    SetPivot(panel->GetPivot());
    SetAlphaBlendProperty(*this);
}

void CItemFlight::SetParticle(const std::shared_ptr<CParticleEffect2D>& particle)
{
    m_ParticleTemplate = particle;
}

void CItemFlight::SetSpeedSinMultiplier(float k)
{
    m_SpeedSwell = std::clamp(k, 0.0f, 1.0f);
}

void CItemFlight::AddObjectWaypoint(const std::shared_ptr<CHierarchyObject2D>& target, float scaleX, float scaleY,
                                    float pause)
{
    SFlightWaypoint waypoint;
    waypoint.target = target;
    waypoint.position = target ? target->GetGlobalPosition() : vec2{0.0f, 0.0f};
    waypoint.scale = {scaleX, scaleY};
    waypoint.pause = pause;
    m_Waypoints.push_back(waypoint);
}

void CItemFlight::AddPointWaypoint(const vec2& position, float scaleX, float scaleY, float pause)
{
    SFlightWaypoint waypoint;
    waypoint.position = position;
    waypoint.scale = {scaleX, scaleY};
    waypoint.pause = pause;
    m_Waypoints.push_back(waypoint);
}

vec2 CItemFlight::WaypointPosition(const SFlightWaypoint& waypoint) const
{
    // A target that left is flown to where it stood when the waypoint was added.
    std::shared_ptr<CHierarchyObject2D> target = waypoint.target.lock();
    return target ? target->GetGlobalPosition() : waypoint.position;
}

float CItemFlight::ScreenWidth() const
{
    std::shared_ptr<CHierarchyObject> project = GetOwnerProject();
    if (auto* scenes = dynamic_cast<IScene2DProject*>(project.get()))
        return scenes->GetNativeResolution().x;
    return kDefaultScreenWidth;
}

void CItemFlight::CallCarried(const char* function)
{
    if (std::shared_ptr<CHierarchyObject2D> carried = m_Carried.lock())
        CallReflectedFunction(*carried, function, LockSelf());
}

void CItemFlight::Start()
{
    std::shared_ptr<CHierarchyObject2D> carried = m_Carried.lock();
    if (!carried)
        return;
    if (!m_Waypoints.empty()) {
        std::shared_ptr<CHierarchyObject2D> target = m_Waypoints.back().target.lock();
        if (std::shared_ptr<CHierarchyObject> zoom = target ? target->GetZoomContent() : nullptr) {
            ForgetWatchedZoom();
            m_WatchedZoom = zoom;
            zoom->ConnectTrigger("OnHiding", LockSelf(), "OnZoomClosed");
        }
    }
    vec2 hotspot{0.0f, 0.0f};
    if (auto item = std::dynamic_pointer_cast<CItem>(carried))
        hotspot = item->GetHotspotOffset();
    SetGlobalPosition(m_StartPosition - hotspot);
    SetGlobalRotation(m_StartRotation);
    SetScale(m_StartScale);
    CallCarried("OnFlightStart");
    BuildPath();
}

void CItemFlight::BuildPath()
{
    if (m_Waypoints.empty())
        return;
    if (m_ParticleEnabled)
        StartTrail();
    m_LegEnd = WaypointPosition(m_Waypoints.front());
    float bottom = kScreenHeight;
    const float width = ScreenWidth();
    if (m_LegEnd.y > bottom)
        bottom = m_LegEnd.y + 20.0f;
    m_StartScale = GetScale();
    m_LegStart = GetGlobalPosition();

    const vec2 d = m_LegEnd - m_LegStart;
    const float length = d.Length();
    vec2 n = d;
    if (length != 0.0f)
        n = d * (1.0f / length);
    vec2 side{-n.y, n.x};
    if (m_LegEnd.x < m_LegStart.x)
        side = side * -1.0f;
    const vec2 a = m_LegStart - d * (1.0f / 3.0f);
    const vec2 b = m_LegStart + d * (4.0f / 3.0f);

    float bend = 2.5f * length;
    float measured = 0.0f;
    for (int attempt = 0; attempt < kBendTries; ++attempt) {
        m_OuterStart = a - side * bend;
        m_OuterEnd = b - side * bend;
        m_Progress = 0.0f;
        m_PathT = 0.0f;
        measured = 0.0f;
        vec2 previous = m_LegStart;
        bool inside = true;
        for (int i = 1; i <= kLegSamples; ++i) {
            const vec2 q = vec2::CatmullRom(m_OuterStart, m_LegStart, m_LegEnd, m_OuterEnd,
                                            static_cast<float>(i) * 0.1f);
            if (q.y > bottom || q.x < 0.0f || q.x > width) {
                inside = false;
                break;
            }
            measured += (q - previous).Length();
            previous = q;
        }
        if (inside)
            break;
        bend *= kBendShrink;
    }
    if (m_AverageSpeed > 0.0f && measured / m_AverageSpeed < m_MinFlightTime)
        measured = m_AverageSpeed * m_MinFlightTime;
    // A leg of no length ends at the next update.
    m_Rate = measured > 0.0f ? m_AverageSpeed / measured : std::numeric_limits<float>::infinity();
    m_StartRotation = GetRotation();
    m_Flying = true;
}

bool CItemFlight::IsBusy(float& key)
{
    if (IsFlying())
        return true;
    return CPanel::IsBusy(key);
}

void CItemFlight::FinishAnimations()
{
    CPanel::FinishAnimations();
    if (!IsFlying())
        return;
    ArriveAtPoint();
    if (m_Pausing)
        LeavePoint();
}

void CItemFlight::Update(float seconds)
{
    CPanel::Update(seconds);
    if (!m_Flying)
        return;
    if (m_Pausing) {
        m_PauseLeft -= seconds;
        if (m_PauseLeft <= 0.0f)
            LeavePoint();
        return;
    }
    if (m_Carried.expired()) {
        // Nothing is told: the object it would be told about is gone.
        m_Flying = false;
        RemoveSelf();
        return;
    }
    if (m_Waypoints.empty())
        return;
    if (std::isinf(m_Rate)) {
        ArriveAtPoint();
        return;
    }
    m_LegEnd = WaypointPosition(m_Waypoints.front());
    const float step = m_Rate * seconds;
    m_Progress += step;
    constexpr float pi = std::numbers::pi_v<float>;
    const float swell = (std::sin(2.0f * pi * m_Progress - pi * 0.5f) + 1.0f) * 0.5f;
    const float factor = m_SpeedSwell * swell + (2.0f - m_SpeedSwell) * 0.5f;
    m_PathT += factor * step;
    if (m_Progress >= 1.0f) {
        ArriveAtPoint();
        return;
    }
    SetGlobalPosition(vec2::CatmullRom(m_OuterStart, m_LegStart, m_LegEnd, m_OuterEnd, m_PathT));
    const float ease = (std::sin(pi * m_Progress - pi * 0.5f) + 1.0f) * 0.5f;
    const SFlightWaypoint& waypoint = m_Waypoints.front();
    SetScale(m_StartScale + (waypoint.scale - m_StartScale) * ease);
    SetRotation(m_StartRotation + (waypoint.rotation - m_StartRotation) * ease);
}

void CItemFlight::ArriveAtPoint()
{
    if (!IsFlying() || m_Waypoints.empty())
        return;
    const SFlightWaypoint& waypoint = m_Waypoints.front();
    SetGlobalPosition(m_LegEnd);
    SetRotation(waypoint.rotation);
    SetScale(waypoint.scale);
    if (waypoint.pause > 0.0f) {
        m_Pausing = true;
        m_PauseLeft = waypoint.pause;
        return;
    }
    LeavePoint();
}

void CItemFlight::LeavePoint()
{
    if (!m_Waypoints.empty())
        m_Waypoints.pop_front();
    m_PauseLeft = 0.0f;
    m_Flying = false;
    m_Pausing = false;
    if (m_ParticleEnabled)
        StopTrail();
    if (!m_Waypoints.empty()) {
        BuildPath();
        return;
    }
    std::shared_ptr<CRttiClass> keep = LockSelf();
    CallCarried("OnFlightEnd");
    if (std::shared_ptr<CParticleEffect2D> trail = m_ParticleEnabled ? m_Trail.lock() : nullptr) {
        // The last particles fade out beside the flight after it is gone.
        trail->SetName(GetName() + "__particle");
        trail->StopEmitters();
        if (GetParent())
            MoveUnderFreeName(trail, GetParent(), false);
    }
    FireTrigger("OnFinished");
    OnZoomClosed();
    RemoveSelf();
}

std::shared_ptr<CParticleEffect2D> CItemFlight::GetTrailParticle()
{
    if (std::shared_ptr<CParticleEffect2D> trail = m_Trail.lock())
        return trail;
    if (auto child = std::dynamic_pointer_cast<CParticleEffect2D>(FindChild(kTrailName))) {
        m_Trail = child;
        return child;
    }
    std::shared_ptr<CParticleEffect2D> source = m_ParticleTemplate.lock();
    if (!source)
        return {};
    std::shared_ptr<CParticleEffect2D> trail = CreateParticleEffect2D(GetSelf(), source);
    if (!trail)
        return {};
    trail->SetName(kTrailName);
    trail->SetPosition({0.0f, 0.0f});
    trail->SetDestroyOnStop(true);
    m_Trail = trail;
    return trail;
}

void CItemFlight::StartTrail()
{
    if (std::shared_ptr<CParticleEffect2D> trail = GetTrailParticle())
        trail->RestartEmitters();
}

void CItemFlight::StopTrail()
{
    if (std::shared_ptr<CParticleEffect2D> trail = GetTrailParticle())
        trail->StopEmitters();
}

void CItemFlight::OnZoomClosed()
{
    FadeOut(kCloseFadeSeconds);
    ForgetWatchedZoom();
}

void CItemFlight::ForgetWatchedZoom()
{
    // The close-up stops calling a flight that no longer watches it.
    if (std::shared_ptr<CHierarchyObject> zoom = m_WatchedZoom.lock())
        zoom->DisconnectTrigger("OnHiding", LockSelf(), "OnZoomClosed");
    m_WatchedZoom.reset();
}

void CItemFlight::RemoveSelf()
{
    if (std::shared_ptr<IHierarchy> map = GetHierarchy())
        map->RemoveObject(GetSelf());
}

void CItemFlight::PrepareRender()
{
    CPanel::PrepareRender();
    // Drawn after everything prepared before it this frame.
    IMesk* core = GetMeskInstance();
    if (std::shared_ptr<IGfxRenderer> renderer = core ? core->GetRenderer() : nullptr)
        SetRenderIndex(renderer->NextObjectId());
}

void CItemFlight::Destroy()
{
    ForgetWatchedZoom();
    m_Waypoints.clear();
    m_Carried.reset();
    m_Trail.reset();
    m_ParticleTemplate.reset();
    CPanel::Destroy();
}

} // namespace Kelvo
